#pragma once
// Fixed-capacity tables indexed from 1, the way the whole program counts slots, picks and entries.
// In checked builds (sanitizers) an index outside 1..N aborts, so an off-by-one is a test failure
// rather than a silent overwrite.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace qv {

[[noreturn]] inline void IndexFault(long index, std::size_t capacity) {
    std::fprintf(stderr, "index %ld outside 1..%zu\n", index, capacity);
    std::abort();
}

template <typename T, std::size_t N> class OneBased {
public:
    T& operator[](long i) {
        Check(i);
        return items_[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](long i) const {
        Check(i);
        return items_[static_cast<std::size_t>(i - 1)];
    }
    static constexpr std::size_t size() { return N; }
    static constexpr bool Holds(long i) { return i >= 1 && i <= static_cast<long>(N); }
    void Fill(const T& value) { items_.fill(value); }
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }

private:
    static void Check([[maybe_unused]] long i) {
#if defined(QV_CHECKED)
        if (!Holds(i)) IndexFault(i, N);
#endif
    }
    std::array<T, N> items_{};
};

} // namespace qv
