#pragma once
// A JSON document written to a stream as it is made, so a document of millions of values never
// sits in memory whole. Texts are escaped as nlohmann's dump escapes them, bytes that are not
// UTF-8 written as U+FFFD, so the document stays valid whatever the input held; numbers are
// written as the shortest text that reads back to the same value.
#include "cli/output_buffer.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace qv {

class JsonStream {
public:
    // `indent` blanks a level, one value a line; a negative indent writes everything on one line.
    explicit JsonStream(std::ostream& out, int indent = 2);
    JsonStream(const JsonStream&) = delete;
    JsonStream& operator=(const JsonStream&) = delete;

    JsonStream& BeginObject();
    JsonStream& EndObject();
    JsonStream& BeginArray();
    JsonStream& EndArray();
    // The name of the next member of the object open.
    JsonStream& Key(std::string_view name);

    JsonStream& Text(std::string_view text);
    JsonStream& Whole(long long value);
    JsonStream& Real(double value); // not finite: null
    JsonStream& Bool(bool value);
    JsonStream& Null();
    // Any small value built whole (a settings object, a list of numbers).
    JsonStream& Value(const nlohmann::ordered_json& value);

    // Key and value in one.
    JsonStream& Member(std::string_view name, std::string_view text) { return Key(name).Text(text); }
    JsonStream& Member(std::string_view name, const char* text) { return Key(name).Text(text); }
    JsonStream& Member(std::string_view name, int value) { return Key(name).Whole(value); }
    JsonStream& Member(std::string_view name, long value) { return Key(name).Whole(value); }
    JsonStream& Member(std::string_view name, long long value) { return Key(name).Whole(value); }
    JsonStream& Member(std::string_view name, unsigned long value) {
        return Key(name).Whole(static_cast<long long>(value));
    }
    JsonStream& Member(std::string_view name, unsigned long long value) {
        return Key(name).Whole(static_cast<long long>(value));
    }
    JsonStream& Member(std::string_view name, double value) { return Key(name).Real(value); }
    JsonStream& Member(std::string_view name, bool value) { return Key(name).Bool(value); }
    JsonStream& Member(std::string_view name, std::optional<double> value) {
        return value ? Key(name).Real(*value) : Key(name).Null();
    }
    template <class T> JsonStream& Member(std::string_view name, const std::vector<T>& values) {
        Key(name).BeginArray();
        for (const T& v : values) Whole(static_cast<long long>(v));
        return EndArray();
    }
    // A list of whole numbers on one line, however the document is indented: tickets and
    // drawings read as they are printed.
    template <class T> JsonStream& Numbers(const std::vector<T>& values) {
        BeforeValue();
        Put('[');
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) {
                Put(',');
                if (indent_ >= 0) Put(' ');
            }
            PutWhole(static_cast<long long>(values[i]));
        }
        Put(']');
        return *this;
    }
    template <class T> JsonStream& NumbersMember(std::string_view name, const std::vector<T>& values) {
        return Key(name).Numbers(values);
    }

    // Ends the document with a line end and writes what is buffered; false when a write failed.
    bool Finish();

private:
    struct Level {
        bool object = false;
        bool empty = true;
    };
    void BeforeValue();
    void Close(char bracket);
    void NewLine();
    void Put(char c) { buffer_.Put(c); }
    void Put(std::string_view text) { buffer_.Put(text); }
    void PutWhole(long long value);
    void PutText(std::string_view text);

    static constexpr std::size_t kCapacity = OutputBuffer::kCapacity;
    std::ostream& out_;
    int indent_;
    OutputBuffer buffer_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

} // namespace qv
