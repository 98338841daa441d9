#pragma once
// Text for an output stream gathered in pieces of 64 KB, so a report or a document of many short
// writes reaches the stream in a few large ones.
#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

namespace qv {

class OutputBuffer {
public:
    static constexpr std::size_t kCapacity = 64 << 10;

    explicit OutputBuffer(std::ostream& out) : out_(out), buffer_(new char[kCapacity]) {}
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void Put(char c) {
        if (size_ == kCapacity) Drain();
        buffer_[size_++] = c;
    }
    void Put(std::string_view text) {
        if (text.size() > kCapacity - size_) {
            Drain();
            if (text.size() > kCapacity) {
                out_.write(text.data(), static_cast<std::streamsize>(text.size()));
                return;
            }
        }
        std::memcpy(buffer_.get() + size_, text.data(), text.size());
        size_ += text.size();
    }
    // Room for up to `bytes` (at most kCapacity) written straight into the buffer; Advance then
    // counts what was written there.
    char* Room(std::size_t bytes) {
        if (bytes > kCapacity - size_) Drain();
        return buffer_.get() + size_;
    }
    void Advance(std::size_t bytes) { size_ += bytes; }
    // Hands what is gathered to the stream; its state tells whether the write went out.
    void Drain() {
        out_.write(buffer_.get(), static_cast<std::streamsize>(size_));
        size_ = 0;
    }

private:
    std::ostream& out_;
    std::unique_ptr<char[]> buffer_;
    std::size_t size_ = 0;
};

} // namespace qv
