/*
 * Shrinks a view of the data by each write's count until nothing remains.
 */
#include "platform/fd_write.h"

#include <cerrno>
#include <unistd.h>

namespace qv {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // If 4 of 10 bytes went out, 6 remain.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace qv
