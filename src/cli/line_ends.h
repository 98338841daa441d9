#pragma once
// The line ends of the commands' text on standard output: LF, as Unix tools read it, unless
// --crlf asks for the CR LF bytes of the program's report files (analysis.lot, predict.lot,
// wheel.lot), which is how the reports are built.
#include <array>
#include <cstddef>
#include <ostream>
#include <streambuf>

namespace qv {

// A stream buffer in front of another that drops each CR standing just before an LF; every
// other byte passes unchanged. A CR at the end of one write waits for the next byte. What passes
// is gathered in a buffer of its own and handed on in large pieces, so a report of many short
// lines costs a few writes, not two a line.
class LfLineEnds : public std::streambuf {
public:
    explicit LfLineEnds(std::streambuf* target) : target_(target) {}
    ~LfLineEnds() override;
    LfLineEnds(const LfLineEnds&) = delete;
    LfLineEnds& operator=(const LfLineEnds&) = delete;

    // Passes on a CR still held back (nothing followed it). False when the target refused it.
    bool Release();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    static constexpr std::size_t kPiece = 64 * 1024;

    bool Put(const char* text, std::streamsize count);
    bool Drain();

    std::streambuf* target_;
    bool heldCr_ = false;
    bool failed_ = false;
    std::size_t used_ = 0;
    std::array<char, kPiece> piece_;
};

// For its life, `out` writes through LfLineEnds; the stream's own buffer comes back after.
class LfOutput {
public:
    explicit LfOutput(std::ostream& out);
    ~LfOutput();
    LfOutput(const LfOutput&) = delete;
    LfOutput& operator=(const LfOutput&) = delete;

private:
    std::ostream& out_;
    std::streambuf* own_;
    LfLineEnds filter_;
};

} // namespace qv
