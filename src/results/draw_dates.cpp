#include "results/draw_dates.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <date/date.h>
#include <locale>
#include <sstream>
#include <vector>

namespace qv {

namespace {

// Two-digit years from 69 on are of the 1900s, the others of the 2000s (the usual pivot).
constexpr int kPivot = 69;

struct Token {
    std::string_view text;
    bool digits = false;
};

bool IsDigitByte(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLetterByte(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Runs of digits and runs of letters; everything else separates them. A clock time ("00:00:00",
// also after an ISO "T") ends the date. The tokens are views of the text, put in `tokens`.
void Tokens(std::string_view text, std::vector<Token>& tokens) {
    tokens.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool digit = IsDigitByte(c);
        if (!digit && !IsLetterByte(c)) {
            if (c >= 0x80) return tokens.clear(); // letters of other alphabets are no month we know
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && (digit ? IsDigitByte(static_cast<unsigned char>(text[j]))
                                         : IsLetterByte(static_cast<unsigned char>(text[j]))))
            ++j;
        if (digit && j < text.size() && text[j] == ':') break;
        tokens.push_back({text.substr(i, j - i), digit});
        i = j;
    }
    if (!tokens.empty() && tokens.back().text == "T") tokens.pop_back();
}

template <typename T> std::string CalendarName(const char* format, const T& value) {
    std::ostringstream out;
    // A new stream takes the global locale; the classic one keeps the names English whatever the
    // program has set.
    out.imbue(std::locale::classic());
    date::to_stream(out, format, value);
    return Lower(out.str());
}

// The names of the months and of the days of the week, lower case, worked out once.
const std::vector<std::string>& MonthNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (unsigned m = 1; m <= 12; ++m) out.push_back(CalendarName("%B", date::month{m}));
        return out;
    }();
    return names;
}

const std::vector<std::string>& WeekdayNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (unsigned d = 0; d < 7; ++d) out.push_back(CalendarName("%A", date::weekday{d}));
        return out;
    }();
    return names;
}

// A name in full or cut to three letters or more ("Feb", "Sept", "February"), in any case.
bool NameMatches(std::string_view word, const std::string& name) {
    if (word.size() < 3 || word.size() > name.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (LowerChar(word[i]) != name[i]) return false;
    return true;
}

int MonthOfName(std::string_view word) {
    const std::vector<std::string>& names = MonthNames();
    for (std::size_t m = 0; m < names.size(); ++m)
        if (NameMatches(word, names[m])) return static_cast<int>(m + 1);
    return 0;
}

bool IsWeekdayName(std::string_view word) {
    const std::vector<std::string>& names = WeekdayNames();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return NameMatches(word, n); });
}

// The value of a run of at most a few digits.
int Whole(std::string_view digits) {
    int value = 0;
    ParseWhole(digits, value);
    return value;
}

int Number(std::string_view digits) { return digits.size() > 4 ? -1 : Whole(digits); }

// A year of two or four digits as a full year; -1 for any other length.
int FullYear(std::string_view digits) {
    if (digits.size() == 4) return Whole(digits);
    if (digits.size() != 2) return -1;
    const int y = Whole(digits);
    return y >= kPivot ? 1900 + y : 2000 + y;
}

// The numbers of a date text: a date has at most three, so only a count is kept past that.
struct DateNumbers {
    std::array<std::string_view, 3> at;
    std::size_t size = 0;
    void push(std::string_view digits) {
        if (size < at.size()) at[size] = digits;
        ++size;
    }
    bool empty() const { return size == 0; }
};

// "June 12, 1982", "12 June 1982", "18-Feb-2026", "Wed 18 Feb 26".
// Whether the month comes first or not, the day stands before the year, unless the year has four
// digits and comes first ("2026 Feb 18").
DateText NamedDate(int month, const DateNumbers& numbers) {
    DateText out;
    if (numbers.size != 2) return out;
    const std::size_t yearAt = numbers.at[0].size() == 4 ? 0 : 1;
    const std::string_view dayText = numbers.at[1 - yearAt];
    const int year = FullYear(numbers.at[yearAt]);
    if (year < 0 || dayText.size() > 2) return out;
    out.shape = DateText::Shape::Settled;
    out.date = {year, month, Whole(dayText)};
    return out;
}

