// Method names: the family range, the strict reading of the commands and the lenient one of the
// screens' method fields.
#include "analysis/method_text.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qv {
namespace {

TEST(MethodName, FamilyLettersRunFromAToI) {
    std::string families;
    for (char c = 'A' - 1; c <= 'Z'; ++c)
        if (IsFamilyLetter(c)) families += c;
    EXPECT_EQ(families, "ABCDEFGHI");
    EXPECT_FALSE(IsFamilyLetter('a')) << "the letter test takes upper case; the readers fold case first";
}

TEST(MethodName, StrictReadingOfACommand) {
    struct Case {
        const char* text;
        std::optional<MethodId> expected;
    } cases[] = {
        {"A12", MethodId{'A', 12}}, {"d6", MethodId{'D', 6}}, {"I99", MethodId{'I', 99}},
        {"G07", MethodId{'G', 7}},  {"B1", MethodId{'B', 1}}, {"A0", std::nullopt}, // no depth 0
        {"A00", std::nullopt},                                                      //
        {"J5", std::nullopt},                                                       // past the last family
        {"@5", std::nullopt},                                                       //
        {"A", std::nullopt},                                                        // no depth
        {"A100", std::nullopt},                                                     // three digits
        {"A1x", std::nullopt},                                                      //
        {"A-1", std::nullopt},                                                      //
        {"A+1", std::nullopt},                                                      //
        {"A 5", std::nullopt},                                                      //
        {"", std::nullopt},
    };
    test::ForEachCase(cases, [](const Case& c) {
        const std::optional<MethodId> read = ParseMethodName(c.text);
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(*read, *c.expected) << c.text;
        }
    });
}

TEST(MethodName, LenientReadingOfAField) {
    struct Case {
        const char* text;
        MethodId expected;
    } cases[] = {
        {"A12", {'A', 12}},
        {"J5", {'J', 5}},    // a letter past the families names a method that yields nothing
        {"A0", {'A', 0}},    //
        {"A012", {'A', 12}}, // leading zeros of any length
        {"A100", {'A', 0}},  // a depth past 99
        {"A1x", {'A', 0}},   // not all digits
        {"000", {}},         // an empty field: below "A"
        {"A", {}},           // too short
        {"a5", {'a', 5}},    // the field is typed in upper case; the reader does not fold it
    };
    test::ForEachCase(cases, [](const Case& c) { EXPECT_EQ(MethodFromText(c.text), c.expected) << c.text; });
}

} // namespace
} // namespace qv
