/*
 * Builds small tables of drawings, lets the predictor run chosen methods on them and compares the
 * text it returns, often to the last blank and line ending. Most cases use family D, whose list is
 * simply copied from earlier drawings: depth k starts k drawings before the predicted one, so the
 * expected numbers can be read off the table. Each method's list appears on its own line and also
 * votes for its numbers, and the combined line shows those with enough votes. A fixture holds all
 * inputs, and a test changes them before calling Predict.
 */
#include "prediction/predictions.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

// Drawings 1..n in slots 1..n, dated 1/<slot>/94.
DrawTable Table(const std::vector<std::vector<int>>& drawings, int largest = 49) {
    // The rows must be non-empty and as wide as the first one, which sets the picks per drawing.
    // The slot after the last drawing gets only a date.
    DrawTable t;
    t.drawCount = static_cast<int>(drawings.size());
    t.picksPerDraw = static_cast<int>(drawings.front().size());
    t.largestNumber = largest;
    for (int slot = 1; slot <= t.drawCount; ++slot) {
        t.setDate(slot, "1/" + std::to_string(slot) + "/94");
        for (int p = 1; p <= t.picksPerDraw; ++p) t.setNumber(p, slot, drawings[slot - 1][p - 1]);
    }
    t.setDate(t.drawCount + 1, "NextTime");
    return t;
}

// Starts out predicting the drawing after the last, with no best-rated methods taken, so only the
// method slots a test fills count. The drawing count is read from draws because t has been moved
// from by then.
struct Fixture {
    DrawTable draws;
    AnalysisSettings settings;
    RatingList ratings;
    ChosenMethods chosen;
    MethodOutput output;
    Fixture(DrawTable t, int numbersPerMethod) : draws(std::move(t)) {
        settings.numbersPerMethod = numbersPerMethod;
        settings.predictFor = draws.drawCount + 1;
        chosen.bestMethodCount = 0;
    }
    PredictionReport Predict() { return Predictor::Predict(draws, settings, ratings, chosen, output); }
};

// Ten drawings; the last two are the ones family D repeats.
DrawTable TenDrawings() {
    std::vector<std::vector<int>> d(8, std::vector<int>{40, 41, 42, 43, 44, 45});
    d.push_back({1, 2, 3, 4, 5, 6});
    d.push_back({4, 5, 6, 7, 8, 9});
    return Table(d);
}

// The unused slots 2 and 3 leave no trace in the text. 4, 5 and 6 are in both lists and have two
// votes; the others have one and stay out of the combined line.
TEST(Predictions, NextDrawing) {
    Fixture f(TenDrawings(), 6);
    f.chosen.methodSlots[1] = MethodId{'D', 1};
    f.chosen.methodSlots[4] = MethodId{'D', 2};
    const PredictionReport r = f.Predict();
    EXPECT_EQ(r.file, "Best Numbers for after 1/10/94\r\n"
                      "\r\n"
                      "By method D1:     4   5   6   7   8   9\r\n"
                      "By method D2:     1   2   3   4   5   6\r\n"
                      "\r\n"
                      "By all above methods: \r\n"
                      "4 5 6 \r\n"
                      "\r\n");
    EXPECT_EQ(r.lines, 8);
    EXPECT_NE(r.screen.find("4  5  6  \r\n"), std::string::npos) << "two blanks after each number on screen";
}

TEST(Predictions, BestRatedMethodsComeFirst) {
    Fixture f(TenDrawings(), 6);
    f.ratings.ratingCount = 1;
    f.ratings.entries[1] = RatingEntry{'D', 2, 300};
    f.chosen.bestMethodCount = 5; // entries past the rating count are empty and skipped
    f.chosen.methodSlots[10] = MethodId{'D', 1};
    const PredictionReport r = f.Predict();
    const std::string start = "Best Numbers for after 1/10/94\r\n"
                              "\r\n"
                              "By method D2:     1   2   3   4   5   6\r\n"
                              "By method D1:     4   5   6   7   8   9\r\n";
    EXPECT_EQ(r.file.substr(0, start.size()), start);
}

// Predicting drawing 10, D1 starts at drawing 9, and 12 numbers per method add a second block from
// drawing 8. The list wraps after nine numbers. No number has a second vote, so the combined line
// is empty.
TEST(Predictions, PastDrawingShowsItsNumbersAndNoWheelingLine) {
    Fixture f(TenDrawings(), 12);
    f.settings.predictFor = 10;
    f.chosen.methodSlots[1] = MethodId{'D', 1};
    const PredictionReport r = f.Predict();
    EXPECT_EQ(r.file, "Best Numbers for 1/10/94\r\n"
                      "\r\n"
                      "By method D1:     1   2   3   4   5   6  40  41  42\r\n"
                      "                 43  44  45\r\n"
                      "\r\n"
                      "By all above methods: \r\n"
                      "\r\n"
                      "\r\n"
                      "Numbers hit on 1/10/94: 4 5 6 7 8 9\r\n");
}

