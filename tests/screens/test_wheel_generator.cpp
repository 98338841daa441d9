/*
 * Runs GenerateWheel against a fake screen, keyboard, clock, speaker and directory and checks what
 * it leaves behind: the text of wheel.lot, the tickets window and the state in App. Each test
 * builds a Harness, calls startLikeProgram, fills the list and parameters with SetNumbers and only
 * then generates. Two table-driven tests cover accepted and refused parameters with one body each.
 * The others take one effect apiece: closing gaps in the list, drawing, scrolling, interruption by
 * a key and replacement of an older wheel.
 */
#include "wheeling/screens/wheel_generator.h"

#include "support/screens/fakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

using test::Harness;
using test::Tone;

// Slot k (1-based) of the list; 0 leaves it empty.
void SetNumbers(App& app, const std::vector<int>& slots, int p, int g) {
    // Clearing first empties the slots past the given ones: {5, 6, 5, 7, 8} leaves slots 6 to 18
    // at 0, whatever they held before.
    app.wheel.wheelNumbers.Fill(0);
    for (std::size_t k = 0; k < slots.size(); ++k)
        app.wheel.wheelNumbers[static_cast<long>(k + 1)] = static_cast<std::uint8_t>(slots[k]);
    app.wheel.picksPerTicket = p;
    app.wheel.guarantee = g;
}

std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int v = from; v <= to; ++v) r.push_back(v);
    return r;
}

// The expected line count includes empty lines: the wheel of ten numbers has a heading, an empty
// line, three tickets, an empty line and the total, which makes 7.
struct FileCase {
    const char* name;
    std::vector<int> slots;
    int p, g;
    std::string file;
    int lines;
};

class WheelFile : public testing::TestWithParam<FileCase> {};

TEST_P(WheelFile, ByteForByte) {
    const FileCase& c = GetParam();
    Harness h;
    h.startLikeProgram();
    SetNumbers(*h.app, c.slots, c.p, c.g);
    GenerateWheel(*h.app);
    EXPECT_EQ(h.dir.read("wheel.lot"), c.file);
    EXPECT_EQ(h.app->ticketsWindow.lineCount, c.lines);
    EXPECT_TRUE(h.app->ticketsWindow.done);
    // A wheel that is generated stays silent; a refusal sounds a tone.
    EXPECT_TRUE(h.speaker.tones.empty());
}

// The total counts the combinations of the list, not the tickets: 6 of 10 gives 210, 6 of 12 gives
// 924. When the guarantee equals the picks, every combination becomes a ticket, from the last (3 4
// 5) back to the first (1 2 3); the total is then left out, but the empty line before it stays.
const FileCase kFileCases[] = {
    {"TenPickSixGuaranteeFour", Range(1, 10), 6, 4,
     "   Wheel 10 numbers to pick 6, guarantee 4\r\n\r\n"
     "1:   5  6  7  8  9 10\r\n2:   1  2  3  4  5  6\r\n3:   2  3  4  8  9 10\r\n"
     "\r\nTotal 210 combinations checked\r\n",
     7},
    {"TwelveWithTableA", Range(1, 12), 6, 4,
     "   Wheel 12 numbers to pick 6, guarantee 4\r\n\r\n"
     "1:   1  2  3  4  5  6\r\n2:   1  2  3  8  9 12\r\n3:   1  2  3  7 10 11\r\n4:   1  3  5  7  9 11\r\n"
     "5:   2  4  6  8 10 12\r\n6:   4  5  6  7 10 11\r\n7:   4  5  6  8  9 12\r\n8:   7  8  9 10 11 12\r\n"
     "\r\nTotal 924 combinations checked\r\n",
     12},
    {"SevenNoMirror", Range(1, 7), 6, 5,
     "   Wheel 7 numbers to pick 6, guarantee 5\r\n\r\n1:   2  3  4  5  6  7\r\n\r\nTotal 7 combinations "
     "checked\r\n",
     5},
    {"FullWheelNoTotal", Range(1, 5), 3, 3,
     "   Wheel 5 numbers to pick 3, guarantee 3\r\n\r\n"
     "1:   3  4  5\r\n2:   2  4  5\r\n3:   2  3  5\r\n4:   2  3  4\r\n5:   1  4  5\r\n"
     "6:   1  3  5\r\n7:   1  3  4\r\n8:   1  2  5\r\n9:   1  2  4\r\n10:   1  2  3\r\n\r\n",
     13},
    // Slots 1, 3 and 5..9 filled: seven numbers, wheeled in list order (mirror off below 10).
    {"EmptySlotsSqueezed",
     {11, 0, 22, 0, 33, 44, 55, 66, 77},
     6,
     5,
     "   Wheel 7 numbers to pick 6, guarantee 5\r\n\r\n1:  22 33 44 55 66 77\r\n\r\nTotal 7 combinations "
     "checked\r\n",
     5},
    // 5 7 8 is the first ticket; its mirror 5 6 5 makes two equal pairs with it (its 5 with both
    // 5s), which meets the guarantee of 2.
    {"RepeatedNumber",
     {5, 6, 5, 7, 8},
     3,
     2,
     "   Wheel 5 numbers to pick 3, guarantee 2\r\n\r\n1:   5  7  8\r\n\r\nTotal 10 combinations checked\r\n",
     5},
    // No picks (no working file at start-up): the single way of choosing no numbers.
    {"NoPicks", Range(1, 18), 0, 0, "   Wheel 18 numbers to pick 0, guarantee 0\r\n\r\n1: \r\n\r\n", 4},
};

