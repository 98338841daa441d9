/*
 * Renders finished fairness results as wrapped text, as bar charts or as a JSON document. The text
 * and chart functions join blocks from small helpers, each block ending in a newline, and strip
 * trailing blanks as the last step. Sentences are wrapped to the column limit, while table rows
 * and bars get their width from printf formats. The JSON functions start from a common head, add
 * the figures unrounded, and leave the conversion to a string to a separate call. The functions
 * share constants but no changing state.
 */
#include "cli/stats_output.h"

#include "analysis/statistics.h"
#include "cli/analysis_output.h"
#include "cli/cli_main.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

using Json = nlohmann::ordered_json;

// printf into a string; every format here is a literal of this file.
template <class... Args> std::string Printed(const char* format, Args... args) {
    // snprintf cuts longer results to 255 characters, so text of unknown length, such as a file
    // name, is joined with + instead. A std::string argument must be passed as c_str().
    char buf[256];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

// Used for the p-values of the text and the charts; the JSON carries the plain doubles.
std::string P(double p) { return PValueFigure(p); }

std::string Plural(int n, const std::string& word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

constexpr std::size_t kColumns = 80;

std::string Wrapped(const std::string& text, const std::string& indent = "  ") {
    return WrappedLines(text, kColumns, indent);
}

// The name and the dates come from the user's input, so they are escaped before they reach a
// terminal. The result may take several lines when the name is long.
std::string Heading(const StatsSource& s, int drawings, const std::string& game) {
    return Wrapped("Statistics of " + EscapeForTerminal(s.name) + ": " + Plural(drawings, "drawing") + ", " +
                   game + ", " + EscapeForTerminal(s.first) + " to " + EscapeForTerminal(s.last));
}

// Every line without its trailing blanks.
std::string Trimmed(const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        // The last line may lack a newline; min then turns npos into the end of the text.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        // For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, which
        // leaves an empty line.
        out += line.substr(0, line.find_last_not_of(' ') + 1);
        if (end < text.size()) out += "\n";
        at = end + 1;
    }
    return out;
}

std::string LottoGame(const LottoFairness& f) {
    return std::to_string(f.picks) + " numbers from 1 to " + std::to_string(f.range);
}

// The last value is derived from the first: 10 values from 0 print as "0 to 9", 20 values from 1
// as "1 to 20".
std::string PositionalGame(const PositionalFairness& f) {
    return std::to_string(f.positions) + " positions, each " + std::to_string(f.firstValue) + " to " +
           std::to_string(f.firstValue + f.values - 1) + " with repeats";
}

std::string ChiSquareText(const ChiSquare& c) {
    return Printed("chi-square %.2f, %d degrees of freedom, p = ", c.statistic, c.degreesOfFreedom) +
           P(c.pValue);
}

std::string BinText(const CountBin& b) {
    return b.from == b.to ? std::to_string(b.from) : std::to_string(b.from) + "-" + std::to_string(b.to);
}

// "tested over the bins 0-1, 2, 3, 4-6: chi-square ..." or why there is no test.
std::string BinnedText(const BinnedTest& t) {
    // Zero degrees of freedom is the sign that no test was made; `BinnedJson` reads it the same
    // way and writes null.
    if (t.test.degreesOfFreedom == 0)
        return Wrapped("  Too few drawings for a test: fewer than two bins expect 5 drawings or more.");
    std::string bins;
    for (const CountBin& b : t.bins) bins += (bins.empty() ? "" : ", ") + BinText(b);
    return Wrapped("  Tested over the bins " + bins +
                   " (each expecting 5 drawings or more): " + ChiSquareText(t.test) + ".");
}

// Lean::None gives an empty string and not a null pointer, so callers can append the result or
// hand it to %s without a check.
const char* LeanName(Lean lean) {
    switch (lean) {
    case Lean::Hot: return "hot";
    case Lean::Cold: return "cold";
    case Lean::None: break;
    }
    return "";
}

// Lists the numbers with the given lean in table order, such as "7, 23", or "none", so that the
// sentence around it still reads.
std::string NamedNumbers(const LottoFairness& f, Lean lean) {
    std::string names;
    for (const NumberCount& c : f.frequencies.numbers)
        if (c.lean == lean) names += (names.empty() ? "" : ", ") + std::to_string(c.number);
    return names.empty() ? "none" : names;
}

std::string OverdueNumbers(const LottoFairness& f) {
    std::string names;
    for (const NumberGap& g : f.gaps.numbers)
        if (g.overdue) names += (names.empty() ? "" : ", ") + std::to_string(g.number);
    return names.empty() ? "none" : names;
}

constexpr const char* kNotMoreLikely = "A number drawn often is no more likely to come next: each drawing "
                                       "starts afresh.";
constexpr const char* kNotLate = "A number is no more likely to come because it is late: the balls do not "
                                 "remember.";

// Two statistics are printed for uniformity, the raw Pearson sum and the one scaled for drawing
// without replacement. The degrees of freedom and the p-value belong to the scaled one.
std::string FrequencyLines(const LottoFairness& f) {
    const FrequencyTest& q = f.frequencies;
    return Wrapped(Printed("Frequencies: each number is expected %.1f times, give or take %.1f (one "
                           "standard deviation).",
                           q.expected, q.standardDeviation)) +
           Wrapped(
               Printed("  Uniformity: Pearson %.2f, scaled for drawing without replacement to ", q.pearson) +
               ChiSquareText(q.uniformity) + ".") +
           Wrapped("  Hot: " + NamedNumbers(f, Lean::Hot) + "; cold: " + NamedNumbers(f, Lean::Cold) +
                   " (named only when the adjusted p-value is below 0.05).") +
           Wrapped(std::string("  ") + kNotMoreLikely);
}

// The printed formula can be checked by hand: with 6 numbers of 49, a gap of 10 or more has the
// chance (43/49)^10, about 0.27. `shortestOverdue` is the gap for a number looked at alone; the
// list of overdue numbers follows the adjusted p-value and so can be empty although some gap is
// longer.
std::string GapLines(const LottoFairness& f) {
    return Wrapped(
               "Gaps: drawings since each number was last drawn; a gap of g or more has the chance (1 - " +
               std::to_string(f.picks) + "/" + std::to_string(f.range) + ")^g.") +
           Wrapped("  Overdue: " + OverdueNumbers(f) +
                   " (named only when the adjusted p-value is below 0.05; alone a number would need a gap "
                   "of " +
                   std::to_string(f.gaps.shortestOverdue) + ").") +
           Wrapped(std::string("  ") + kNotLate);
}

// One row for each number, joining its frequency and its gap.
std::string NumberTable(const LottoFairness& f) {
    std::string t = "Number   Drawn  p-value  adjusted     Gap  p-value  adjusted\n";
    for (std::size_t i = 0; i < f.frequencies.numbers.size(); ++i) {
        // Both lists are read with the same index, so they must hold the same numbers in the same
        // order; the printed number is taken from the frequency entry alone.
        const NumberCount& c = f.frequencies.numbers[i];
        const NumberGap& g = f.gaps.numbers[i];
        std::string notes = LeanName(c.lean);
        if (g.overdue) notes += notes.empty() ? "overdue" : ", overdue";
        if (g.neverDrawn) notes += notes.empty() ? "never drawn" : ", never drawn";
        // The widths here match the heading above the loop; change both together.
        t += Printed("%6d %7d %8s %9s %7d %8s %9s", c.number, c.count, P(c.pValue).c_str(),
                     P(c.adjustedP).c_str(), g.gap, P(g.pValue).c_str(), P(g.adjustedP).c_str());
        t += (notes.empty() ? "" : "  " + notes) + "\n";
    }
    return t;
}

// Only the pairs in `top` are listed, but their adjusted p-values account for all pairs of the
// game, which is why the number of pairs stands in the sentence twice.
std::string PairLines(const LottoFairness& f) {
    const PairTest& p = f.pairs;
    std::string t = Wrapped(Printed("Pairs: each of the %d pairs is expected %.2f times; the most frequent, "
                                    "each with its upper tail p-value and that adjusted over all %d pairs:",
                                    p.pairs, p.expected, p.pairs));
    t += "    Pair   Drawn  p-value  adjusted\n";
    for (const PairCount& c : p.top)
        t += Printed("  %2d-%-2d %8d %8s %9s%s\n", c.first, c.second, c.count, P(c.pValue).c_str(),
                     P(c.adjustedP).c_str(), c.frequent ? "  frequent" : "");
    return t;
}

// Prints how many drawings held k marked numbers, for each k from 0, beside the fair expectation.
// `what` heads the first column and is padded to its width of 8.
std::string SplitLines(const SplitTest& s, const std::string& title, const std::string& what) {
    std::string t = title + "\n" + Printed("  %8s  Drawings  Expected    Chance\n", what.c_str());
    // Each drawing falls into one row, so the sum of the rows gives back the number of drawings.
    // With 500 drawings, a chance of 0.33 makes an expectation of 165.0.
    const int drawings = [&] {
        int n = 0;
        for (const int o : s.observed) n += o;
        return n;
    }();
    for (std::size_t k = 0; k < s.observed.size(); ++k)
        t += Printed("  %8zu %9d %9.1f %9.4f\n", k, s.observed[k], drawings * s.chances[k], s.chances[k]);
    return t + BinnedText(s.binned);
}

std::string SumLines(const SumTest& s) {
    // How far the mean lies from the fair one, in standard errors; negative when it is below. A
    // mean of 152 against 150 with an error of 0.8 prints 2.5. A zero error would divide by zero,
    // so 0 is shown then.
    const double z = s.standardError > 0 ? (s.mean - s.fairMean) / s.standardError : 0;
    std::string t = Wrapped(Printed("Sums of the numbers: mean %.2f, %.2f for a fair drawing (standard "
                                    "error %.2f, %.1f standard errors off).",
                                    s.mean, s.fairMean, s.standardError, z));
    t += "      Sums  Drawings  Expected\n";
    // The histogram is for reading only. The test below uses its own list of bins, which need not
    // have the same limits.
    for (const CountBin& b : s.histogram)
        t += Printed("  %8s %9d %9.1f\n", BinText(b).c_str(), b.observed, b.expected);
    return t + BinnedText(s.binned);
}

// The table shows each family's p-value before and after the adjustment; the sentence is the
// overall result. It is wrapped with an empty indent, so its further lines start at the margin.
std::string VerdictLines(const Verdict& v) {
    std::string t = "Families of tests (Holm-adjusted together):\n";
    for (const FamilyVerdict& f : v.families)
        t += Printed("  %-24s p = %-8s adjusted %-8s%s\n", f.name.c_str(), P(f.pValue).c_str(),
                     P(f.adjustedP).c_str(), f.differs ? "  differs" : "");
    return t + "\n" + Wrapped(v.sentence, "");
}

// --- charts ------------------------------------------------------------------------------------

constexpr int kBarWidth = 52;
// Terminal colour sequences. They take no column on the screen but do lengthen the string, so a
// bar is brought to its full width before they are added.
constexpr const char* kRed = "\x1b[31m";
constexpr const char* kGreen = "\x1b[32m";
constexpr const char* kReset = "\x1b[0m";

// A scale from `low` to `high` over the bar's columns.
struct Scale {
    // `high` must be above `low`, or `Column` divides by zero; each chart adds some room at the
    // top to ensure it.
    double low = 0;
    double high = 1;
    int Column(double v) const {
        // Maps `low` to column 0 and `high` to column 51, rounding between them: on a scale from 0
        // to 100 the value 50 gives 0.5 * 51 = 25.5, so column 26. Values off the scale land in
        // the nearest end column.
        const double share = (v - low) / (high - low);
        return std::clamp(static_cast<int>(std::lround(share * (kBarWidth - 1))), 0, kBarWidth - 1);
    }
};

// A character laid over a bar. `Bar` uses the column as an index without a check, so it should
// come from Scale::Column, which keeps it within the bar.
struct Mark {
    int column;
    char glyph;
};

// One bar: '#' up to `value`, then the marks laid over it; red when `outside`, in colour only.
std::string Bar(const Scale& scale, double value, const std::vector<Mark>& marks, bool outside, bool colour) {
    // The column counts from 0, so the length is one more: a value in column 26 fills 27 cells. A
    // value at or below the start of the scale draws no bar at all, where Column alone would still
    // give one cell.
    const int filled = value <= scale.low ? 0 : scale.Column(value) + 1;
    std::string cells(kBarWidth, ' ');
    for (int i = 0; i < filled; ++i) cells[static_cast<std::size_t>(i)] = '#';
    // A later mark replaces an earlier one in the same column. The charts list '|' last, so the
    // expectation stays visible when the band is narrow.
    for (const Mark& m : marks) cells[static_cast<std::size_t>(m.column)] = m.glyph;
    if (value > scale.high) cells.back() = '>';
    if (!colour || filled == 0) return cells;
    // Only the filled part is coloured; marks to the right of the bar keep the terminal's own
    // colour.
    const std::size_t split = std::min(cells.size(), static_cast<std::size_t>(filled));
    return (outside ? kRed : kGreen) + cells.substr(0, split) + kReset + cells.substr(split);
}

// One bar for each number, with the expectation and a band of two standard deviations marked. With
// an expectation of 61.2 and a deviation of 7.3 the band runs from 46.6 to 75.8; if the lowest
// count is 45, the bars start at floor(45 * 0.9) = 40, and the scale reaches at least 75.8 + 7.3 =
// 83.1.
std::string FrequencyChart(const LottoFairness& f, bool colour) {
    const FrequencyTest& q = f.frequencies;
    const double lo = q.expected - 2 * q.standardDeviation, hi = q.expected + 2 * q.standardDeviation;
    // Starts from the first entry, so the list of numbers must not be empty.
    int least = q.numbers.front().count, most = least;
    for (const NumberCount& c : q.numbers) {
        least = std::min(least, c.count);
        most = std::max(most, c.count);
    }
    // The bars start near the lowest count, so that the band around the expectation can be seen.
    const Scale scale{std::max(0.0, std::floor(std::min<double>(least, lo) * 0.9)),
                      std::max<double>(most, hi + q.standardDeviation)};
    const std::vector<Mark> marks{
        {scale.Column(lo), ':'}, {scale.Column(hi), ':'}, {scale.Column(q.expected), '|'}};
    std::string t = Wrapped(Printed("Frequencies (bars from %.0f; | expected %.1f, : the band of 2 standard "
                                    "deviations, %.1f to %.1f)",
                                    scale.low, q.expected, lo, hi));
    for (const NumberCount& c : q.numbers) {
        // The colour and the word at the end answer different questions. Red means outside the
        // band for this number alone, while "hot" or "cold" comes from the adjusted test, so a red
        // bar often carries no word.
        const bool outside = c.count < lo || c.count > hi;
        t += Printed("%3d ", c.number) + Bar(scale, c.count, marks, outside, colour) +
             Printed(" %6d%s%s\n", c.count, c.lean == Lean::None ? "" : " ", LeanName(c.lean));
    }
    return t;
}

// One bar for each number's current gap. Red follows the adjusted result, so a bar may pass the
// ':' mark and still be green.
std::string GapChart(const LottoFairness& f, bool colour) {
    int longest = 0;
    for (const NumberGap& g : f.gaps.numbers) longest = std::max(longest, g.gap);
    const int overdue = f.gaps.shortestOverdue;
    // Leaves room for the overdue mark unless that would squeeze the bars. A longest gap of 40
    // with a mark at 55 gives a scale up to 56. A longest gap of 3 caps the mark's share at 4 * 3
    // = 12, so the scale ends at 13. The added 1 keeps the scale above zero.
    const Scale scale{
        0, static_cast<double>(std::max(longest, std::min(overdue, 4 * std::max(longest, 1))) + 1)};
    std::vector<Mark> marks;
    // A mark beyond the scale is left out; Column would otherwise clamp it to the last column and
    // show it at a wrong gap. The heading gives its value either way.
    if (overdue <= scale.high) marks.push_back({scale.Column(overdue), ':'});
    std::string t = Wrapped("Gaps (drawings since last drawn; : the gap a number alone would need to be "
                            "overdue, " +
                            std::to_string(overdue) + ")");
    for (const NumberGap& g : f.gaps.numbers)
        t += Printed("%3d ", g.number) + Bar(scale, g.gap, marks, g.overdue, colour) +
             Printed(" %6d%s\n", g.gap, g.overdue ? " overdue" : "");
    return t;
}

std::string SumChart(const SumTest& s, bool colour) {
    // Starts at 1 so that the scale has a width even if the bins are empty.
    double top = 1;
    for (const CountBin& b : s.histogram) top = std::max({top, static_cast<double>(b.observed), b.expected});
    const Scale scale{0, top};
    std::string t = "Sums (| the exact expectation of each bar's drawings)\n";
    for (const CountBin& b : s.histogram) {
        // The square root of the expected count serves as an approximate standard deviation. With
        // 25 expected it is 5, so 36 drawings are outside and 35 are not. Bins expecting fewer
        // than 5 are not turned red, as the approximation is poor there.
        const double sd = std::sqrt(b.expected);
        const bool outside = std::abs(b.observed - b.expected) > 2 * sd && b.expected >= 5;
        t += Printed("%7s ", BinText(b).c_str()) +
             Bar(scale, b.observed, {{scale.Column(b.expected), '|'}}, outside, colour) +
             Printed(" %5d %7.1f\n", b.observed, b.expected);
    }
    return t;
}

// Draws one position or all positions together, depending on the counts and the expectation passed
// in; the two must belong to the same total. `counts` must not be empty.
std::string ValueChart(const PositionalFairness& f, const std::vector<int>& counts, double expected,
                       const std::string& title, bool colour) {
    // The binomial deviation for a value with the chance 1/values. With 10 values and 50 expected
    // it is sqrt(50 * 0.9), about 6.7, which puts the band at 36.6 to 63.4.
    const double sd = std::sqrt(expected * (1 - 1.0 / f.values));
    int least = counts.front(), most = least;
    for (const int c : counts) {
        least = std::min(least, c);
        most = std::max(most, c);
    }
    const double lo = expected - 2 * sd, hi = expected + 2 * sd;
    const Scale scale{std::max(0.0, std::floor(std::min<double>(least, lo) * 0.9)),
                      std::max<double>(most, hi + sd)};
    const std::vector<Mark> marks{
        {scale.Column(lo), ':'}, {scale.Column(hi), ':'}, {scale.Column(expected), '|'}};
    std::string t =
        title + Printed(" (bars from %.0f; | expected %.1f, : 2 standard deviations)\n", scale.low, expected);
    // The index counts from 0, so `firstValue` is added for the label: index 0 prints as 0 in a
    // digit game and as 1 in a game that starts at 1.
    for (std::size_t v = 0; v < counts.size(); ++v)
        t += Printed("%3d ", f.firstValue + static_cast<int>(v)) +
             Bar(scale, counts[v], marks, counts[v] < lo || counts[v] > hi, colour) +
             Printed(" %6d\n", counts[v]);
    return t;
}

// --- JSON --------------------------------------------------------------------------------------

Json ChiSquareJson(const ChiSquare& c) {
    return {{"statistic", c.statistic}, {"degreesOfFreedom", c.degreesOfFreedom}, {"pValue", c.pValue}};
}

Json BinnedJson(const BinnedTest& t) {
    Json bins = Json::array();
    for (const CountBin& b : t.bins)
        bins.push_back({{"from", b.from}, {"to", b.to}, {"observed", b.observed}, {"expected", b.expected}});
    // The key "chiSquare" is written in both cases, with null where no test was possible, so a
    // reader of the JSON need not test whether it exists.
    Json j = {{"bins", std::move(bins)}};
    if (t.test.degreesOfFreedom > 0)
        j["chiSquare"] = ChiSquareJson(t.test);
    else
        j["chiSquare"] = nullptr;
    return j;
}

Json SplitJson(const SplitTest& s, int drawings) {
    Json counts = Json::array();
    for (std::size_t k = 0; k < s.observed.size(); ++k)
        counts.push_back({{"count", k},
                          {"observed", s.observed[k]},
                          {"chance", s.chances[k]},
                          {"expected", drawings * s.chances[k]}});
    return {{"drawings", std::move(counts)}, {"test", BinnedJson(s.binned)}};
}

// Carries the significance level along with the results, so that each "differs" can be compared
// with the adjusted p-value next to it.
Json VerdictJson(const Verdict& v) {
    Json families = Json::array();
    for (const FamilyVerdict& f : v.families)
        families.push_back(
            {{"name", f.name}, {"pValue", f.pValue}, {"adjustedP", f.adjustedP}, {"differs", f.differs}});
    return {{"level", kFairnessLevel},
            {"families", std::move(families)},
            {"smallestAdjustedP", v.smallestAdjusted},
            {"differs", v.differs},
            {"sentence", v.sentence}};
}

// The part common to both kinds of game. The name and dates go in unescaped, unlike in `Heading`,
// because the JSON writer does its own quoting.
Json Head(const StatsSource& s, int drawings) {
    return {{"schema", kJsonSchema},
            {"command", "stats"},
            {"source", s.name},
            {"drawings", {{"count", drawings}, {"first", s.first}, {"last", s.last}}}};
}

// Since each block brings its own final newline, every added "\n" makes a blank line between
// blocks.
std::string LottoStatsTextUntrimmed(const StatsSource& source, const LottoFairness& f) {
    std::string t = Heading(source, f.drawings, LottoGame(f)) + "\n";
    t += FrequencyLines(f) + GapLines(f) + "\n" + NumberTable(f) + "\n" + PairLines(f) + "\n";
    t += SplitLines(f.oddEven, Printed("Odd/even split (%d odd numbers of %d):", f.oddEven.marked, f.range),
                    "Odd");
    t += "\n" + SplitLines(f.lowHigh,
                           Printed("Low/high split (low is 1 to %d, high %d to %d):", f.lowHigh.lowTop,
                                   f.lowHigh.lowTop + 1, f.range),
                           "Low");
    return t + "\n" + SumLines(f.sums) + "\n" + VerdictLines(f.verdict);
}

// Prints a table of values by positions, then the test of each position, the overall test, the
// repeated values if there are any, and the verdict.
std::string PositionalStatsTextUntrimmed(const StatsSource& source, const PositionalFairness& f) {
    std::string t = Heading(source, f.drawings, PositionalGame(f)) + "\n";
    t += Wrapped(Printed("Frequency of each value by position: each is expected %.1f times a position, "
                         "%.1f overall.",
                         f.expectedPerPosition, f.expectedPerPosition * f.positions));
    t += "Value";
    for (int p = 1; p <= f.positions; ++p) t += Printed(" %8s", ("Pos " + std::to_string(p)).c_str());
    t += "  Overall\n";
    // Each position's counts, and the overall ones, are indexed by value from 0 and must hold at
    // least `values` entries.
    for (int v = 0; v < f.values; ++v) {
        t += Printed("%5d", f.firstValue + v);
        for (const PositionFrequency& pos : f.byPosition)
            t += Printed(" %8d", pos.counts[static_cast<std::size_t>(v)]);
        t += Printed(" %8d\n", f.overall.counts[static_cast<std::size_t>(v)]);
    }
    // `positionAdjusted` runs parallel to `byPosition`, so both need an entry for each position.
    for (int p = 0; p < f.positions; ++p)
        t += Wrapped("  Position " + std::to_string(p + 1) + ": " +
                     ChiSquareText(f.byPosition[static_cast<std::size_t>(p)].test) +
                     ", adjusted over the positions " + P(f.positionAdjusted[static_cast<std::size_t>(p)]) +
                     ".");
    t += Wrapped("  Overall: " + ChiSquareText(f.overall.test) + ".");
    // The heading belongs to the table, so both are left out when there is no pattern to list.
    if (!f.patterns.empty()) {
        t += "\nRepeated values            Drawings  Expected    Chance  p-value\n";
        for (const PatternCount& c : f.patterns)
            t += Printed("  %-24s %8d %9.1f %9.4f %8s\n", c.name.c_str(), c.count, c.expected, c.chance,
                         P(c.pValue).c_str());
    }
    return t + "\n" + VerdictLines(f.verdict);
}

// Each chart is followed by its test in words. The pairs, the splits and the table of families are
// not shown here; of the verdict only the sentence is kept.
std::string LottoStatsPlotUntrimmed(const StatsSource& source, const LottoFairness& f, bool colour) {
    std::string t = Heading(source, f.drawings, LottoGame(f)) + "\n";
    t += FrequencyChart(f, colour) + FrequencyLines(f) + "\n" + GapChart(f, colour) + GapLines(f) + "\n";
    t += SumChart(f.sums, colour) + BinnedText(f.sums.binned);
    return t + "\n" + Wrapped(f.verdict.sentence, "");
}

std::string PositionalStatsPlotUntrimmed(const StatsSource& source, const PositionalFairness& f,
                                         bool colour) {
    std::string t = Heading(source, f.drawings, PositionalGame(f)) + "\n";
    for (int p = 0; p < f.positions; ++p)
        t += ValueChart(f, f.byPosition[static_cast<std::size_t>(p)].counts, f.expectedPerPosition,
                        "Position " + std::to_string(p + 1), colour) +
             "  " + ChiSquareText(f.byPosition[static_cast<std::size_t>(p)].test) + "\n\n";
    // Over all positions a value is expected `positions` times as often as in one, so the
    // expectation is multiplied to match the overall counts.
    t += ValueChart(f, f.overall.counts, f.expectedPerPosition * f.positions, "Overall", colour) + "  " +
         ChiSquareText(f.overall.test) + "\n";
    return t + "\n" + Wrapped(f.verdict.sentence, "");
}

} // namespace

