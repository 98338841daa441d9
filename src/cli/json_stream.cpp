/*
 * Writes a JSON document piece by piece through a buffer, without holding the whole of it in
 * memory. Each value passes BeforeValue, which puts the comma and line break that the innermost
 * open level needs; for a member, Key has already put them and sets afterKey_ so that the value
 * follows directly. Calls must nest, with an End for each Begin and Key only inside an open
 * object. Finish comes last, as it empties the buffer.
 */
#include "cli/json_stream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace qv {

JsonStream::JsonStream(std::ostream& out, int indent) : out_(out), indent_(indent), buffer_(out) {}

JsonStream& JsonStream::BeginObject() {
    BeforeValue();
    Put('{');
    // Pushed only after BeforeValue, which has to settle the comma in the enclosing level.
    levels_.push_back(Level{true, true});
    return *this;
}

JsonStream& JsonStream::EndObject() {
    Close('}');
    return *this;
}

JsonStream& JsonStream::BeginArray() {
    BeforeValue();
    Put('[');
    levels_.push_back(Level{false, true});
    return *this;
}

JsonStream& JsonStream::EndArray() {
    Close(']');
    return *this;
}

JsonStream& JsonStream::Key(std::string_view name) {
    Level& level = levels_.back();
    if (!level.empty) Put(',');
    level.empty = false;
    NewLine();
    PutText(name);
    Put(indent_ < 0 ? ":" : ": ");
    afterKey_ = true;
    return *this;
}

JsonStream& JsonStream::Text(std::string_view text) {
    BeforeValue();
    PutText(text);
    return *this;
}

JsonStream& JsonStream::Whole(long long value) {
    BeforeValue();
    PutWhole(value);
    return *this;
}

JsonStream& JsonStream::Real(double value) {
    BeforeValue();
    // JSON has no notation for infinities or NaN.
    if (!std::isfinite(value)) {
        Put("null");
        return *this;
    }
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room. 2.0 comes out as "2" and gets ".0" below; 1e+22 has its "e" and stays.
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    Put(std::string_view(text, static_cast<std::size_t>(end - text)));
    // A whole value still reads as a real number, as nlohmann writes it.
    if (std::find_if(static_cast<const char*>(text), end, [](char c) { return c == '.' || c == 'e'; }) == end)
        Put(".0");
    return *this;
}

JsonStream& JsonStream::Bool(bool value) {
    BeforeValue();
    Put(value ? "true" : "false");
    return *this;
}

JsonStream& JsonStream::Null() {
    BeforeValue();
    Put("null");
    return *this;
}

JsonStream& JsonStream::Value(const nlohmann::ordered_json& value) {
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::object:
        BeginObject();
        for (const auto& [key, member] : value.items()) {
            Key(key);
            Value(member);
        }
        return EndObject();
    case nlohmann::ordered_json::value_t::array:
        BeginArray();
        for (const auto& member : value) Value(member);
        return EndArray();
    case nlohmann::ordered_json::value_t::string: return Text(value.get_ref<const std::string&>());
    case nlohmann::ordered_json::value_t::boolean: return Bool(value.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer: return Whole(value.get<long long>());
    case nlohmann::ordered_json::value_t::number_unsigned:
        return Whole(static_cast<long long>(value.get<unsigned long long>()));
    case nlohmann::ordered_json::value_t::number_float: return Real(value.get<double>());
    default: return Null();
    }
}

// The buffer is drained before the flush, or its last bytes would miss it. A write that failed
// earlier also shows here, since a stream keeps its error state.
bool JsonStream::Finish() {
    Put('\n');
    buffer_.Drain();
    out_.flush();
    return static_cast<bool>(out_);
}

void JsonStream::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.empty) Put(',');
    level.empty = false;
    NewLine();
}

void JsonStream::Close(char bracket) {
    // The level is popped before the line break so that the bracket lines up with the parent's
    // indentation. An empty level gets no break and stays "{}" or "[]".
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) NewLine();
    Put(bracket);
}

void JsonStream::NewLine() {
    if (indent_ < 0) return;
    // Two open levels with an indent of 4 give 8 blanks, 9 bytes with the newline.
    const std::size_t blanks = levels_.size() * static_cast<std::size_t>(indent_);
    if (blanks + 1 > kCapacity) {
        Put('\n');
        for (std::size_t i = 0; i < blanks; ++i) Put(' ');
        return;
    }
    char* at = buffer_.Room(blanks + 1);
    at[0] = '\n';
    std::memset(at + 1, ' ', blanks);
    buffer_.Advance(blanks + 1);
}

void JsonStream::PutWhole(long long value) {
    // Straight into the buffer: lists of hits run to millions of numbers.
    constexpr std::size_t kLongest = 24;
    // The longest value, -9223372036854775808, has 20 characters. Only those written are advanced
    // over: -42 takes 3.
    char* at = buffer_.Room(kLongest);
    buffer_.Advance(static_cast<std::size_t>(std::to_chars(at, at + kLongest, value).ptr - at));
}

void JsonStream::PutText(std::string_view text) {
    // Most texts are plain ASCII and go out as they are; any other goes through nlohmann's
    // escaping, which also replaces the bytes that are not UTF-8.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would compare as negative without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (plain && text.size() + 2 <= kCapacity) {
        char* at = buffer_.Room(text.size() + 2);
        at[0] = '"';
        std::memcpy(at + 1, text.data(), text.size());
        at[text.size() + 1] = '"';
        buffer_.Advance(text.size() + 2);
        return;
    }
    if (plain) {
        Put('"');
        Put(text);
        Put('"');
        return;
    }
    // dump adds the quotes itself, leaves valid UTF-8 unescaped, and with `replace` does not throw
    // on invalid bytes.
    Put(nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace qv
