#pragma once
// Lines written to the current window of the screen, held back until someone looks.
//
// The analysis writes tens of thousands of short lines into a 17-row window, and each one
// scrolls the whole window. Nobody sees the lines in between: the screen is only shown when the
// run reports its progress (once per depth) and when it ends. So the lines are kept here, and
// Flush() writes only those that still decide the window: once a run of lines scrolls the window
// a full height, everything before its last rows has scrolled out. The window then holds exactly
// what writing every line would have left, cells, colours and cursor alike.
#include "platform/text_screen.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace qv {

class WindowLines {
public:
    explicit WindowLines(TextScreen& screen) : screen_(screen) {}

    // Text in the screen's current colours, on the current line.
    void Write(std::string_view text);
    // Ends the current line (CR LF) in the screen's current colours.
    void EndLine();
    // The cursor column in the window, counting what is held back.
    int Column() const;
    // Writes what is held back, so that the screen shows it.
    void Flush();

private:
    // A line longer than this would wrap in the window; such a line is written at once.
    static constexpr int kMaxLength = 64;
    // Enough lines to scroll the tallest window a full height from its top row.
    static constexpr int kKept = 2 * kRows;

    // A line's characters with the colours they were written in: a colour for each stretch.
    static constexpr int kMaxStretches = 8;
    struct HeldLine {
        std::array<char, kMaxLength> text;
        std::array<std::uint8_t, kMaxStretches> attr;
        std::array<int, kMaxStretches> stretchEnd; // one past the stretch's last character
        int length = 0;
        int stretches = 0;
        std::uint8_t endAttr = 0;
    };

    int Width() const;
    int Height() const;
    void Replay(const HeldLine& line, bool ended);
    static void Clear(HeldLine& line);
    HeldLine& Current() { return lines_[static_cast<std::size_t>(held_ % kKept)]; }

    TextScreen& screen_;
    std::array<HeldLine, kKept> lines_{};
    long held_ = 0;       // complete lines held back
    bool direct_ = false; // the current line is being written straight to the screen
};

} // namespace qv