// "2026-02-18", "20260218", "02/18/2026", "18/02/26".
DateText NumericDate(const DateNumbers& numbers) {
    DateText out;
    if (numbers.size == 1 && numbers.at[0].size() == 8) {
        const std::string_view s = numbers.at[0];
        out.shape = DateText::Shape::Settled;
        out.date = {Whole(s.substr(0, 4)), Whole(s.substr(4, 2)), Whole(s.substr(6, 2))};
        return out;
    }
    if (numbers.size != 3 || numbers.at[1].size() > 2) return out;
    if (numbers.at[0].size() == 4 && numbers.at[2].size() <= 2) {
        out.shape = DateText::Shape::Settled;
        out.date = {Number(numbers.at[0]), Number(numbers.at[1]), Number(numbers.at[2])};
        return out;
    }
    const int year = FullYear(numbers.at[2]);
    if (year < 0 || numbers.at[0].size() > 2) return out;
    out.shape = DateText::Shape::Numeric;
    out.date.year = year;
    out.first = Number(numbers.at[0]);
    out.second = Number(numbers.at[1]);
    return out;
}

bool Exists(const CalendarDate& d) {
    // The range test comes first so that the casts below get small positive values; ok() then
    // catches days such as 30 February.
    if (d.year < 1900 || d.year > 2099 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return false;
    const date::year_month_day ymd{date::year{d.year}, date::month{static_cast<unsigned>(d.month)},
                                   date::day{static_cast<unsigned>(d.day)}};
    return ymd.ok();
}

} // namespace

DateText SplitDate(std::string_view text) {
    // Called for every row of a history: the tokens' room is kept from one call to the next.
    thread_local std::vector<Token> tokens;
    Tokens(text, tokens);
    int month = 0;
    DateNumbers numbers;
    for (const Token& t : tokens) {
        if (t.digits) {
            numbers.push(t.text);
            continue;
        }
        const int m = MonthOfName(t.text);
        if (m == 0 && IsWeekdayName(t.text) && month == 0 && numbers.empty()) continue;
        if (m == 0 || month != 0) return {};
        month = m;
    }
    return month != 0 ? NamedDate(month, numbers) : NumericDate(numbers);
}

std::optional<CalendarDate> ResolveDate(const DateText& text, DateOrder order) {
    CalendarDate d = text.date;
    if (text.shape == DateText::Shape::Unreadable) return std::nullopt;
    // A Settled date passes with any order, even Unknown.
    if (text.shape == DateText::Shape::Numeric) {
        if (order == DateOrder::Unknown) return std::nullopt;
        d.day = order == DateOrder::DayFirst ? text.first : text.second;
        d.month = order == DateOrder::DayFirst ? text.second : text.first;
    }
    if (!Exists(d)) return std::nullopt;
    return d;
}

std::string WorkingFileDate(const CalendarDate& date) {
    const int yy = date.year % 100;
    return std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + (yy < 10 ? "0" : "") +
           std::to_string(yy);
}

int DateKey(const CalendarDate& d) { return (d.year * 16 + d.month) * 32 + d.day; }

CalendarDate FromDateKey(int key) { return {key / 512, key / 32 % 16, key % 32}; }

// Month first is the order WorkingFileDate writes: "6/2/05" splits into first 6, second 2 and year
// 2005, which gives 2 June 2005.
std::optional<CalendarDate> ReadWorkingFileDate(std::string_view label) {
    return ResolveDate(SplitDate(label), DateOrder::MonthFirst);
}

int FullYearNotAfter(int twoDigits, int latestYear) {
    const int year = latestYear - latestYear % 100 + twoDigits % 100;
    return year > latestYear ? year - 100 : year;
}

std::string IsoDate(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::vector<std::optional<CalendarDate>> WorkingFileCalendar(const std::vector<std::string_view>& labels,
                                                             int thisYear) {
    std::vector<std::optional<CalendarDate>> dates(labels.size());
    int latest = thisYear;
    for (std::size_t i = labels.size(); i-- > 0;) {
        const std::optional<CalendarDate> read = ReadWorkingFileDate(labels[i]);
        if (!read) continue;
        DateText settled;
        settled.shape = DateText::Shape::Settled;
        settled.date = {FullYearNotAfter(read->year % 100, latest), read->month, read->day};
        // The year now known may make a 29 February exist or not.
        dates[i] = ResolveDate(settled, DateOrder::Unknown);
        if (dates[i]) latest = dates[i]->year;
    }
    return dates;
}

} // namespace qv
