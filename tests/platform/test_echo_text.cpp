// Values from outside shown in messages: escaped, and a long one cut with an ellipsis; and the
// watch that turns Ctrl-C or SIGTERM into a stop request.
#include "platform/echo_text.h"
#include "platform/interrupt_watch.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace qv {
namespace {

TEST(EchoValue, CutsLongValuesWholeCharactersAtATime) {
    struct Case {
        std::string name;
        std::string value;
        std::size_t length;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"short", "LOTTO.TXT", 5, "LOTTO..."},
        {"fits", "LOTTO", 5, "LOTTO"},
        {"escapes count as one", "\x1b[2J", 2, "\\x1b[..."},
        {"UTF-8 kept whole", "Z\xc3\xbcrich", 2, "Z\xc3\xbc..."},
        {"default length", std::string(100000, 'x'), kEchoLength, std::string(kEchoLength, 'x') + "..."},
    };
    test::ForEachCase(cases, [](const Case& c) { EXPECT_EQ(EchoValue(c.value, c.length), c.shown); });
}

TEST(InterruptWatch, EitherSignalAsksTheStopAndIsNamed) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const InterruptWatch watch;
        EXPECT_FALSE(watch.flag()->load());
        EXPECT_EQ(watch.caught(), 0);
        std::raise(signal);
        EXPECT_TRUE(watch.flag()->load()) << signal;
        EXPECT_EQ(watch.caught(), signal);
    }
    EXPECT_EQ(StoppedBySignalStatus(SIGINT), 130);
    EXPECT_EQ(StoppedBySignalStatus(SIGTERM), 143);
}

} // namespace
} // namespace qv
