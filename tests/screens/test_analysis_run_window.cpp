// The analysis window's held-back lines: whenever they are flushed, the screen is cell for cell,
// colour for colour and cursor for cursor what writing every line at once would have made it.
#include "ui/window_lines.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qv {
namespace {

void ExpectSameScreens(const TextScreen& direct, const TextScreen& held, const std::string& where) {
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column)
            ASSERT_EQ(direct.cell(column, row), held.cell(column, row))
                << where << " at " << column << "," << row;
    ASSERT_EQ(direct.whereX(), held.whereX()) << where;
    ASSERT_EQ(direct.whereY(), held.whereY()) << where;
    ASSERT_EQ(direct.attribute(), held.attribute()) << where;
}

struct WindowCase {
    Rect window;
    int lines;     // lines written between two looks at the screen, at most
    int maxLength; // longest text of a line
};

TEST(WindowLines, FlushedScreensMatchWritingEveryLine) {
    const WindowCase cases[] = {
        {{22, 6, 76, 22}, 60, 53}, // the analysis window and its lines
        {{22, 6, 76, 22}, 60, 60}, // lines that reach the edge and wrap
        {{10, 5, 20, 7}, 12, 14},  // a small window
        {{1, 1, 80, 25}, 80, 30},  // the whole screen
        {{5, 9, 60, 9}, 5, 20},    // a single row
    };
    std::mt19937 rng(5);
    test::ForEachCase(cases, [&](const WindowCase& c) {
        TextScreen direct, held;
        for (TextScreen* s : {&direct, &held}) {
            s->window(c.window);
            s->textBackground(0);
            s->textColour(15);
            s->clearWindow();
        }
        WindowLines lines(held);
        std::uniform_int_distribution<int> count(0, c.lines), length(0, c.maxLength), colour(0, 143),
            letter('a', 'z');
        for (int look = 0; look < 60; ++look) {
            const int n = count(rng);
            for (int line = 0; line < n; ++line) {
                // A line of one to three stretches in their own colours, ended in another.
                for (int stretch = 0; stretch < 1 + line % 3; ++stretch) {
                    const int c1 = colour(rng);
                    direct.textColour(c1);
                    held.textColour(c1);
                    std::string text(static_cast<std::size_t>(length(rng) / 2), ' ');
                    for (char& ch : text) ch = static_cast<char>(letter(rng));
                    ASSERT_EQ(lines.Column(), direct.whereX()) << "before a write";
                    direct.write(text);
                    lines.Write(text);
                }
                const int c2 = colour(rng);
                direct.textColour(c2);
                held.textColour(c2);
                direct.writeLine();
                lines.EndLine();
                ASSERT_EQ(lines.Column(), direct.whereX()) << "after a line end";
            }
            lines.Flush();
            ExpectSameScreens(direct, held,
                              "look " + std::to_string(look) + " after " + std::to_string(n) + " lines");
            if (HasFatalFailure()) return;
        }
    });
}

} // namespace
} // namespace qv
