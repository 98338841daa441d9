#pragma once
// Directory search with DOS-style wildcards, as the file-name field lists the files that match
// what has been typed so far.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// "t*" when the typed text holds a dot, "t*.*" otherwise.
std::string SearchPattern(std::string_view typed);

// DOS-style: name and pattern are each split at their last dot into a base and an extension,
// matched part by part without regard to case; "*" matches the rest of its part, "?" one
// character or none at the end of the part.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

// The first `limit` entries (in the order given) that match the search pattern of `typed`.
std::vector<std::string> MatchingFiles(const std::vector<std::string>& entries, std::string_view typed,
                                       std::size_t limit = 12);

} // namespace qv
