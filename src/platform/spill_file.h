#pragma once
// A spill of blocks in a scratch file no name reaches: made unlinked in a folder ($TMPDIR or /tmp
// unless told), read and written at offsets, and gone when it is closed or the program ends,
// however it ends.
#include "platform/fd.h"
#include "platform/spill_blocks.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace qv {

class SpillFile : public BlockSpill {
public:
    // Made in `folder` (empty: ScratchFolder()) without a name (O_TMPFILE), or, where the file
    // system cannot, under a fresh name removed at once; `unnamedFirst` false goes straight to
    // the second way. Throws IoFailure.
    explicit SpillFile(const std::string& folder = {}, bool unnamedFirst = true);

    // Every byte written, or IoFailure (a full disk is failure::DiskWrite).
    void writeBlock(std::size_t index, std::span<const std::byte> bytes) override;
    // Every byte read; a read beyond what was written is failure::DiskRead.
    void readBlock(std::size_t index, std::span<std::byte> bytes) override;

private:
    void WriteAt(std::uint64_t offset, std::span<const std::byte> bytes);
    void ReadAt(std::uint64_t offset, std::span<std::byte> bytes);

    UniqueFd fd_;
};

// $TMPDIR when it is set and not empty, else /tmp.
std::string ScratchFolder();

} // namespace qv