// Breaks text at blanks so that a line holds at most `columns` bytes where the words allow it. The
// leading blanks of the text indent its first line, and `indent` starts each further one. Runs of
// blanks between words shrink to one, so aligned tables must not pass through here.
std::string WrappedLines(const std::string& text, std::size_t columns, const std::string& indent) {
    const std::size_t lead = text.find_first_not_of(' ');
    // Empty or blank text still gives one line, keeping the rule that a block ends in a newline.
    if (lead == std::string::npos) return "\n";
    std::string out, line = text.substr(0, lead);
    bool empty = true;
    std::size_t at = lead;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        at = std::min(text.find_first_not_of(' ', end), text.size());
        if (word.empty()) continue;
        // The 1 is the blank before the word. With 80 columns, a line of 75 takes a word of 4 to
        // reach 80, but a word of 5 would make 81 and starts a new line. While the line holds no
        // word yet this test is skipped, so an overlong word stays whole and sticks out instead of
        // leaving an empty line before it.
        if (!empty && line.size() + 1 + word.size() > columns) {
            out += line + "\n";
            line = indent;
            empty = true;
        }
        line += (empty ? "" : " ") + word;
        empty = false;
    }
    return out + line + "\n";
}

// Trimming comes last because padded columns such as the %-8s of the family table leave blanks at
// the ends of lines.
std::string LottoStatsText(const StatsSource& source, const LottoFairness& f) {
    return Trimmed(LottoStatsTextUntrimmed(source, f));
}

