#include "results/draw_dates.h"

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
    std::string text;
    bool digits = false;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Runs of digits and runs of letters; everything else separates them. A clock time ("00:00:00",
// also after an ISO "T") ends the date.
std::vector<Token> Tokens(std::string_view text) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool digit = std::isdigit(c) != 0;
        if (!digit && !std::isalpha(c)) {
            if (c >= 0x80) return {}; // letters of other alphabets are no month we know
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) != 0) == digit &&
               std::isalnum(static_cast<unsigned char>(text[j])))
            ++j;
        if (digit && j < text.size() && text[j] == ':') break;
        tokens.push_back({std::string(text.substr(i, j - i)), digit});
        i = j;
    }
    if (!tokens.empty() && tokens.back().text == "T") tokens.pop_back();
    return tokens;
}

template <typename T> std::string CalendarName(const char* format, const T& value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    date::to_stream(out, format, value);
    return Lower(out.str());
}

// A name in full or cut to three letters or more ("Feb", "Sept", "February").
bool NameMatches(const std::string& word, const std::string& name) {
    return word.size() >= 3 && word.size() <= name.size() && name.compare(0, word.size(), word) == 0;
}

int MonthOfName(const std::string& word) {
    for (unsigned m = 1; m <= 12; ++m)
        if (NameMatches(word, CalendarName("%B", date::month{m}))) return static_cast<int>(m);
    return 0;
}

bool IsWeekdayName(const std::string& word) {
    for (unsigned d = 0; d < 7; ++d)
        if (NameMatches(word, CalendarName("%A", date::weekday{d}))) return true;
    return false;
}

int Number(const std::string& digits) { return digits.size() > 4 ? -1 : std::stoi(digits); }

// A year of two or four digits as a full year; -1 for any other length.
int FullYear(const std::string& digits) {
    if (digits.size() == 4) return std::stoi(digits);
    if (digits.size() != 2) return -1;
    const int y = std::stoi(digits);
    return y >= kPivot ? 1900 + y : 2000 + y;
}

// "June 12, 1982", "12 June 1982", "18-Feb-2026", "Wed 18 Feb 26".
// Whether the month comes first or not, the day stands before the year, unless the year has four
// digits and comes first ("2026 Feb 18").
DateText NamedDate(int month, const std::vector<std::string>& numbers) {
    DateText out;
    if (numbers.size() != 2) return out;
    const std::size_t yearAt = numbers[0].size() == 4 ? 0 : 1;
    const std::string& dayText = numbers[1 - yearAt];
    const int year = FullYear(numbers[yearAt]);
    if (year < 0 || dayText.size() > 2) return out;
    out.shape = DateText::Shape::Settled;
    out.date = {year, month, std::stoi(dayText)};
    return out;
}

// "2026-02-18", "20260218", "02/18/2026", "18/02/26".
DateText NumericDate(const std::vector<std::string>& numbers) {
    DateText out;
    if (numbers.size() == 1 && numbers[0].size() == 8) {
        const std::string& s = numbers[0];
        out.shape = DateText::Shape::Settled;
        out.date = {std::stoi(s.substr(0, 4)), std::stoi(s.substr(4, 2)), std::stoi(s.substr(6, 2))};
        return out;
    }
    if (numbers.size() != 3 || numbers[1].size() > 2) return out;
    if (numbers[0].size() == 4 && numbers[2].size() <= 2) {
        out.shape = DateText::Shape::Settled;
        out.date = {Number(numbers[0]), Number(numbers[1]), Number(numbers[2])};
        return out;
    }
    const int year = FullYear(numbers[2]);
    if (year < 0 || numbers[0].size() > 2) return out;
    out.shape = DateText::Shape::Numeric;
    out.date.year = year;
    out.first = Number(numbers[0]);
    out.second = Number(numbers[1]);
    return out;
}

bool Exists(const CalendarDate& d) {
    if (d.year < 1900 || d.year > 2099 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return false;
    const date::year_month_day ymd{date::year{d.year}, date::month{static_cast<unsigned>(d.month)},
                                   date::day{static_cast<unsigned>(d.day)}};
    return ymd.ok();
}

} // namespace

DateText SplitDate(std::string_view text) {
    int month = 0;
    std::vector<std::string> numbers;
    for (const Token& t : Tokens(text)) {
        if (t.digits) {
            numbers.push_back(t.text);
            continue;
        }
        const std::string word = Lower(t.text);
        const int m = MonthOfName(word);
        if (m == 0 && IsWeekdayName(word) && month == 0 && numbers.empty()) continue;
        if (m == 0 || month != 0) return {};
        month = m;
    }
    return month != 0 ? NamedDate(month, numbers) : NumericDate(numbers);
}

std::optional<CalendarDate> ResolveDate(const DateText& text, DateOrder order) {
    CalendarDate d = text.date;
    if (text.shape == DateText::Shape::Unreadable) return std::nullopt;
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
