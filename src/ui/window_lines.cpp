#include "ui/window_lines.h"

namespace qv {

int WindowLines::Width() const {
    const Rect w = screen_.currentWindow();
    return w.right - w.left + 1;
}

int WindowLines::Height() const {
    const Rect w = screen_.currentWindow();
    return w.bottom - w.top + 1;
}

void WindowLines::Write(std::string_view text) {
    if (direct_) {
        screen_.write(text);
        return;
    }
    HeldLine& line = Current();
    const int n = static_cast<int>(text.size());
    const std::uint8_t attr = screen_.attribute();
    const bool newStretch =
        line.stretches == 0 || line.attr[static_cast<std::size_t>(line.stretches - 1)] != attr;
    if (Column() + n > Width() || line.length + n > kMaxLength ||
        (newStretch && line.stretches == kMaxStretches)) {
        // Text that reaches the window's last column wraps: such a line is written as it comes.
        Flush();
        direct_ = true;
        screen_.write(text);
        return;
    }
    text.copy(line.text.data() + line.length, text.size());
    line.length += n;
    if (newStretch) line.attr[static_cast<std::size_t>(line.stretches++)] = attr;
    line.stretchEnd[static_cast<std::size_t>(line.stretches - 1)] = line.length;
}

void WindowLines::EndLine() {
    if (direct_) {
        screen_.writeLine();
        direct_ = false;
        return;
    }
    Current().endAttr = screen_.attribute();
    ++held_;
    Clear(Current());
}

int WindowLines::Column() const {
    if (direct_) return screen_.whereX();
    // After a held line the cursor stands at the start of a row.
    const int from = held_ > 0 ? 1 : screen_.whereX();
    return from + lines_[static_cast<std::size_t>(held_ % kKept)].length;
}

void WindowLines::Flush() {
    const int height = Height();
    const std::uint8_t attr = screen_.attribute();
    long from = 0;
    // From row r the first height - r line ends move the cursor down, every later one scrolls.
    // Once the lines scroll the window a full height, only the last `height` of them are left
    // to see, the first of those only by the colour of the row its line end brought in. They
    // are written from the bottom row, where each of them scrolls.
    if (held_ >= 2L * height - screen_.whereY()) {
        from = held_ - height;
        screen_.gotoXY(1, height);
    }
    for (long i = from; i < held_; ++i) Replay(lines_[static_cast<std::size_t>(i % kKept)], true);
    Replay(Current(), false);
    held_ = 0;
    Clear(lines_[0]);
    screen_.setAttribute(attr);
}

void WindowLines::Clear(HeldLine& line) {
    line.length = 0;
    line.stretches = 0;
}

void WindowLines::Replay(const HeldLine& line, bool ended) {
    int from = 0;
    for (int k = 0; k < line.stretches; ++k) {
        const int to = line.stretchEnd[static_cast<std::size_t>(k)];
        screen_.setAttribute(line.attr[static_cast<std::size_t>(k)]);
        screen_.write(std::string_view(line.text.data() + from, static_cast<std::size_t>(to - from)));
        from = to;
    }
    if (ended) {
        screen_.setAttribute(line.endAttr);
        screen_.writeLine();
    }
}

} // namespace qv
