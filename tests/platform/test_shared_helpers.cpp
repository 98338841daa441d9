// The small shared helpers of the platform layer: text, whole-number parsing, the parallel loop and
// reading a file operand or standard input within a limit.
#include "platform/failure.h"
#include "platform/parallel_for.h"
#include "platform/path_files.h"
#include "platform/text.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

namespace qv {
namespace {

// The accented letter is two UTF-8 bytes and must come back untouched: lowering byte by byte under
// a Latin-1 rule would turn C3 into E3 and break the character.
TEST(TextHelpers, TrimAndCase) {
    EXPECT_EQ(Trim("  A12 \t\r\n"), "A12");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(Lower("NeXt caf\xc3\xa9"), "next caf\xc3\xa9");
    EXPECT_EQ(Upper("a5"), "A5");
}

TEST(TextHelpers, ParseWholeTakesOnlyAWholeNumberInRange) {
    struct Case {
        const char* text;
        bool ok;
        long value;
    };
    const Case cases[] = {
        {"42", true, 42}, {"-5", true, -5}, {"+5", false, 0}, {" 5", false, 0},
        {"5x", false, 0}, {"", false, 0},   {"0", true, 0},   {"99999999999999999999", false, 0}};
    test::ForEachCase(cases, [](const Case& c) {
        long value = 0;
        EXPECT_EQ(ParseWhole(c.text, value), c.ok);
        // The value counts only after a success, so the zeros beside the refused texts are just
        // fillers.
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    });
    // Starting at 7 shows that a refused text leaves the caller's value alone. A minus sign must
    // not wrap round to a huge unsigned number, and 2^64 - 1 is the last value that fits.
    std::uint64_t seed = 7;
    EXPECT_FALSE(ParseWhole("-1", seed));
    EXPECT_EQ(seed, 7u);
    EXPECT_TRUE(ParseWhole("18446744073709551615", seed));
    EXPECT_FALSE(ParseWhole("18446744073709551616", seed));
}

TEST(ParallelFor, RunsEveryIndexOnceAndRethrowsTheFirstFailure) {
    // The counters are atomic because several workers may add at once; a skipped index would leave
    // 0, a repeated one 2.
    std::vector<std::atomic<int>> runs(1000);
    ParallelFor(1000, 4, nullptr, [&](int i) { ++runs[static_cast<std::size_t>(i)]; });
    for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
    EXPECT_THROW(ParallelFor(100, 3, nullptr,
                             [](int i) {
                                 if (i == 50) throw std::runtime_error("fault");
                             }),
                 std::runtime_error);
    // With the flag already set before the call, not even index 0 may run.
    const std::atomic<bool> stop{true};
    int ran = 0;
    ParallelFor(10, 1, &stop, [&](int) { ++ran; });
    EXPECT_EQ(ran, 0);
}

TEST(ReadPathOrInput, StandardInputIsReadWithinTheLimit) {
    std::istringstream small("1 2 3\n");
    EXPECT_EQ(ReadPathOrInput("-", small, 100), "1 2 3\n");
    // 200 KiB against a limit of 100 KiB must raise the failure, not return a shortened text.
    std::istringstream big(std::string(200 * 1024, 'x'));
    try {
        ReadPathOrInput("-", big, 100 * 1024);
        FAIL() << "no failure";
    } catch (const IoFailure& f) {
        EXPECT_EQ(f.code, failure::TooLarge);
    }
    EXPECT_EQ(OperandName("-"), "standard input");
    EXPECT_EQ(OperandName("a.txt"), "a.txt");
}

} // namespace
} // namespace qv
