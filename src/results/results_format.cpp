#include "results/results_format.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qv {

namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kLineLimit = 255;  // characters of a line that are read
constexpr std::size_t kCtrlZReach = 128; // an append writes over a Ctrl-Z this close to the end
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct ParsedLine {
    std::string_view date;
    int count = 0;
    std::array<int, DrawTable::kPicks> values{};
};

// One number field of one or two characters: leading blanks, an optional sign, then digits only.
// Returns -1 when the field is not a number the table can hold (a negative value included: its
// low 8 bits would pass for a large positive number).
int FieldValue(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    if (i == field.size()) return -1;
    int value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return -1;
        value = value * 10 + (field[i] - '0');
    }
    return negative && value > 0 ? -1 : value;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The date up to the first blank after the first character, then the numbers: each one skips a
// separator (whatever it is) and takes one character, or two when the second is not a blank.
bool ParseLine(std::string_view line, ParsedLine& out) {
    const std::size_t blank = line.find(' ', 1);
    if (blank == std::string_view::npos) return false;
    out.date = line.substr(0, blank);
    out.count = 0;
    // Positions count from 1 as in the format's description: p is the last character used.
    const std::size_t n = line.size();
    std::size_t p = blank;
    auto at = [&](std::size_t pos) { return line[pos - 1]; };
    while (p + 1 < n) {
        p += 2;
        std::string_view field;
        if (p == n || at(p + 1) == ' ') {
            field = line.substr(p - 1, 1);
        } else {
            field = line.substr(p - 1, 2);
            ++p;
            // A third digit right after two: the number does not fit its field, and reading the
            // first two would cut it (100 read as 10).
            if (IsDigit(field[0]) && IsDigit(field[1]) && p < n && IsDigit(at(p + 1))) return false;
        }
        const int value = FieldValue(field);
        if (value < 0 || out.count == DrawTable::kPicks) return false;
        out.values[static_cast<std::size_t>(out.count++)] = value;
    }
    // A date without numbers is no drawing.
    return out.count > 0;
}

void StoreLine(const ParsedLine& line, int slot, DrawTable& table) {
    table.setDate(slot, line.date);
    for (int k = 1; k <= line.count; ++k) {
        const int value = line.values[static_cast<std::size_t>(k - 1)];
        if (value > table.largestNumber) table.largestNumber = value;
        table.setNumber(k, slot, value == 0 ? 99 : value);
        table.setReadAsZero(k, slot, value == 0);
    }
}

// Some drawing before the last one holds a number twice (the last one is not looked at).
bool ScanRepeats(const DrawTable& table) {
    for (int d = 1; d < table.drawCount; ++d)
        for (int i = 1; i <= table.picksPerDraw; ++i)
            for (int j = i + 1; j <= table.picksPerDraw; ++j)
                if (table.number(i, d) == table.number(j, d)) return true;
    return false;
}

// The next line of `text` from `pos` on: it ends with CR, CR LF or LF; `pos` moves past its end.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    std::string_view line;
    if (end == std::string_view::npos) {
        line = text.substr(pos);
        pos = text.size();
    } else {
        line = text.substr(pos, end - pos);
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    return line.substr(0, kLineLimit);
}

bool EndsWithLineEnd(std::string_view text) {
    return text.empty() || text.back() == '\r' || text.back() == '\n';
}

} // namespace

LoadOutcome ParseResultsText(std::string_view text, DrawTable& table) {
    int badLine = 0;
    return ParseResultsText(text, table, badLine);
}

LoadOutcome ParseResultsText(std::string_view text, DrawTable& table, int& badLine) {
    badLine = 0;
    table.Clear();
    // A byte-order mark some editors put first is no part of the first date; nor is a repeated
    // one, which a rewrite would otherwise turn into the file's own mark.
    while (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    text = text.substr(0, text.find(kCtrlZ));
    int lines = 0, expected = 0;
    ParsedLine parsed;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::string_view line = NextLine(text, pos);
        ++lines;
        if (!ParseLine(line, parsed) || (lines > 1 && parsed.count != expected)) {
            table.Clear();
            badLine = lines;
            return LoadOutcome::BadLine;
        }
        if (lines == 1) expected = parsed.count;
        // Lines past the table's last slot are still checked, but not stored.
        if (lines <= DrawTable::kMaxDrawings) StoreLine(parsed, lines, table);
    }
    if (lines > DrawTable::kMaxDrawings) {
        table.Clear();
        return LoadOutcome::TooLarge;
    }
    table.drawCount = lines;
    table.picksPerDraw = expected;
    table.hasRepeats = ScanRepeats(table);
    table.setDate(lines + 1, "NextTime");
    return LoadOutcome::Loaded;
}

NumbersPerMethodRange NumbersPerMethodLimits(int picks, int largest, int atMost) {
    return {picks, std::min({4 * picks, atMost, largest})};
}

int ClampNumbersPerMethod(int amount, const DrawTable& table, int atMost) {
    const NumbersPerMethodRange range =
        NumbersPerMethodLimits(table.picksPerDraw, table.largestNumber, atMost);
    return std::min(std::max(amount, range.least), range.most);
}

int LatestDrawingDated(const DrawTable& table, std::string_view start, DateMatch match) {
    const std::string wanted = match == DateMatch::Folded ? Lower(start) : std::string(start);
    int found = 0;
    for (int slot = 1; slot <= table.drawCount; ++slot) {
        const std::string date = match == DateMatch::Folded ? Lower(table.date(slot)) : table.date(slot);
        if (date.starts_with(wanted)) found = slot;
    }
    return found;
}

bool HoldsOnlyEndMark(std::string_view text) {
    if (text.empty()) return true;
    return text.size() <= kLongestEndMarkOnly && text.front() == kCtrlZ &&
           text.find_first_not_of("\x1a\r\n") == std::string_view::npos;
}

int FileNumber(const DrawTable& table, int pick, int slot) {
    return table.readAsZero(pick, slot) ? 0 : table.number(pick, slot);
}

std::string RewriteText(const DrawTable& table) {
    std::string text;
    text.reserve(static_cast<std::size_t>(table.drawCount) * (10 + 3 * table.picksPerDraw));
    for (int slot = 1; slot <= table.drawCount; ++slot) {
        text += table.fileDate(slot);
        for (int p = 1; p <= table.picksPerDraw; ++p) {
            text += ' ';
            text += std::to_string(FileNumber(table, p, slot));
        }
        text += "\r\n";
    }
    return text;
}

std::string AppendLine(const DrawTable& table, int slot) {
    std::string line = table.fileDate(slot) + ' ';
    for (int p = 1; p <= table.picksPerDraw; ++p) {
        line += std::to_string(FileNumber(table, p, slot));
        line += ' ';
    }
    line += "\r\n";
    return line;
}

AppendPlan PlanAppend(std::string_view current, std::string_view line) {
    const std::size_t ctrlZ = current.find(kCtrlZ);
    const std::string_view kept = current.substr(0, ctrlZ);
    AppendPlan plan;
    if (!EndsWithLineEnd(kept)) plan.text = "\r\n";
    plan.text += line;
    if (ctrlZ == std::string_view::npos) return plan;
    plan.atEnd = false;
    plan.text.insert(0, kept);
    if (current.size() - ctrlZ > kCtrlZReach) plan.text += current.substr(ctrlZ);
    return plan;
}

} // namespace qv
