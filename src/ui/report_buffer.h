#pragma once
// A window of one report file: the lines from firstLine on, line feeds dropped, each line ended
// by a carriage return, the text ended by a zero.
#include <array>
#include <climits>

namespace qv {

enum class ReportKind { Analysis = 0, Predictions = 1, Wheel = 2 };

inline const char* ReportFileName(ReportKind k) {
    switch (k) {
    case ReportKind::Analysis: return "analysis.lot";
    case ReportKind::Predictions: return "predict.lot";
    case ReportKind::Wheel: return "wheel.lot";
    }
    return "";
}

struct ReportBuffer {
    static constexpr int kSize = 10000;
    std::array<char, kSize + 1> text{}; // positions 1..10000; the last one is never written
    long firstLine = LONG_MAX;          // LONG_MAX: empty, the next page request reloads it
    long lastLine = LONG_MAX;
    void MarkEmpty() { firstLine = lastLine = LONG_MAX; }
    bool Empty() const { return firstLine == LONG_MAX; }
};

} // namespace qv
