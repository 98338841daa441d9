/*
 * Reads typed method names through one shared depth reader, whose failure becomes depth 0 in the
 * lenient reading and no result in the strict one.
 */
#include "analysis/method_text.h"

#include "platform/text.h"

namespace qv {

namespace {

// The depth written after the letter, when it is all digits and at most 99.
std::optional<int> DepthFromText(std::string_view digits) {
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so a long digit string stops before value can overflow.
        if (value > kDeepestMethod) return std::nullopt;
    }
    return value;
}

} // namespace

MethodId MethodFromText(std::string_view text) {
    // The letter keeps its case and has no upper limit here: "g7" gives g and 7.
    if (text.size() < 2 || text[0] < kFirstFamily) return MethodId{};
    return MethodId{text[0], DepthFromText(text.substr(1)).value_or(0)};
}

std::optional<MethodId> ParseMethodName(std::string_view text) {
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    const char letter = UpperChar(text[0]);
    if (!IsFamilyLetter(letter)) return std::nullopt;
    const std::optional<int> depth = DepthFromText(text.substr(1));
    // "A00" reads as depth 0 and is refused here.
    if (!depth || *depth < 1) return std::nullopt;
    return MethodId{letter, *depth};
}

} // namespace qv
