#include "results/row_store.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace qv {

namespace {

// Enough for the two rows a swap or a comparison holds, and one more.
constexpr std::size_t kFewestResident = 3;

} // namespace

RowStore::RowStore(RowPaging paging) : paging_(std::move(paging)) {
    if (!std::has_single_bit(paging_.rowsPerBlock))
        throw std::invalid_argument("rows per block must be a power of two");
    paging_.residentBlocks = std::max(paging_.residentBlocks, kFewestResident);
    shift_ = static_cast<std::size_t>(std::countr_zero(paging_.rowsPerBlock));
    mask_ = paging_.rowsPerBlock - 1;
}

RowStore::~RowStore() = default;
RowStore::RowStore(RowStore&&) noexcept = default;
RowStore& RowStore::operator=(RowStore&&) noexcept = default;

bool RowStore::Paged() const { return spill_ || paging_.makeSpill; }

void RowStore::push_back(const ImportRow& row) {
    ++generation_;
    const std::size_t block = end_ >> shift_;
    if (block == where_.size()) {
        where_.push_back(kNoSlot);
        direct_.push_back(nullptr);
        spilled_.push_back(false);
        slots_[static_cast<std::size_t>(SlotFor(block))].rows.clear();
    }
    Reach(block);
    Slot& slot = slots_[static_cast<std::size_t>(recent_[0].slot)];
    const std::size_t offset = end_ & mask_;
    if (slot.rows.size() <= offset) slot.rows.resize(offset + 1);
    slot.rows[offset] = row;
    slot.dirty = true;
    recent_[0].rows = slot.rows.data();
    ++end_;
}

void RowStore::pop_front(std::size_t count) {
    ++generation_;
    const std::size_t firstBlock = start_ >> shift_;
    start_ += std::min(count, size());
    const std::size_t blocks = empty() ? where_.size() : start_ >> shift_;
    for (std::size_t block = firstBlock; block < blocks; ++block) Release(block);
    if (empty()) Forget();
}

RowStore::iterator RowStore::erase(iterator at) {
    const std::size_t i = at.index();
    for (std::size_t k = i; k + 1 < size(); ++k) (*this)[k] = std::as_const(*this)[k + 1];
    resize(size() - 1);
    return {this, i};
}

void RowStore::resize(std::size_t count) {
    if (count >= size()) return;
    ++generation_;
    end_ = start_ + count;
    const std::size_t blocks = empty() ? 0 : ((end_ - 1) >> shift_) + 1;
    for (std::size_t block = blocks; block < where_.size(); ++block) Release(block);
    where_.resize(blocks);
    direct_.resize(blocks);
    spilled_.resize(blocks);
    if (empty()) Forget();
}

// No row is left: the next one starts the first block again (the spill's blocks are reused).
void RowStore::Forget() {
    start_ = end_ = 0;
    where_.clear();
    direct_.clear();
    spilled_.clear();
}

// Makes `block` the latest found without a search, bringing it back from the spill when it is out.
void RowStore::Reach(std::size_t block) {
    int slot = where_[block];
    if (slot == kNoSlot) {
        slot = SlotFor(block);
        Slot& s = slots_[static_cast<std::size_t>(slot)];
        s.rows.resize(paging_.rowsPerBlock);
        spill_->readBlock(block, std::as_writable_bytes(std::span(s.rows)));
        ++read_;
    }
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.used = ++clock_;
    if (recent_[0].block != block) recent_[1] = recent_[0];
    recent_[0] = {block, slot, s.rows.data()};
}

// A slot for `block`: a free one, a new one within the budget, or the least recently used one.
int RowStore::SlotFor(std::size_t block) {
    std::size_t chosen = slots_.size();
    if (!free_.empty()) {
        chosen = static_cast<std::size_t>(free_.back());
        free_.pop_back();
    } else if (!Paged() || slots_.size() < paging_.residentBlocks) {
        slots_.emplace_back();
    } else {
        const auto oldest = std::min_element(slots_.begin(), slots_.end(),
                                             [](const Slot& a, const Slot& b) { return a.used < b.used; });
        chosen = static_cast<std::size_t>(oldest - slots_.begin());
        Evict(*oldest);
    }
    ++generation_;
    Slot& s = slots_[chosen];
    s.block = block;
    s.dirty = false;
    // The whole block at once, so that its rows stay where they are while it fills.
    s.rows.reserve(paging_.rowsPerBlock);
    where_[block] = static_cast<int>(chosen);
    direct_[block] = s.rows.data();
    return static_cast<int>(chosen);
}

// A block leaves memory; its rows go to the spill unless the spill holds them already.
void RowStore::Evict(Slot& slot) {
    if (slot.dirty) {
        if (!spill_) spill_ = paging_.makeSpill();
        slot.rows.resize(paging_.rowsPerBlock);
        spill_->writeBlock(slot.block, std::as_bytes(std::span(slot.rows)));
        spilled_[slot.block] = true;
        ++written_;
    }
    where_[slot.block] = kNoSlot;
    direct_[slot.block] = nullptr;
    Unreach(slot.block);
    slot.block = kNoBlock;
}

// A block none of whose rows is live any more: its slot is free, its copy in the spill forgotten.
void RowStore::Release(std::size_t block) {
    const int slot = where_[block];
    if (slot != kNoSlot) {
        slots_[static_cast<std::size_t>(slot)].block = kNoBlock;
        free_.push_back(slot);
    }
    where_[block] = kNoSlot;
    direct_[block] = nullptr;
    spilled_[block] = false;
    Unreach(block);
}

// A block that leaves memory is no longer found without a search.
void RowStore::Unreach(std::size_t block) {
    for (Recent& r : recent_)
        if (r.block == block) r = {};
}

} // namespace qv
