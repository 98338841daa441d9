#pragma once
// The rows of an import, in blocks of a fixed number of rows of which only a budget stays in
// memory: the others go to a spill (RowSpill) and come back when a row of theirs is wanted, the
// least recently used block leaving in its place (written back only when it was changed). It
// offers what the stages use of a container: growth at the back, dropping at the front, random
// access and random-access iterators, so the standard sort, reverse and searches work on it.
//
// A reference to a row stays valid while at most two other blocks are reached after it (at
// least three blocks are always resident), and until the next push_back.
#include "results/import_rows.h"
#include "results/row_spill.h"

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv {

class RowStore {
public:
    template <bool Constant> class Iterator;
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    using value_type = ImportRow;

    explicit RowStore(RowPaging paging = {});
    ~RowStore();
    RowStore(RowStore&&) noexcept;
    RowStore& operator=(RowStore&&) noexcept;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    std::size_t size() const { return end_ - start_; }
    bool empty() const { return end_ == start_; }
    // Any row reached through a non-const store counts as changed.
    ImportRow& operator[](std::size_t i) { return Row(Place(i), true); }
    const ImportRow& operator[](std::size_t i) const {
        return const_cast<RowStore*>(this)->Row(Place(i), false);
    }
    ImportRow& front() { return (*this)[0]; }
    const ImportRow& front() const { return (*this)[0]; }
    ImportRow& back() { return (*this)[size() - 1]; }
    const ImportRow& back() const { return (*this)[size() - 1]; }

    void push_back(const ImportRow& row);
    // Leaves out the first `count` rows; the blocks they filled are let go.
    void pop_front(std::size_t count = 1);
    // Leaves out the row at `at`, the rows after it moving up; the iterator then names the next.
    iterator erase(iterator at);
    // Keeps the first `count` rows (never more than there are).
    void resize(std::size_t count);

    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

    // How many blocks have gone to the spill and come back from it, for the tests.
    std::size_t blocksWritten() const { return written_; }
    std::size_t blocksRead() const { return read_; }

private:
    struct Slot {
        std::vector<ImportRow> rows;
        std::size_t block = kNoBlock;
        bool dirty = false;
        std::uint64_t used = 0; // when it was last reached, for the choice of the block to evict
    };
    static constexpr std::size_t kNoBlock = static_cast<std::size_t>(-1);
    static constexpr int kNoSlot = -1;

    // Row `i` counted from the first row ever pushed; checked builds refuse a row beyond the end.
    std::size_t Place(std::size_t i) const {
#ifdef QV_CHECKED
        if (i >= size())
            throw std::out_of_range("row " + std::to_string(i) + " of " + std::to_string(size()));
#endif
        return start_ + i;
    }
    ImportRow& Row(std::size_t place, bool changing) {
        const std::size_t block = place >> shift_;
        // While no block has left memory every block is in its slot, and a row is found as in
        // a deque (the blocks are all new, so nothing need be marked as changed).
        if (!spill_) return direct_[block][place & mask_];
        if (block != recent_[0].block) {
            if (block == recent_[1].block)
                Return();
            else
                Reach(block);
        }
        if (changing) slots_[static_cast<std::size_t>(recent_[0].slot)].dirty = true;
        return recent_[0].rows[place & mask_];
    }
    // Back to the block reached before the last one.
    void Return() {
        std::swap(recent_[0], recent_[1]);
        slots_[static_cast<std::size_t>(recent_[0].slot)].used = ++clock_;
    }
    void Reach(std::size_t block);
    int SlotFor(std::size_t block);
    void Evict(Slot& slot);
    void Release(std::size_t block);
    void Forget();
    bool Paged() const;

    RowPaging paging_;
    std::unique_ptr<RowSpill> spill_;
    std::size_t shift_ = 0, mask_ = 0;
    std::size_t start_ = 0, end_ = 0; // the live rows, counted from the first row ever pushed
    std::vector<int> where_;          // the slot of each block, or kNoSlot
    std::vector<ImportRow*> direct_;  // the rows of each block in memory, or null
    std::vector<bool> spilled_;       // each block's copy in the spill is its latest
    std::vector<Slot> slots_;
    std::vector<int> free_; // slots whose block was let go
    std::uint64_t clock_ = 0;
    std::uint64_t generation_ = 1; // counts the changes that may move or drop a block's rows
    // The two blocks reached last, the latest first, found without a search: a sort or a
    // reversal moves between two blocks at a time.
    struct Recent {
        std::size_t block = kNoBlock;
        int slot = kNoSlot;
        ImportRow* rows = nullptr;
    };
    Recent recent_[2];
    void Unreach(std::size_t block);
    std::size_t written_ = 0, read_ = 0;
};

template <bool Constant> class RowStore::Iterator {
    using Store = std::conditional_t<Constant, const RowStore, RowStore>;

public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = ImportRow;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Constant, const ImportRow*, ImportRow*>;
    using reference = std::conditional_t<Constant, const ImportRow&, ImportRow&>;

    Iterator() = default;
    Iterator(Store* store, std::size_t index) : store_(store), index_(index) { Refill(); }
    operator Iterator<true>() const { return {store_, index_}; }

    std::size_t index() const { return index_; }
    reference operator*() const {
        const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(index_) - first_;
        if (offset >= 0 && offset < span_ && Current()) return rows_[offset];
        return (*store_)[index_];
    }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }

    Iterator& operator++() { return *this += 1; }
    Iterator& operator--() { return *this -= 1; }
    Iterator operator++(int) {
        Iterator was = *this;
        ++*this;
        return was;
    }
    Iterator operator--(int) {
        Iterator was = *this;
        --*this;
        return was;
    }
    Iterator& operator+=(difference_type n) {
        index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
        const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(index_) - first_;
        if (offset < 0 || offset >= span_ || !Current()) Refill();
        return *this;
    }
    Iterator& operator-=(difference_type n) { return *this += -n; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
        return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index_ <=> b.index_; }

private:
    // While no block has left memory (nothing can leave then but by a change of the store, which
    // the generation counts), the block of the row the iterator names is kept in it, so that its
    // rows are found at once, also by the copies the standard algorithms make of it.
    // Like a deque's, an iterator is invalidated by a change of the store's size; checked builds
    // find a stale one out and go through the store.
    bool Current() const {
#ifdef QV_CHECKED
        return generation_ == store_->generation_;
#else
        return true;
#endif
    }
    void Refill() {
        span_ = 0;
        if (!store_ || store_->spill_ || index_ >= store_->size()) return;
        reference row = (*store_)[index_];
        const std::size_t offset = (store_->start_ + index_) & store_->mask_;
        rows_ = &row - offset;
        first_ = static_cast<std::ptrdiff_t>(index_) - static_cast<std::ptrdiff_t>(offset);
        span_ = static_cast<std::ptrdiff_t>(
            std::min(store_->paging_.rowsPerBlock, store_->size() - index_ + offset));
        generation_ = store_->generation_;
    }

    Store* store_ = nullptr;
    std::size_t index_ = 0;
    pointer rows_ = nullptr;
    std::ptrdiff_t first_ = 0, span_ = 0; // the rows of `rows_`, by index
    std::uint64_t generation_ = 0;
};

inline RowStore::iterator RowStore::begin() { return {this, 0}; }
inline RowStore::iterator RowStore::end() { return {this, size()}; }
inline RowStore::const_iterator RowStore::begin() const { return {this, 0}; }
inline RowStore::const_iterator RowStore::end() const { return {this, size()}; }

// The rows of an import as the stages hold them.
using ImportRows = RowStore;

} // namespace qv
