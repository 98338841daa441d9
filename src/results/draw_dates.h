#pragma once
// The dates of downloaded drawing histories, in the shapes lottery sites publish them
// ("June 12, 1982", "18-Feb-2026", "2026-02-18", "02/18/2026", "18/02/2026", "20260218", two- or
// four-digit years), and the date labels of the working file ("11/19/25").
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const CalendarDate&) const = default;
};

// Which of the two numbers before the year of "02/03/2026" is the day.
enum class DateOrder { Unknown, DayFirst, MonthFirst };

// A date taken apart before its day/month order is known.
struct DateText {
    enum class Shape {
        Unreadable,
        Settled, // the month is named, or the year comes first: `date` holds it
        Numeric, // two numbers and then the year: `first`, `second` are day and month in some order
    };
    Shape shape = Shape::Unreadable;
    CalendarDate date; // Settled: the date (not yet checked to exist); Numeric: only the year
    int first = 0;
    int second = 0;
};

DateText SplitDate(std::string_view text);

// The calendar date, when it exists; a Numeric date needs the order.
std::optional<CalendarDate> ResolveDate(const DateText& text, DateOrder order);

// The date as the working file labels it: month/day/two-digit year, no leading zeros ("6/2/05",
// "11/19/25"); never more than 8 characters.
std::string WorkingFileDate(const CalendarDate& date);

// A date as one comparable number, and back: rows keep their dates in this form.
int DateKey(const CalendarDate& date);
CalendarDate FromDateKey(int key);

// A working file's own label read back (month first).
std::optional<CalendarDate> ReadWorkingFileDate(std::string_view label);

// The full year of a two-digit year ("57"): the latest year ending in those digits that is not
// after `latestYear`, so a drawing is never dated in the future of the one after it.
int FullYearNotAfter(int twoDigits, int latestYear);

// The date in ISO 8601: "2025-11-19".
std::string IsoDate(const CalendarDate& date);

// The calendar dates of a working file's labels, oldest drawing first. The labels carry two-digit
// years: the latest drawing takes the latest year its digits allow up to `thisYear`, and each
// drawing before it the latest year up to that of the drawing after it, so a history that runs
// back past a century boundary reads as it happened. A label that is no date stays empty, and
// the next earlier drawing is resolved against the last date known.
std::vector<std::optional<CalendarDate>> WorkingFileCalendar(const std::vector<std::string_view>& labels,
                                                             int thisYear);

} // namespace qv
