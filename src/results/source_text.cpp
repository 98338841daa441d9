/*
 * Converts a byte stream that arrives in pieces of any size, so a mark, a UTF-16 unit or a
 * surrogate pair may be split between two calls. Decode holds the first bytes until they settle
 * the encoding, which then stays fixed; UTF-8 is copied unchanged, while UTF-16 goes through
 * DecodeUtf16, which joins bytes into units, and AppendUnit, which joins surrogates. Whatever is
 * incomplete waits in a field for the next piece, so Finish has to follow the last one.
 */
#include "results/source_text.h"

namespace qv {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr unsigned kReplacement = 0xFFFD;

} // namespace

// The top bits go into the lead byte and six bits into each byte after it: 0xE9 becomes C3 A9.
// AppendUnit passes nothing above 0x10FFFF and no lone surrogate.
void AppendUtf8(unsigned cp, std::string& out) {
    auto byte = [&](unsigned v) { out += static_cast<char>(v); };
    if (cp < 0x80) {
        byte(cp);
    } else if (cp < 0x800) {
        byte(0xC0 | (cp >> 6));
        byte(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        byte(0xE0 | (cp >> 12));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    } else {
        byte(0xF0 | (cp >> 18));
        byte(0x80 | ((cp >> 12) & 0x3F));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    }
}

void SourceDecoder::Decode(std::string_view bytes, std::string& out) {
    out.clear();
    if (encoding_ == Encoding::Undecided) {
        start_.append(bytes);
        const std::string_view s = start_;
        const bool mayGrow = s.size() < kUtf8Mark.size() && kUtf8Mark.starts_with(s);
        // An empty start, EF, or EF BB may still grow into the UTF-8 mark, and a lone FF or FE
        // into a UTF-16 one, so nothing is output yet.
        if (mayGrow || (s.size() < 2 && !s.empty() && (s[0] == '\xFF' || s[0] == '\xFE'))) return;
        std::string first = std::move(start_);
        // A moved-from string has no specified content, so it is emptied explicitly.
        start_.clear();
        std::string_view rest = first;
        encoding_ = Encoding::Utf8;
        if (rest.starts_with(kUtf8Mark)) rest.remove_prefix(kUtf8Mark.size());
        if (rest.starts_with(kUtf16LeMark) || rest.starts_with(kUtf16BeMark)) {
            encoding_ = rest[0] == '\xFF' ? Encoding::Utf16Le : Encoding::Utf16Be;
            rest.remove_prefix(2);
        }
        if (encoding_ == Encoding::Utf8)
            out.assign(rest);
        else
            DecodeUtf16(rest, out);
        return;
    }
    if (encoding_ == Encoding::Utf8) {
        out.assign(bytes);
        return;
    }
    DecodeUtf16(bytes, out);
}

void SourceDecoder::Finish(std::string& out) {
    out.clear();
    // A source that ended undecided, such as the single byte EF, is handed out unchanged.
    if (encoding_ == Encoding::Undecided) out = std::move(start_);
    if (!odd_.empty() || highHalf_ != 0) AppendUtf8(kReplacement, out);
    start_.clear();
    odd_.clear();
    highHalf_ = 0;
    // Not Undecided: a later Decode would copy its bytes without looking for a mark, so another
    // source needs a new decoder.
    encoding_ = Encoding::Utf8;
}

void SourceDecoder::DecodeUtf16(std::string_view bytes, std::string& out) {
    std::size_t i = 0;
    auto unitAt = [&](unsigned char a, unsigned char b) {
        return encoding_ == Encoding::Utf16Le ? a | (b << 8) : (a << 8) | b;
    };
    if (!odd_.empty() && !bytes.empty()) {
        // The held byte is the first of its pair: 41 kept, then 00 arriving, gives 0x0041 in
        // little-endian order.
        AppendUnit(unitAt(static_cast<unsigned char>(odd_[0]), static_cast<unsigned char>(bytes[0])), out);
        odd_.clear();
        i = 1;
    }
    for (; i + 1 < bytes.size(); i += 2)
        AppendUnit(unitAt(static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1])),
                   out);
    if (i < bytes.size()) odd_.assign(1, bytes[i]);
}

void SourceDecoder::AppendUnit(unsigned unit, std::string& out) {
    if (unit >= 0xD800 && unit < 0xDC00) {
        // Two high halves in a row: the earlier one can no longer be paired and becomes U+FFFD,
        // while the new one waits.
        if (highHalf_ != 0) AppendUtf8(kReplacement, out);
        highHalf_ = unit;
        return;
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
        // D83D then DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; a low half with nothing waiting
        // becomes U+FFFD.
        AppendUtf8(highHalf_ != 0 ? 0x10000 + ((highHalf_ - 0xD800) << 10) + (unit - 0xDC00) : kReplacement,
                   out);
        highHalf_ = 0;
        return;
    }
    if (highHalf_ != 0) AppendUtf8(kReplacement, out);
    highHalf_ = 0;
    AppendUtf8(unit, out);
}

} // namespace qv
