#pragma once
// Files named by a path on the command line, wherever they are (the full-screen program keeps to
// the current directory). Every operation succeeds or throws IoFailure, as the other files do.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace qv {

// The whole content of a regular file; more than `limit` bytes is a failure (failure::TooLarge),
// so a huge or endless input cannot exhaust the machine.
std::string ReadPathFile(const std::string& path, std::size_t limit);

// The same for a file operand of a command: "-" is the stream `in` (standard input), read within
// the same limit as it arrives; any other text is a path. A failed stream is failure::DiskRead;
// a read that a stop signal cut short throws StopRequested (interrupt_watch.h).
std::string ReadPathOrInput(const std::string& path, std::istream& in, std::size_t limit);

// Puts /dev/null, opened for reading only, on each of the standard streams (0, 1, 2) that is
// closed: a file the command opens then never takes a standard stream's place, and a write to a
// closed standard output still fails.
void KeepStandardStreamsOpen();

// How a file operand is named in a message: "standard input" for "-", else the path.
std::string OperandName(const std::string& path);

// Some entry of that name exists (a file, a folder, a link, anything).
bool PathExists(const std::string& path);

// Replaces or creates the file atomically, as the program's own files are changed
// (ReplaceFileAtPath): the data goes to a new file beside the target (symbolic links followed),
// created exclusively under an unpredictable name, flushed, and renamed over the target, which
// keeps its owner, group and permissions; a file with other hard links is updated in place so
// every name sees the change. A failure or a kill leaves the old content or the new one, whole.
// Only a regular file is replaced; one without write permission counts as write-protected (150),
// whoever runs the program.
void WritePathAtomically(const std::string& path, std::string_view data);

} // namespace qv
