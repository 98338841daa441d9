#pragma once
// The line ends of the commands' text on standard output: LF, as Unix tools read it, unless
// --crlf asks for the CR LF bytes of the program's report files (analysis.lot, predict.lot,
// wheel.lot), which is how the reports are built.
#include <ostream>
#include <streambuf>

namespace qv {

// A stream buffer in front of another that drops each CR standing just before an LF; every
// other byte passes unchanged. A CR at the end of one write waits for the next byte.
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
    bool Put(const char* text, std::streamsize count);

    std::streambuf* target_;
    bool heldCr_ = false;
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
