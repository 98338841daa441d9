#include "analysis/ticket_hits.h"

#include <algorithm>

namespace qv {

int Hits(std::span<const int> ticket, std::span<const int> drawn) {
    std::vector<int> left(drawn.begin(), drawn.end()); // the drawn numbers not matched yet
    int hits = 0;
    for (int v : ticket) {
        const auto at = std::find(left.begin(), left.end(), v);
        if (at == left.end()) continue;
        ++hits;
        left.erase(at);
    }
    return hits;
}

NumberSet::NumberSet(std::span<const int> numbers) {
    for (int v : numbers) {
        std::uint64_t& word = v < 64 ? low : high;
        const std::uint64_t bit = std::uint64_t{1} << (v & 63);
        if (word & bit) distinct = false;
        word |= bit;
    }
}

HitCounter::HitCounter(std::span<const std::vector<int>> tickets) : tickets_(tickets) {
    sets_.reserve(tickets.size());
    for (const auto& t : tickets) sets_.emplace_back(t);
}

std::vector<int> HitCounter::On(std::span<const int> drawn) const {
    const NumberSet d(drawn);
    std::vector<int> hits(tickets_.size());
    for (std::size_t t = 0; t < tickets_.size(); ++t) hits[t] = Of(t, d, drawn);
    return hits;
}

} // namespace qv
