// The two-digit years of a working file read as full dates: against the current year for the
// latest drawing, and each earlier one against the drawing after it.
#include "results/draw_dates.h"

#include "support/cases.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FullYearNotAfter, TakesTheLatestYearWithTheseDigits) {
    struct Case {
        int digits, latest, year;
    };
    test::ForEachCase(
        std::vector<Case>{{25, 2026, 2025},
                          {26, 2026, 2026},
                          {27, 2026, 1927},
                          {57, 2026, 1957},
                          {0, 2026, 2000},
                          {99, 2000, 1999},
                          {57, 1960, 1957}},
        [](const Case& c) { EXPECT_EQ(FullYearNotAfter(c.digits, c.latest), c.year) << c.digits; });
}

TEST(WorkingFileCalendar, ReadsBackAcrossACentury) {
    // A history from 1957 to 2003: the latest drawing anchors the years before it.
    const std::vector<std::string_view> labels = {"6/1/57", "12/31/99", "bad", "1/2/00", "3/4/03"};
    const auto dates = WorkingFileCalendar(labels, 2026);
    ASSERT_EQ(dates.size(), labels.size());
    EXPECT_EQ(IsoDate(*dates[0]), "1957-06-01");
    EXPECT_EQ(IsoDate(*dates[1]), "1999-12-31");
    EXPECT_FALSE(dates[2].has_value());
    EXPECT_EQ(IsoDate(*dates[3]), "2000-01-02");
    EXPECT_EQ(IsoDate(*dates[4]), "2003-03-04");
    EXPECT_EQ(IsoDate(*WorkingFileCalendar({"11/19/25"}, 2026)[0]), "2025-11-19");
}

} // namespace
} // namespace qv
