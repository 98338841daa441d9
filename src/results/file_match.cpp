/*
 * Lists the directory entries that fit a partly typed file name. MatchingFiles turns the typed
 * text into a pattern once and tests the entries against it in their given order until the limit
 * is reached.
 */
#include "results/file_match.h"

#include <cctype>

namespace qv {

namespace {

struct NameParts {
    std::string_view base, extension;
};

NameParts Split(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // A name without a dot has an empty extension, which "*" accepts, so "res*.*" also finds
    // "RESULTS".
    if (dot == std::string_view::npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

bool SameLetter(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

bool MatchesPart(std::string_view part, std::string_view pattern) {
    std::size_t i = 0;
    for (char p : pattern) {
        // Whatever the pattern has after the "*" in this part is not looked at.
        if (p == '*') return true;
        if (p == '?') {
            // At the end of the part "?" matches nothing, so "ab?" accepts both "abc" and "ab".
            if (i < part.size()) ++i;
            continue;
        }
        if (i >= part.size() || !SameLetter(part[i], p)) return false;
        ++i;
    }
    return i == part.size();
}

} // namespace

std::string SearchPattern(std::string_view typed) {
    std::string pattern(typed);
    pattern += typed.find('.') != std::string_view::npos ? "*" : "*.*";
    return pattern;
}

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    const NameParts n = Split(name), p = Split(pattern);
    return MatchesPart(n.base, p.base) && MatchesPart(n.extension, p.extension);
}

std::vector<std::string> MatchingFiles(const std::vector<std::string>& entries, std::string_view typed,
                                       std::size_t limit) {
    const std::string pattern = SearchPattern(typed);
    std::vector<std::string> found;
    for (const std::string& e : entries) {
        if (found.size() >= limit) break;
        if (MatchesFilePattern(e, pattern)) found.push_back(e);
    }
    return found;
}

} // namespace qv
