// The file-name field's search: DOS-style wildcards on the typed text.
#include "results/file_match.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Text without a dot gets "*.*" added, text with a dot just "*". That is why "LOTTO." finds one
// exact name with any extension, while "L" finds all names that start with it.
TEST(FileMatch, SearchPatternOfTheTypedText) {
    EXPECT_EQ(SearchPattern("L"), "L*.*");
    EXPECT_EQ(SearchPattern("LOTTO."), "LOTTO.*");
    EXPECT_EQ(SearchPattern("LOTTO.T"), "LOTTO.T*");
    EXPECT_EQ(SearchPattern(""), "*.*");
}

// The parts before and after the dot are matched separately. ".*" also accepts a name without a
// dot, and a "?" at the end of a part may stand for no character, so "X" matches "X?.*". ".hidden"
// has an empty first part.
TEST(FileMatch, DosWildcards) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"LOTTO649.TXT", "L*.*", true},
        {"lotto649.txt", "L*.*", true}, // case does not matter
        {"LOTTO", "L*.*", true},
        {"DAILY3.TXT", "L*.*", false},
        {"LOTTO.TXT", "LOTTO.*", true},
        {"LOTTO", "LOTTO.*", true},
        {"LOTTO649.TXT", "LOTTO.*", false},
        {"LOTTO.TXT", "LOTTO.T*", true},
        {"LOTTO.DAT", "LOTTO.T*", false},
        {"A.B", "?.*", true},
        {"AB.C", "?.*", false},
        {"X", "X?.*", true},
        {".hidden", "*.*", true},
        {".hidden", "H*.*", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(FileMatch, AtMostTwelveInTheOrderGiven) {
    std::vector<std::string> entries;
    for (int k = 10; k < 30; ++k) entries.push_back("T" + std::to_string(k) + ".TXT");
    // The stranger goes in after T12. It must neither appear nor use up one of the twelve places,
    // so the last name found is T21.
    entries.insert(entries.begin() + 3, "OTHER.TXT");
    const std::vector<std::string> found = MatchingFiles(entries, "T");
    ASSERT_EQ(found.size(), 12u);
    EXPECT_EQ(found.front(), "T10.TXT");
    EXPECT_EQ(found.back(), "T21.TXT");
    EXPECT_TRUE(MatchingFiles(entries, "Q").empty());
}

} // namespace
} // namespace qv
