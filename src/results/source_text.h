#pragma once
// The bytes of a downloaded history turned into UTF-8 text as they arrive: a UTF-8 byte-order
// mark is skipped, and UTF-16 with a byte-order mark (what spreadsheets export) is converted, so
// the readers after it only ever see UTF-8.
#include <string>
#include <string_view>

namespace qv {

class SourceDecoder {
public:
    // The text of the next piece of bytes, appended to `out` (which is cleared first).
    void Decode(std::string_view bytes, std::string& out);
    // What is still held back at the end of the source (a text shorter than any mark).
    void Finish(std::string& out);

private:
    enum class Encoding { Undecided, Utf8, Utf16Le, Utf16Be };
    void DecodeUtf16(std::string_view bytes, std::string& out);
    void AppendUnit(unsigned unit, std::string& out);

    Encoding encoding_ = Encoding::Undecided;
    std::string start_;     // the first bytes, until the byte-order mark is known
    std::string odd_;       // a UTF-16 byte waiting for its pair
    unsigned highHalf_ = 0; // a surrogate waiting for the second half
};

// The UTF-8 bytes of one code point.
void AppendUtf8(unsigned codePoint, std::string& out);

} // namespace qv