std::string PositionalStatsText(const StatsSource& source, const PositionalFairness& f) {
    return Trimmed(PositionalStatsTextUntrimmed(source, f));
}

std::string LottoStatsPlot(const StatsSource& source, const LottoFairness& f, bool colour) {
    return Trimmed(LottoStatsPlotUntrimmed(source, f, colour));
}

std::string PositionalStatsPlot(const StatsSource& source, const PositionalFairness& f, bool colour) {
    return Trimmed(PositionalStatsPlotUntrimmed(source, f, colour));
}

// The keys come out in the order they are added, since the document type keeps insertion order;
// moving a statement changes the output.
Json LottoStatsJson(const StatsSource& source, const LottoFairness& f) {
    Json doc = Head(source, f.drawings);
    doc["game"] = {{"kind", "lotto"}, {"picks", f.picks}, {"largest", f.range}};
    const FrequencyTest& q = f.frequencies;
    Json numbers = Json::array();
    for (const NumberCount& c : q.numbers)
        numbers.push_back({{"number", c.number},
                           {"count", c.count},
                           {"pValue", c.pValue},
                           {"adjustedP", c.adjustedP},
                           {"lean", c.lean == Lean::None ? Json(nullptr) : Json(LeanName(c.lean))}});
    // Holds the scaled test first and then the raw Pearson value beside it, the same two figures
    // the text shows.
    Json uniformity = ChiSquareJson(q.uniformity);
    uniformity["pearson"] = q.pearson;
    doc["frequencies"] = {{"chance", q.chance},
                          {"expected", q.expected},
                          {"standardDeviation", q.standardDeviation},
                          {"uniformity", std::move(uniformity)},
                          {"numbers", std::move(numbers)}};
    Json gaps = Json::array();
    for (const NumberGap& g : f.gaps.numbers)
        gaps.push_back({{"number", g.number},
                        {"gap", g.gap},
                        {"neverDrawn", g.neverDrawn},
                        {"pValue", g.pValue},
                        {"adjustedP", g.adjustedP},
                        {"overdue", g.overdue}});
    doc["gaps"] = {{"shortestOverdue", f.gaps.shortestOverdue}, {"numbers", std::move(gaps)}};
    // The two numbers of a pair are written as an array: the library makes an object of a braced
    // list only when each element is itself a pair starting with a string.
    Json pairs = Json::array();
    for (const PairCount& c : f.pairs.top)
        pairs.push_back({{"numbers", {c.first, c.second}},
                         {"count", c.count},
                         {"pValue", c.pValue},
                         {"adjustedP", c.adjustedP},
                         {"frequent", c.frequent}});
    doc["pairs"] = {{"chance", f.pairs.chance},
                    {"expected", f.pairs.expected},
                    {"pairs", f.pairs.pairs},
                    {"smallestAdjustedP", f.pairs.smallestAdjusted},
                    {"mostFrequent", std::move(pairs)}};
    Json oddEven = SplitJson(f.oddEven, f.drawings);
    oddEven["oddNumbers"] = f.oddEven.marked;
    doc["oddEven"] = std::move(oddEven);
    Json lowHigh = SplitJson(f.lowHigh, f.drawings);
    lowHigh["low"] = {{"from", 1}, {"to", f.lowHigh.lowTop}};
    doc["lowHigh"] = std::move(lowHigh);
    const SumTest& s = f.sums;
    Json histogram = Json::array();
    for (const CountBin& b : s.histogram)
        histogram.push_back(
            {{"from", b.from}, {"to", b.to}, {"observed", b.observed}, {"expected", b.expected}});
    doc["sums"] = {{"mean", s.mean},
                   {"fairMean", s.fairMean},
                   {"standardError", s.standardError},
                   {"distribution", {{"smallest", s.smallest}, {"chances", s.chances}}},
                   {"width", s.width},
                   {"histogram", std::move(histogram)},
                   {"test", BinnedJson(s.binned)}};
    doc["verdict"] = VerdictJson(f.verdict);
    return doc;
}

