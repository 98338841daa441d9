#pragma once
// Which methods hit which drawing, and the rated methods, as the analysis run leaves them.
#include "platform/one_based.h"

#include <cstdint>

namespace qv {

struct HitEntry {
    char letter = 0; // 0 marks a free slot
    std::uint8_t depth = 0;
    std::uint8_t hits = 0;
};

// Per drawing 1..200, up to 101 entries in the order found; a filled slot 101 means "more".
struct HitTable {
    static constexpr int kDrawings = 200;
    static constexpr int kEntries = 101;
    OneBased<OneBased<HitEntry, kEntries>, kDrawings> drawings;
    void Clear() { drawings.Fill(OneBased<HitEntry, kEntries>{}); }
};

struct RatingEntry {
    char letter = 0;
    std::uint8_t depth = 0;
    std::uint16_t rating = 0; // tenths of a percent
};

struct RatingList {
    static constexpr int kCapacity = 3000;
    OneBased<RatingEntry, kCapacity> entries;
    int ratingCount = 0;
    void Clear() {
        entries.Fill(RatingEntry{});
        ratingCount = 0;
    }
};

} // namespace qv
