#pragma once
// Writing to a file descriptor until everything is written.
#include <string_view>

namespace qv {

// Writes all of data, going on after interrupted and partial writes; false when a write fails
// (errno tells why), for example because the reader of a pipe went away.
bool WriteAll(int fd, std::string_view data);

} // namespace qv
