#pragma once
// A spill of row blocks held in memory that counts what goes out and comes back, and the paging
// of a tiny budget over it, so that a few rows already page.
#include "results/row_spill.h"

#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace qv::test {

struct SpillCounts {
    std::size_t spills = 0; // spills made
    std::size_t writes = 0;
    std::size_t reads = 0;
};

class MemorySpill : public RowSpill {
public:
    explicit MemorySpill(SpillCounts& counts) : counts_(counts) {}
    void writeBlock(std::size_t index, std::span<const std::byte> bytes) override {
        blocks_[index].assign(bytes.begin(), bytes.end());
        ++counts_.writes;
    }
    void readBlock(std::size_t index, std::span<std::byte> bytes) override {
        const auto it = blocks_.find(index);
        if (it == blocks_.end() || it->second.size() != bytes.size())
            throw std::logic_error("a block read that was never written");
        std::copy(it->second.begin(), it->second.end(), bytes.begin());
        ++counts_.reads;
    }

private:
    SpillCounts& counts_;
    std::map<std::size_t, std::vector<std::byte>> blocks_;
};

// Blocks of `rows` rows, `resident` of them in memory, the others in a MemorySpill.
inline RowPaging TinyPaging(SpillCounts& counts, std::size_t rows = 4, std::size_t resident = 3) {
    RowPaging paging;
    paging.rowsPerBlock = rows;
    paging.residentBlocks = resident;
    paging.makeSpill = [&counts] {
        ++counts.spills;
        return std::make_unique<MemorySpill>(counts);
    };
    return paging;
}

} // namespace qv::test
