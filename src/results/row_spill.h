#pragma once
// Where an import puts the rows it does not keep in memory: a spill of numbered blocks made by
// the caller (the commands give an unlinked temporary file), and how many rows stay resident.
// The domain never opens a file itself.
#include "platform/spill_blocks.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace qv {

// A failure of the spill throws (IoFailure): the import then ends without writing anything.
using RowSpill = BlockSpill;

struct RowPaging {
    // Called the first time rows must leave memory; empty: every row stays in memory.
    std::function<std::unique_ptr<RowSpill>()> makeSpill;
    std::size_t rowsPerBlock = 16384; // a power of two
    // 64 blocks of 16,384 rows of 32 bytes: 32 MB, a million rows held without paging.
    std::size_t residentBlocks = 64;
};

} // namespace qv