TEST(Predictions, DrawnZeroIsShownAsZero) {
    Fixture f(TenDrawings(), 6);
    f.settings.predictFor = 10;
    // The table stores 99 and a separate flag marks the number as a zero, so the text must follow
    // the flag and not the stored number.
    f.draws.setNumber(2, 10, 99); // the file line read 4 0 6 7 8 9
    f.draws.setReadAsZero(2, 10, true);
    f.chosen.methodSlots[1] = MethodId{'D', 1};
    const std::string file = f.Predict().file;
    EXPECT_NE(file.find("Numbers hit on 1/10/94: 4 0 6 7 8 9\r\n"), std::string::npos) << file;
}

TEST(Predictions, RepeatsRemovedUnlessTheGameRepeats) {
    for (bool repeats : {false, true}) {
        Fixture f(Table({{1, 2, 3, 4}, {5, 12, 5, 7}}), 4);
        f.draws.hasRepeats = repeats;
        f.chosen.methodSlots[1] = MethodId{'D', 1};
        // Choosing the same method twice gives each number the second vote it needs to reach the
        // combined line.
        f.chosen.methodSlots[2] = MethodId{'D', 1};
        const PredictionReport r = f.Predict();
        // With repeats 5 gets four votes and comes first; without, all three have two.
        const std::string block =
            repeats ? "By method D1:     5  12   5   7\r\n" : "By method D1:    12   5   7\r\n";
        EXPECT_EQ(r.file, "Best Numbers for after 1/2/94\r\n\r\n" + block + block +
                              "\r\nBy all above methods: \r\n" + "5 7 12 " + "\r\n\r\n")
            << repeats;
    }
}

TEST(Predictions, AVoteLevelIsTakenWhole) {
    // Numbers 1..4 in five drawings, 11..15 in four, the rest once.
    Fixture f(Table({{40, 41, 42, 43, 44, 45},
                     {40, 41, 42, 43, 44, 45},
                     {1, 2, 3, 4, 11, 21},
                     {1, 2, 3, 4, 12, 22},
                     {1, 2, 3, 4, 13, 23},
                     {1, 2, 3, 4, 14, 24},
                     {1, 2, 3, 4, 15, 25},
                     {11, 12, 13, 14, 15, 26},
                     {11, 12, 13, 14, 15, 27},
                     {11, 12, 13, 14, 15, 28}}),
              6);
    // Depths 1 to 8 start at drawings 10 down to 3, so the two drawings of forties get no vote.
    // The level of five votes gives only four numbers, short of six; the level of four votes then
    // adds all five of its numbers, making nine.
    for (int i = 1; i <= 8; ++i) f.chosen.methodSlots[i] = MethodId{'D', i};
    const PredictionReport r = f.Predict();
    EXPECT_NE(r.file.find("By all above methods: \r\n1 2 3 4 11 12 13 14 15 \r\n\r\n"), std::string::npos);
    EXPECT_EQ(r.file.find("Use Wheeling"), std::string::npos) << "fewer than twice the picks per method";
}

TEST(Predictions, SuggestsWheelingWhenTheListIsLong) {
    Fixture f(Table({{9, 10}, {11, 12}, {5, 6}, {1, 2}, {3, 4}, {5, 6}}), 4);
    // Each list joins two neighbouring drawings: 5 6 3 4, then 3 4 1 2, then 1 2 5 6. All six
    // numbers get two votes, three times the two picks of a drawing.
    for (int i = 1; i <= 3; ++i) f.chosen.methodSlots[i] = MethodId{'D', i};
    const PredictionReport r = f.Predict();
    EXPECT_NE(r.file.find(
                  "By all above methods: \r\n1 2 3 4 5 6 \r\n\r\nUse Wheeling System to create tickets\r\n"),
              std::string::npos)
        << r.file;
}

TEST(Predictions, NoMethodsChosen) {
    Fixture f(TenDrawings(), 6);
    // Depth 20 would start at 11 - 20 = -9, so the method is dropped and nothing is left to list.
    f.chosen.methodSlots[2] = MethodId{'D', 20}; // reaches back before drawing 1
    EXPECT_EQ(f.Predict().file, "\r\n           No Methods were Chosen!\r\n");
    Fixture g(TenDrawings(), 6);
    g.chosen.methodSlots[1] = MethodId{'J', 3}; // runs, yields nothing, but is listed
    EXPECT_EQ(g.Predict().file.substr(34, 17), "By method J3:  \r\n");
}

TEST(Predictions, NumbersPastTheVoteTableGetNoVote) {
    // Family A's neighbours of averages near 99 reach 100 and 101.
    Fixture f(Table({{98, 99}, {99, 99}, {99, 98}}, 99), 8);
    // From start 2 the means are 99 and 98.5, which rounds to the even 98. Their neighbours are
    // 100, 98, 101 and 99, 97, 100. With the method chosen twice, 100 and 101 would have the votes
    // to be listed.
    f.chosen.methodSlots[1] = MethodId{'A', 2};
    f.chosen.methodSlots[2] = MethodId{'A', 2};
    const PredictionReport r = f.Predict();
    EXPECT_NE(r.file.find(" 100"), std::string::npos) << r.file;
    // Method lines pad numbers on the left, and the 100 that is kept ends its line, so a blank
    // after 100 could only come from the combined line.
    EXPECT_EQ(r.file.find("100 "), std::string::npos) << "100 and 101 are never combined";
}

} // namespace
} // namespace qv
