#pragma once
// The random numbers of the optimiser's threads, private to the optimiser.
#include <array>
#include <bit>
#include <cstdint>

namespace qv::optimiser {

// A xoshiro256** generator seeded through splitmix64. Every move of every thread draws from it,
// so it is chosen for speed: a draw is two multiplies and a few shifts, rotates and XORs on four
// words of state, where std::mt19937_64 keeps 312 words (2.5 KB) and rewrites all of them every
// 312 draws. Below and Unit turn a draw into a range by one multiply and shift or one conversion
// rather than through the standard distributions, whose algorithms each standard library picks
// for itself, so a seed searches the same way whichever library the program is built with.
class Random {
public:
    explicit Random(std::uint64_t seed) {
        for (auto& s : state_) s = SplitMix(seed);
    }
    std::uint64_t Next() {
        const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = std::rotl(state_[3], 45);
        return result;
    }
    // Uniform in 0..bound-1 (to within bound / 2^32).
    std::uint32_t Below(std::uint32_t bound) {
        return static_cast<std::uint32_t>(((Next() >> 32) * bound) >> 32);
    }
    // Uniform in [0, 1), of 53 random bits.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

private:
    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::array<std::uint64_t, 4> state_{};
};

// The least of the values offered, and among equal ones a random one: an offer equal to the least
// so far is taken with chance one in the number of such offers, so each is kept alike.
template <typename T> class LeastOf {
public:
    explicit LeastOf(Random& random) : random_(random) {}
    // Whether this offer is now the one kept.
    bool Offer(T value) {
        if (ties_ == 0 || value < least_) {
            least_ = value;
            ties_ = 1;
            return true;
        }
        return value == least_ && random_.Below(++ties_) == 0;
    }

private:
    Random& random_;
    T least_{};
    std::uint32_t ties_ = 0;
};

} // namespace qv::optimiser
