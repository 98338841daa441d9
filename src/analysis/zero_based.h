#pragma once
// The scratch tables of the methods and the run, indexed from 0 (by number or by count). As with
// OneBased, checked builds abort on an index outside the table, so the property tests under the
// sanitizers catch what would otherwise be a silent write into a neighbouring field.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace qv {

[[noreturn]] inline void ZeroBasedIndexFault(long index, std::size_t capacity) {
    std::fprintf(stderr, "index %ld outside 0..%zu\n", index, capacity - 1);
    std::abort();
}

template <typename T, std::size_t N> class ZeroBased {
public:
    T& operator[](long i) {
        Check(i);
        return items_[static_cast<std::size_t>(i)];
    }
    const T& operator[](long i) const {
        Check(i);
        return items_[static_cast<std::size_t>(i)];
    }
    static constexpr std::size_t size() { return N; }
    void Fill(const T& value) { items_.fill(value); }

private:
    static void Check([[maybe_unused]] long i) {
#if defined(QV_CHECKED)
        if (i < 0 || i >= static_cast<long>(N)) ZeroBasedIndexFault(i, N);
#endif
    }
    std::array<T, N> items_;
};

} // namespace qv
