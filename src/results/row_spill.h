#pragma once
// Where an import puts the rows it does not keep in memory: a spill of numbered byte blocks of
// one fixed size, made by the caller (the commands give an unlinked temporary file), and how
// many rows stay resident. The domain never opens a file itself.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>

namespace qv {

// Block `index` starts at byte index * size, every block of the same size. A failure throws
// (the platform's IoFailure): the import then ends without writing anything.
class RowSpill {
public:
    virtual ~RowSpill() = default;
    virtual void writeBlock(std::size_t index, std::span<const std::byte> bytes) = 0;
    // Only a block written before is read back.
    virtual void readBlock(std::size_t index, std::span<std::byte> bytes) = 0;
};

struct RowPaging {
    // Called the first time rows must leave memory; empty: every row stays in memory.
    std::function<std::unique_ptr<RowSpill>()> makeSpill;
    std::size_t rowsPerBlock = 16384; // a power of two
    // 64 blocks of 16,384 rows of 32 bytes: 32 MB, a million rows held without paging.
    std::size_t residentBlocks = 64;
};

} // namespace qv
