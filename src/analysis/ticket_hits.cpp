/*
 * Counts the numbers that tickets share with a drawing. The counter's constructor builds an index
 * from number to tickets once, and each Count then walks just the holders of the drawn numbers.
 * Tickets the index cannot take, and drawings with a repeated or negative number, go through the
 * pairwise Hits instead, so both routes follow one counting rule.
 */
#include "analysis/ticket_hits.h"

#include <algorithm>

namespace qv {

namespace {

// Numbers the index takes: none negative, none repeated.
bool Indexable(std::span<const int> numbers) {
    for (auto at = numbers.begin(); at != numbers.end(); ++at)
        if (*at < 0 || std::find(numbers.begin(), at, *at) != at) return false;
    return true;
}

} // namespace

std::optional<int> RepeatedNumber(std::span<const int> numbers) {
    for (auto at = numbers.begin(); at != numbers.end(); ++at)
        if (std::find(numbers.begin(), at, *at) != at) return *at;
    return std::nullopt;
}

bool DigitGameNumbers(std::span<const int> numbers) {
    constexpr int kZeroAsTen = 10;
    const auto digit = [](int v) { return v >= 0 && v <= kZeroAsTen; };
    const auto zero = [](int v) { return v == 0 || v == kZeroAsTen; };
    return std::all_of(numbers.begin(), numbers.end(), digit) &&
           std::any_of(numbers.begin(), numbers.end(), zero);
}

int Hits(std::span<const int> ticket, std::span<const int> drawn) {
    std::vector<int> left(drawn.begin(), drawn.end()); // the drawn numbers not matched yet
    int hits = 0;
    for (int v : ticket) {
        const auto at = std::find(left.begin(), left.end(), v);
        if (at == left.end()) continue;
        ++hits;
        // A drawn number is used up by its match: ticket 5, 5 on drawn 5, 7 scores 1, not 2.
        left.erase(at);
    }
    return hits;
}

HitCounter::HitCounter(std::span<const std::vector<int>> tickets) : tickets_(tickets) {
    int largest = -1;
    for (const std::vector<int>& ticket : tickets)
        for (int v : ticket) largest = std::max(largest, v);
    // One place more than the numbers 0..largest, for the end of the last list. With no numbers at
    // all, largest stays -1 and a single 0 remains, which back() and end() - 1 below need.
    starts_.assign(static_cast<std::size_t>(largest) + 2, 0);
    std::vector<bool> indexed(tickets.size());
    for (std::size_t t = 0; t < tickets.size(); ++t) {
        indexed[t] = Indexable(tickets[t]);
        if (!indexed[t]) {
            repeating_.push_back(static_cast<std::uint32_t>(t));
            continue;
        }
        // Counted one place up, so that the running sum turns starts_[v] into the start of v's
        // list. Tickets {1,2} and {2,3} give starts 0, 0, 1, 3, 4 and holders 0, 0, 1, 1.
        for (int v : tickets[t]) ++starts_[static_cast<std::size_t>(v) + 1];
    }
    for (std::size_t v = 1; v < starts_.size(); ++v) starts_[v] += starts_[v - 1];
    holders_.resize(starts_.back());
    std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
    for (std::size_t t = 0; t < tickets.size(); ++t)
        if (indexed[t])
            for (int v : tickets[t])
                holders_[next[static_cast<std::size_t>(v)]++] = static_cast<std::uint32_t>(t);
}

void HitCounter::Count(std::span<const int> drawn, std::vector<int>& hits) const {
    hits.assign(tickets_.size(), 0);
    // The index would credit a number drawn twice two times to a ticket holding it once, and a
    // negative number has no place in it.
    if (!Indexable(drawn)) {
        for (std::size_t t = 0; t < tickets_.size(); ++t) hits[t] = Hits(tickets_[t], drawn);
        return;
    }
    const std::size_t numbers = starts_.size() - 1;
    for (int v : drawn) {
        if (static_cast<std::size_t>(v) >= numbers) continue; // on no ticket
        const std::size_t end = starts_[static_cast<std::size_t>(v) + 1];
        for (std::size_t i = starts_[static_cast<std::size_t>(v)]; i < end; ++i) ++hits[holders_[i]];
    }
    // These tickets are absent from holders_, so their hits are still 0 here.
    for (std::uint32_t t : repeating_) hits[t] = Hits(tickets_[t], drawn);
}

std::vector<int> HitCounter::On(std::span<const int> drawn) const {
    std::vector<int> hits;
    Count(drawn, hits);
    return hits;
}

} // namespace qv
