#include "results/import_game.h"

#include "results/draw_table.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qv {

namespace {

// How unlikely a range must be to call it a different game: with k numbers drawn from 1..M, a
// run of n drawings that never goes above m has a chance of about (m / M)^(k n).
constexpr double kUnlikely = 1e-6;
// The drawings of a grown range that may still have shown no number above the old one: those
// with a chance above this of doing so are named as belonging to either game.
constexpr double kSpanChance = 1e-2;

std::string Label(const ImportRow& row) { return WorkingFileDate(FromDateKey(row.date)); }

std::string IsoDate(int key) {
    const CalendarDate d = FromDateKey(key);
    // Month and day in two digits, written digit by digit.
    auto two = [](int v) {
        return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    };
    return std::to_string(d.year) + "-" + two(d.month) + "-" + two(d.day);
}

bool IsDigitGame(const ImportRows& rows) {
    bool zero = false, repeat = false, perCharacter = false;
    for (const ImportRow& row : rows) {
        for (std::size_t i = 0; i < row.count; ++i) {
            if (row.at(i) > 9) return false;
            zero = zero || row.at(i) == 0;
            for (std::size_t j = i + 1; j < row.count; ++j) repeat = repeat || row.at(i) == row.at(j);
        }
        perCharacter = perCharacter || row.perCharacter;
    }
    return zero || repeat || perCharacter;
}

// The line of the row that shows the last number of a packed field drawn from a pool of its own,
// or 0. Plain when it repeats a main number in some row, or when it stands below the one before
// it while the others always rise and its range is much smaller; `plain` tells which.
int SeparateLastNumber(const ImportRows& rows, bool& plain) {
    int below = 0;
    int lastLargest = 0, othersLargest = 0;
    for (const ImportRow& row : rows) {
        if (row.count < 3) return 0;
        const auto first = row.numbers.begin(), end = row.numbers.begin() + row.count - 1;
        if (!std::is_sorted(first, end)) return 0;
        if (std::find(first, end, row.back()) != end) {
            plain = true;
            return row.line;
        }
        if (row.back() < row.at(row.count - 2) && below == 0) below = row.line;
        lastLargest = std::max(lastLargest, row.back());
        othersLargest = std::max(othersLargest, row.at(row.count - 2));
    }
    plain = below != 0 && lastLargest * 3 <= othersLargest * 2;
    return below;
}

std::string CheckLotteryRow(ImportRow& row) {
    const auto first = row.numbers.begin(), end = row.numbers.begin() + row.count;
    if (!std::is_sorted(first, end)) std::sort(first, end);
    for (std::size_t i = 0; i < row.count; ++i) {
        if (row.at(i) == 0) return "number 0 is out of range (numbers start at 1)";
        if (i > 0 && row.at(i) == row.at(i - 1))
            return "number " + std::to_string(row.at(i)) + " is drawn twice";
    }
    return {};
}

bool NothingLeft(ImportState& s) {
    return s.Fail(ImportStatus::BadData, s.report.refusedCount == 0
                                             ? "the source holds no drawings"
                                             : "no drawing of the source could be read");
}

bool Unlikely(int smaller, int larger, std::size_t drawings, std::size_t picks) {
    const double share = static_cast<double>(smaller) / larger;
    return std::pow(share, static_cast<double>(drawings * picks)) < kUnlikely;
}

// Where a game began: its first drawing that the game before could not hold, and the first
// drawing that may already be of it (earlier when the range grew: the new game may have shown no
// number above the old range for a few drawings).
struct GameStart {
    std::size_t first = 0;
    std::size_t either = 0;
    std::string before, now;
};

class GameFinder {
public:
    explicit GameFinder(ImportState& s) : s_(s), rows_(s.rows) {}