// GoogleTest takes this string into the test's name, so each case needs a unique name of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(GenerateWheel, WheelFile, testing::ValuesIn(kFileCases),
                         [](const testing::TestParamInfo<FileCase>& i) { return std::string(i.param.name); });

TEST(GenerateWheel, ListIsCompactedForTheParametersWindow) {
    Harness h;
    h.startLikeProgram();
    SetNumbers(*h.app, {11, 0, 22, 0, 33, 44, 55, 66, 77}, 6, 5);
    GenerateWheel(*h.app);
    const int expected[] = {11, 22, 33, 44, 55, 66, 77};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(h.app->wheel.wheelNumbers[k], expected[k - 1]) << k;
    // Closing the gaps must also clear the tail. Seven numbers remain, so the 66 and 77 that stood
    // in slots 8 and 9 may not be left there a second time.
    for (int k = 8; k <= 18; ++k) EXPECT_EQ(h.app->wheel.wheelNumbers[k], 0) << k;
}

TEST(GenerateWheel, ScreenShowsTheHeadingAndTheTickets) {
    Harness h;
    h.startLikeProgram();
    SetNumbers(*h.app, Range(1, 10), 6, 4);
    GenerateWheel(*h.app);
    // The window covers columns 22 to 75, which is 54 characters. The heading takes 42 of them, so
    // 12 blanks complete the row.
    EXPECT_EQ(h.text(22, 6, 54), "   Wheel 10 numbers to pick 6, guarantee 4" + std::string(12, ' '));
    // A ticket is its number, a colon and a blank, then three columns for each pick: 3 + 6 * 3 =
    // 21 characters.
    EXPECT_EQ(h.text(22, 7, 21), "1:   5  6  7  8  9 10");
    EXPECT_EQ(h.text(22, 8, 21), "2:   1  2  3  4  5  6");
    EXPECT_EQ(h.text(22, 9, 21), "3:   2  3  4  8  9 10");
    // The empty line and the total go to the file only.
    for (int r = 10; r <= 22; ++r) EXPECT_EQ(h.text(22, r, 54), std::string(54, ' ')) << r;
    for (int r : {6, 7, 22}) {
        EXPECT_EQ(h.fg(22, r), 15);
        EXPECT_EQ(h.bg(22, r), 0);
        EXPECT_EQ(h.bg(75, r), 0);
    }
    const std::string help = "Wheeling in progress. Press any key to Interrupt";
    EXPECT_EQ(h.text(16, 25, static_cast<int>(help.size())), help);
    EXPECT_EQ(h.fg(16, 25), 10);
    EXPECT_EQ(h.app->ui.workWindow, (Rect{22, 6, 75, 22}));
}

// The window scrolls: with more tickets than rows the last ones stand at the bottom.
TEST(GenerateWheel, ManyTicketsScrollTheWindow) {
    Harness h;
    h.startLikeProgram();
    SetNumbers(*h.app, Range(1, 12), 6, 5);
    GenerateWheel(*h.app);
    const std::string file = h.dir.read("wheel.lot");
    const std::size_t totalAt = file.rfind("\r\n\r\nTotal ");
    // Stops here if the total is missing, since the positions below would otherwise be computed
    // from npos.
    ASSERT_NE(totalAt, std::string::npos);
    // Starting at totalAt - 1 passes over the line end that closes the last ticket and finds the
    // one before it; 2 characters further the ticket begins.
    const std::size_t lastStart = file.rfind("\r\n", totalAt - 1) + 2;
    const std::string lastTicket = file.substr(lastStart, totalAt - lastStart);
    EXPECT_EQ(h.text(22, 21, static_cast<int>(lastTicket.size())), lastTicket);
    // The last ticket's own line end leaves the bottom row empty, so that ticket stands on row 21
    // and not on 22.
    EXPECT_EQ(h.text(22, 22, 54), std::string(54, ' '));
    // The heading keeps row 6 while the tickets scroll below it.
    EXPECT_EQ(h.text(22, 6, 12), "   Wheel 12 ");
}

