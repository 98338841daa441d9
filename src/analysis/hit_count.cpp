#include "analysis/hit_count.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qv {
namespace {

int Wanted(int numbersPerMethod) { return std::clamp(numbersPerMethod, 0, MethodOutput::kEntries); }
int Picks(const DrawTable& draws) { return std::clamp(draws.picksPerDraw, 0, DrawTable::kPicks); }

// This runs after every method run of the analysis. The wanted entries go into a block of fixed
// size, -1 past them, so that looking for a drawn number is one pass over the whole block, which
// the compiler turns into a few vector compares.
template <int kBlock>
int CountInBlock(const DrawTable& draws, int wanted, int target, const MethodOutput& output) {
    static_assert(kBlock <= MethodOutput::kEntries);
    const std::int16_t* entries = output.entries.data(); // entry j + 1 is entries[j]
    std::int16_t block[kBlock];
    std::memcpy(block, entries, sizeof block);
    for (int j = wanted; j < kBlock; ++j) block[j] = -1;
    const int picks = Picks(draws);
    int hits = 0;
    for (int p = 1; p <= picks; ++p) {
        const auto n = static_cast<std::int16_t>(draws.number(p, target));
        std::int16_t named = 0;
        for (int j = 0; j < kBlock; ++j) named |= static_cast<std::int16_t>(block[j] == n);
        // 0 is no number, neither as an entry nor as a drawn number.
        hits += named != 0 && n >= 1 ? 1 : 0;
    }
    return hits;
}

} // namespace

int CountHits(const DrawTable& draws, int numbersPerMethod, int start, int depth, MethodOutput& output) {
    RemoveRepeats(numbersPerMethod, output);
    return CountNamed(draws, numbersPerMethod, start, depth, output);
}

int CountNamed(const DrawTable& draws, int numbersPerMethod, int start, int depth,
               const MethodOutput& output) {
    // The smallest block that holds the wanted entries: most runs want far fewer than 40.
    const int wanted = Wanted(numbersPerMethod), target = start + depth;
    if (wanted <= 8) return CountInBlock<8>(draws, wanted, target, output);
    if (wanted <= 16) return CountInBlock<16>(draws, wanted, target, output);
    if (wanted <= 24) return CountInBlock<24>(draws, wanted, target, output);
    if (wanted <= 32) return CountInBlock<32>(draws, wanted, target, output);
    return CountInBlock<MethodOutput::kEntries>(draws, wanted, target, output);
}

void RemoveRepeats(int numbersPerMethod, MethodOutput& output) {
    // The values seen so far as bits of four words kept in registers (a word in memory would make
    // every entry wait for the store of the one before). Values past 255 cannot be drawn but are
    // shown, so their repeats go as well, the slow way; 0 and below are no number and stay.
    std::uint64_t w0 = 0, w1 = 0, w2 = 0, w3 = 0;
    const int wanted = Wanted(numbersPerMethod);
    // Walking from the last entry back, an entry whose value a later one holds is a repeat.
    for (int j = wanted; j >= 1; --j) {
        const int v = output.entries[j];
        if (v < 1) continue;
        bool repeat;
        if (v <= 255) {
            const std::uint64_t bit = std::uint64_t{1} << (v & 63);
            const int word = v >> 6;
            const std::uint64_t seen = word == 0 ? w0 : word == 1 ? w1 : word == 2 ? w2 : w3;
            repeat = (seen & bit) != 0;
            w0 |= word == 0 ? bit : 0;
            w1 |= word == 1 ? bit : 0;
            w2 |= word == 2 ? bit : 0;
            w3 |= word == 3 ? bit : 0;
        } else {
            repeat = false;
            for (int k = j + 1; k <= wanted; ++k) repeat = repeat || output.entries[k] == v;
        }
        // Stored either way: whether an entry repeats is as good as random.
        output.entries[j] = repeat ? std::int16_t{0} : output.entries[j];
    }
}

int CountPositionalHits(const DrawTable& draws, int numbersPerMethod, int start, int depth,
                        const MethodOutput& output) {
    const int N = Wanted(numbersPerMethod), P = Picks(draws), target = start + depth;
    int best = 0;
    for (int k = 0; k <= N - P; ++k) {
        int c = 0;
        for (int p = 1; p <= P; ++p) c += output.entries[p + k] == draws.number(p, target) ? 1 : 0;
        best = std::max(best, c);
    }
    return best;
}

} // namespace qv
