#pragma once
// Owning a file descriptor, and reading one to its end: the one descriptor owner and the one read
// loop of the platform's files, printers and pipes (writing everything is WriteAll in fd_write.h).
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace qv {

// A descriptor closed however the operation that opened it ends; -1 holds none.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Hands the descriptor over without closing it.
    int release();
    // Closes now; false (errno set) when the close reports a failure. The descriptor is gone
    // either way.
    bool close();

private:
    int fd_ = -1;
};

// Reads `fd` from where it stands to its end, one piece after another, going on after
// interrupted reads, until `piece` returns false. A failed read throws IoFailure with the code
// of its errno; a stop asked of a command (StopAsked in interrupt_watch.h) throws StopRequested.
void ReadChunksFrom(int fd, const std::function<bool(std::string_view)>& piece);

// Everything from where `fd` stands to its end; more than `limit` bytes throws IoFailure with
// failure::TooLarge, so an endless input cannot exhaust the machine.
std::string ReadAllFrom(int fd, std::size_t limit = std::numeric_limits<std::size_t>::max());

} // namespace qv