struct RefusalCase {
    const char* name;
    int numbers, p, g;
    int message;
};

class WheelRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(WheelRefusal, MessageAndNoWheel) {
    const RefusalCase& c = GetParam();
    Harness h;
    h.startLikeProgram();
    SetNumbers(*h.app, Range(1, c.numbers), c.p, c.g);
    GenerateWheel(*h.app);
    // The empty entries let a message number serve as its own index: 5 for too few numbers, 6 for
    // too high a guarantee.
    const std::string texts[] = {"",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "       Error in Parameters! Please add more Numbers or decrease Picks",
                                 "               Error in Parameters! Please decrease Gurantee"};
    const std::string& message = texts[c.message];
    EXPECT_EQ(h.row(25), message + std::string(80 - message.size(), ' '));
    EXPECT_EQ(h.fg(8, 25), 12);
    EXPECT_EQ(h.speaker.tones, (std::vector<Tone>{{800, 250}}));
    EXPECT_EQ(h.clock.pauses, std::vector<int>{2200});
    EXPECT_FALSE(h.app->ticketsWindow.done);
    EXPECT_FALSE(h.dir.has("wheel.lot"));
    // The keyboard was not polled once, so the search never began.
    EXPECT_EQ(h.keys.polls(), 0);
}

// There must be more numbers than picks, so 6 for 6 is refused and so is 0 for 0. The guarantee
// may equal the picks, as in the full wheel above, but may not exceed them.
const RefusalCase kRefusals[] = {
    {"SixNumbersPickSix", 6, 6, 5, 5},
    {"NoNumbersNoPicks", 0, 0, 0, 5},
    {"GuaranteeAbovePicks", 8, 5, 6, 6},
};

INSTANTIATE_TEST_SUITE_P(GenerateWheel, WheelRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& i) {
                             return std::string(i.param.name);
                         });

// A key stops the search after the current candidate and stays for the wheeling menu: the file
// ends after its last ticket line, the tickets being those of the whole wheel so far.
TEST(GenerateWheel, KeyStopsTheSearchAndIsNotRead) {
    std::string whole;
    {
        // The complete wheel gets a harness of its own, so its file, line count and screen cannot
        // reach the interrupted run.
        Harness h;
        h.startLikeProgram();
        SetNumbers(*h.app, Range(1, 18), 6, 4);
        GenerateWheel(*h.app);
        whole = h.dir.read("wheel.lot");
    }
    Harness h;
    h.startLikeProgram();
    SetNumbers(*h.app, Range(1, 18), 6, 4);
    h.keys.esc();
    // The ESC is queued already but shows up only at the second poll, which lets the search begin
    // before it is stopped.
    h.keys.keyArrivesAfterPolls(2);
    GenerateWheel(*h.app);
    EXPECT_EQ(h.keys.polls(), 2);
    EXPECT_EQ(h.keys.pending(), 1u);
    EXPECT_TRUE(h.app->ticketsWindow.done);
    const std::string partial = h.dir.read("wheel.lot");
    // Guards the subtraction in the next check against a file that is too short.
    ASSERT_GE(partial.size(), 4u);
    EXPECT_EQ(partial.substr(partial.size() - 2), "\r\n");
    EXPECT_EQ(partial.find("Total"), std::string::npos);
    // The heading has 42 characters and its two line ends fill up to 46, so a search from 48 skips
    // the empty line that belongs there.
    EXPECT_EQ(partial.find("\r\n\r\n", 48), std::string::npos); // no empty line after the tickets
    EXPECT_EQ(whole.substr(0, partial.size()), partial);
    int lines = 0;
    for (char ch : partial) lines += ch == '\n';
    EXPECT_EQ(h.app->ticketsWindow.lineCount, lines);
    // Heading, empty line and at least one ticket.
    EXPECT_GE(lines, 3);
}

// A new wheel replaces the old file and drops the pager's copy of it.
TEST(GenerateWheel, ReplacesTheOldWheel) {
    Harness h;
    h.startLikeProgram();
    h.dir.write("wheel.lot", "old wheel\r\nwith more lines than the new one\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    // Makes the pager's buffer look as if it held a page of the old file, so that the last check
    // can tell whether the generation reset it.
    h.app->ticketsWindow.buffer.firstLine = 1;
    SetNumbers(*h.app, Range(1, 7), 6, 5);
    GenerateWheel(*h.app);
    EXPECT_EQ(h.dir.read("wheel.lot"), "   Wheel 7 numbers to pick 6, guarantee 5\r\n\r\n1:   2  3  4  5  6  "
                                       "7\r\n\r\nTotal 7 combinations checked\r\n");
    EXPECT_TRUE(h.app->ticketsWindow.buffer.Empty());
}

} // namespace
} // namespace qv