    bool Run(bool digitGame) {
        RefuseOddCounts();
        if (rows_.empty()) return NothingLeft(s_);
        if (!digitGame && rows_.size() >= 2) RefuseOneOutOfRange();
        std::optional<GameStart> start = CountChange();
        for (std::size_t from = start ? start->first : 0; !digitGame;) {
            const auto next = RangeChange(from);
            if (!next) break;
            start = next;
            from = next->first;
        }
        return !start || TakeFrom(*start);
    }

private:
    // The rows only looked at: their blocks stay unchanged.
    const ImportRows& rows() const { return rows_; }
    std::size_t count(std::size_t i) const { return rows()[i].count; }

    // A row of another count between rows that agree is a faulty row, not another game.
    void RefuseOddCounts() {
        const std::size_t n = rows_.size();
        std::vector<bool> odd(n, false);
        for (std::size_t i = 0; i < n; ++i) {
            const bool inner = i > 0 && i + 1 < n && count(i - 1) == count(i + 1);
            const bool atStart = i == 0 && n >= 3 && count(1) == count(2);
            odd[i] = (inner || atStart) && count(i) != count(i == 0 ? 1 : i - 1);
        }
        // The count before each odd row, taken before the rows move.
        std::vector<std::uint8_t> around;
        for (std::size_t i = 0; i < n; ++i)
            if (odd[i]) around.push_back(static_cast<std::uint8_t>(count(i == 0 ? (n > 1 ? 1 : 0) : i - 1)));
        std::size_t oddSeen = 0;
        KeepRows(rows_, [&](std::size_t i, const ImportRow& row) {
            if (!odd[i]) return true;
            const int before = around[oddSeen++];
            s_.report.RefuseWith(row.line, [&] {
                return std::to_string(row.count) + " numbers where the drawings around it have " +
                       std::to_string(before);
            });
            return false;
        });
    }

    // One drawing far above the range of all the others is a typing error.
    void RefuseOneOutOfRange() {
        const auto highest =
            std::max_element(rows().begin(), rows().end(),
                             [](const ImportRow& a, const ImportRow& b) { return a.back() < b.back(); });
        int others = 0;
        for (auto it = rows().begin(); it != rows().end(); ++it)
            if (it != highest) others = std::max(others, it->back());
        const int value = highest->back();
        if (value <= others || !Unlikely(others, value, rows_.size() - 1, rows().front().count)) return;
        s_.report.Refuse(highest->line, "number " + std::to_string(value) +
                                            " is out of range (the other drawings run from 1 to " +
                                            std::to_string(others) + ")");
        rows_.erase(rows_.begin() + (highest - rows().begin()));
    }

    std::optional<GameStart> CountChange() const {
        const std::size_t n = rows_.size();
        for (std::size_t j = n; j-- > 0;)
            if (count(j) != count(n - 1))
                return GameStart{j + 1, j + 1, std::to_string(count(j)) + " numbers",
                                 std::to_string(count(n - 1)) + " numbers"};
        return std::nullopt;
    }

    // The first change of range from row `begin` on: a range that grows or shrinks for good.
    std::optional<GameStart> RangeChange(std::size_t begin) const {
        const std::size_t n = rows_.size();
        if (n - begin < 3) return std::nullopt;
        const std::size_t picks = rows().back().count;
        // The highest number from each row on (at most 99: one byte a row); the highest before
        // a row is kept as the rows are walked.
        auto top = [&](std::size_t i) { return rows()[i].back(); };
        std::vector<std::uint8_t> from(n + 1, 0);
        for (std::size_t i = n; i-- > begin;)
            from[i] = static_cast<std::uint8_t>(std::max<int>(from[i + 1], top(i)));
        int before = top(begin); // the highest number of the rows before row i
        for (std::size_t i = begin + 1; i + 1 < n; before = std::max(before, top(i)), ++i) {
            const int after = from[i];
            const bool grows =
                top(i) > before && from[i + 1] > before && Unlikely(before, after, i - begin, picks);
            const bool shrinks = after < before && Unlikely(after, before, n - i, picks);
            if (!grows && !shrinks) continue;
            GameStart g{i, i, "numbers up to " + std::to_string(before), "up to " + std::to_string(after)};
            if (grows) {
                const double perDrawing = static_cast<double>(picks) * std::log(double(before) / after);
                const auto quiet = static_cast<std::size_t>(std::log(kSpanChance) / perDrawing);
                g.either = i - std::min(quiet, i - begin);
            }
            return g;
        }
        return std::nullopt;
    }

