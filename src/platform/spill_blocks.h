#pragma once
// A spill of numbered byte blocks of one fixed size: where a job puts what it does not keep in
// memory. The platform gives one over an unlinked temporary file (spill_file.h); tests give one
// in memory.
#include <cstddef>
#include <span>

namespace qv {

// Block `index` starts at byte index * size, every block of the same size. A failure throws
// IoFailure.
class BlockSpill {
public:
    virtual ~BlockSpill() = default;
    virtual void writeBlock(std::size_t index, std::span<const std::byte> bytes) = 0;
    // Only a block written before is read back.
    virtual void readBlock(std::size_t index, std::span<std::byte> bytes) = 0;
};

} // namespace qv
