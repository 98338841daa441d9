#pragma once
// The temporary files of a change: made exclusively beside the file they replace, and the ones an
// interrupted save left behind removed at the next start.
#include <functional>
#include <string>

namespace qv {

// The temporary files an interrupted save left in `folder`: only names of the program's own
// pattern (".<name>.qvtmp-" and 8 letters or digits), only regular files with a single link,
// owned by this user and not held open by a save in progress. Returns how many were removed.
int RemoveInterruptedSaves(const std::string& folder = ".");

// The temporary-file step of a change, open for the tests: creates a new file in `folder` for a
// change of the file `base`, named by the pattern above with a suffix from `suffix`, exclusively
// and never through an existing name or link (a name taken is skipped for the next suffix).
// Returns the descriptor and sets `path`; -1 with errno set when no file could be created.
int CreateTempFile(const std::string& folder, const std::string& base, int mode, std::string& path,
                   const std::function<std::string()>& suffix);
// An unpredictable suffix of 8 letters and digits.
std::string RandomTempSuffix();

} // namespace qv
