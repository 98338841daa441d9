#include "analysis/method_text.h"

namespace qv {

namespace {

// The depth written after the letter: 0 unless it is all digits and at most 99.
int DepthFromText(std::string_view digits) {
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        if (value > 99) return 0;
    }
    return value;
}

} // namespace

MethodId MethodFromText(std::string_view text) {
    if (text.size() < 2 || text[0] < 'A') return MethodId{};
    return MethodId{text[0], DepthFromText(text.substr(1))};
}

} // namespace qv
