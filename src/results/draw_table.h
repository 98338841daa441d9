#pragma once
// The drawings of the working file: slot 1 is the first line of the file, slot drawCount the
// latest drawing, slot drawCount + 1 the drawing to predict ("NextTime").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class DrawTable {
public:
    static constexpr int kPicks = 9;
    static constexpr int kSlots = 201;
    static constexpr int kMaxDrawings = 200;
    static constexpr int kDateLength = 8;
    // A number of a drawing is written in at most two digits.
    static constexpr int kLargestNumber = 99;

    int drawCount = 0;     // 0..200
    int picksPerDraw = 0;  // 0..9
    int largestNumber = 0; // numbers run 1..largestNumber
    bool hasRepeats = false;

    static bool Holds(int pick, int slot) {
        return pick >= 1 && pick <= kPicks && slot >= 1 && slot <= kSlots;
    }

    // Any read outside the table's slots reads 0.
    int number(int pick, int slot) const { return Holds(pick, slot) ? numbers_[pick][slot] : 0; }
    void setNumber(int pick, int slot, int value) {
        if (Holds(pick, slot)) numbers_[pick][slot] = static_cast<std::uint8_t>(value);
    }
    // The file held a 0 here (kept as 99 for the methods, written back as 0).
    bool readAsZero(int pick, int slot) const { return Holds(pick, slot) && zero_[pick][slot]; }
    void setReadAsZero(int pick, int slot, bool z) {
        if (Holds(pick, slot)) zero_[pick][slot] = z;
    }

    // The date as the screens show it: at most 8 characters.
    const std::string& date(int slot) const {
        static const std::string none;
        return slot >= 1 && slot <= kSlots ? dates_[slot] : none;
    }
    // The date as the file has it, however long, so that writing the drawing back loses nothing.
    const std::string& fileDate(int slot) const {
        static const std::string none;
        return slot >= 1 && slot <= kSlots ? fileDates_[slot] : none;
    }
    void setDate(int slot, std::string_view text) {
        if (slot < 1 || slot > kSlots) return;
        dates_[slot] = std::string(text.substr(0, kDateLength));
        fileDates_[slot] = std::string(text);
    }

    // Empties slots from..201 (dates, numbers, zero marks).
    void ClearSlotsFrom(int from) {
        for (int s = from < 1 ? 1 : from; s <= kSlots; ++s) {
            dates_[s].clear();
            fileDates_[s].clear();
            for (int p = 1; p <= kPicks; ++p) {
                numbers_[p][s] = 0;
                zero_[p][s] = false;
            }
        }
    }
    // Takes the drawing out of the table: every later drawing moves one slot down.
    void RemoveDrawing(int slot) {
        if (slot < 1 || slot > drawCount) return;
        for (int s = slot; s < drawCount; ++s) {
            dates_[s] = dates_[s + 1];
            fileDates_[s] = fileDates_[s + 1];
            for (int p = 1; p <= kPicks; ++p) {
                numbers_[p][s] = numbers_[p][s + 1];
                zero_[p][s] = zero_[p][s + 1];
            }
        }
        --drawCount;
    }
    void Clear() {
        ClearSlotsFrom(1);
        drawCount = picksPerDraw = largestNumber = 0;
        hasRepeats = false;
    }

private:
    std::array<std::array<std::uint8_t, kSlots + 1>, kPicks + 1> numbers_{};
    std::array<std::array<bool, kSlots + 1>, kPicks + 1> zero_{};
    std::array<std::string, kSlots + 1> dates_{};
    std::array<std::string, kSlots + 1> fileDates_{};
};

} // namespace qv