    // The rows of the old game left out with a note, or the import refused when drawings to keep
    // belong to it.
    bool TakeFrom(const GameStart& g) {
        const std::size_t n = rows_.size();
        const std::size_t keep =
            s_.options.wholeHistory ? 0 : std::min<std::size_t>(n, static_cast<std::size_t>(s_.options.last));
        const std::size_t lastOld = g.either > 0 ? g.either - 1 : 0;
        const std::string when = "the game changed between " + Label(rows()[lastOld]) + " and " +
                                 Label(rows()[g.first]) + " (before, " + g.before + "; now " + g.now + ")";
        if (n - keep < g.either) {
            const std::size_t newGame = n - g.first;
            return s_.Fail(
                ImportStatus::BadData,
                when + ": drawings to keep are of the old game; take only the new game with --since " +
                    IsoDate(rows()[g.first].sortDate) +
                    (newGame <= static_cast<std::size_t>(DrawTable::kMaxDrawings)
                         ? " (or --last " + std::to_string(newGame) + ")"
                         : std::string()));
        }
        std::string note = when + ": the " + std::to_string(g.either) + " drawings before are left out";
        if (g.first > g.either)
            note += "; the " + std::to_string(g.first - g.either) + " drawings from " +
                    Label(rows()[g.either]) + " on may belong to either game";
        s_.report.Warn(0, note);
        rows_.pop_front(g.either);
        return true;
    }

    ImportState& s_;
    ImportRows& rows_;
};

} // namespace

bool ChooseGame(ImportState& s) {
    const bool packed = s.layout.numberColumns.size() == 1;
    ImportRows& rows = s.rows;
    if (s.options.lastNumber == ImportOptions::LastNumber::Drop)
        for (ImportRow& row : rows)
            if (row.count > 0) --row.count;
    if (s.options.lastNumber == ImportOptions::LastNumber::Only)
        for (ImportRow& row : rows)
            if (row.count > 0) {
                row.numbers[0] = row.back();
                row.count = 1;
            }
    s.report.poolLeftOut = packed && s.options.lastNumber == ImportOptions::LastNumber::Drop;
    s.report.digitGame = IsDigitGame(rows);
    bool plain = false;
    if (!s.report.digitGame && packed && s.options.lastNumber == ImportOptions::LastNumber::Ask)
        if (const int line = SeparateLastNumber(rows, plain)) {
            const std::string column =
                "the last number of column " + ColumnName(s.layout, s.layout.numberColumns.front());
            if (!plain)
                return s.Fail(ImportStatus::BadData,
                              column + " looks like a separate pool (line " + std::to_string(line) +
                                  "); leave it out with --drop-last or keep it with --keep-last");
            s.report.Warn(0, column + " is of a separate pool (line " + std::to_string(line) +
                                 "): left out (--keep-last keeps it)");
            s.report.poolLeftOut = true;
            for (ImportRow& r : rows)
                if (r.count > 0) --r.count;
        }
    KeepRows(rows, [&](std::size_t, ImportRow& row) {
        std::string why;
        if (row.count == 0) why = "no numbers";
        if (row.count > DrawTable::kPicks)
            why = std::to_string(row.count) + " numbers (a working file holds at most 9 per drawing)";
        if (why.empty() && s.report.digitGame)
            std::replace(row.numbers.begin(), row.numbers.begin() + row.count, 0, 10);
        else if (why.empty())
            why = CheckLotteryRow(row);
        if (why.empty()) return true;
        s.report.Refuse(row.line, std::move(why));
        return false;
    });
    return !rows.empty() || NothingLeft(s);
}

bool TakeCurrentGame(ImportState& s) { return GameFinder(s).Run(s.report.digitGame); }

} // namespace qv