// The counterpart of `LottoStatsJson` for games by position. Counts stay indexed from 0, so a
// reader adds "firstValue" to an index to get the value drawn.
Json PositionalStatsJson(const StatsSource& source, const PositionalFairness& f) {
    Json doc = Head(source, f.drawings);
    doc["game"] = {{"kind", "positional"},
                   {"positions", f.positions},
                   {"values", f.values},
                   {"firstValue", f.firstValue}};
    Json positions = Json::array();
    // Positions are numbered from 1 in the output, and `positionAdjusted` is read with the same
    // index as `byPosition`.
    for (std::size_t p = 0; p < f.byPosition.size(); ++p)
        positions.push_back({{"position", p + 1},
                             {"counts", f.byPosition[p].counts},
                             {"chiSquare", ChiSquareJson(f.byPosition[p].test)},
                             {"adjustedP", f.positionAdjusted[p]}});
    doc["frequencies"] = {
        {"expectedPerPosition", f.expectedPerPosition},
        {"positions", std::move(positions)},
        {"overall", {{"counts", f.overall.counts}, {"chiSquare", ChiSquareJson(f.overall.test)}}}};
    Json patterns = Json::array();
    for (const PatternCount& c : f.patterns)
        patterns.push_back({{"name", c.name},
                            {"count", c.count},
                            {"chance", c.chance},
                            {"expected", c.expected},
                            {"pValue", c.pValue}});
    // Written even when the list is empty, as an empty array, whereas the text leaves the section
    // out.
    doc["repeats"] = std::move(patterns);
    doc["verdict"] = VerdictJson(f.verdict);
    return doc;
}

// The indent of -1 puts the document on one line. The replace handler matters for names that are
// not valid UTF-8: the default handler would throw, while this one writes a replacement character
// in place of the bad bytes.
std::string StatsJsonText(const Json& doc) {
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

} // namespace qv
