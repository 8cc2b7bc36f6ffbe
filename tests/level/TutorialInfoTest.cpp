// Tutorial steps: squares from the pairs of "num", the text with its line breaks, and when the
// pointing hand shows.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

#include "level/TutorialInfo.h"

namespace {

// Reads tutorial steps from small JSON objects and checks the fields that result. Each test passes
// its text through readStep, which expects both the parse and init to succeed, so bad numbers in
// "num" show up as entries in the problem list and not as a failed read. The JSON document is gone
// once readStep returns, so the tests see only what the step itself holds.
TutorialInfo readStep(const char* json, LevelProblems* problems = nullptr) {
    rapidjson::Document doc;
    doc.Parse(json);
    TutorialInfo step;
    EXPECT_FALSE(doc.HasParseError()) << json;
    EXPECT_TRUE(step.init(0, doc, problems, "tutorials[0]")) << json;
    return step;
}

}  // namespace

TEST(TutorialInfoTest, SquaresComeFromThePairsAfterKindAndTextPosition) {
    // The first number is the kind and the second the text position; the rest are row and column
    // pairs, here [4][3] and [4][4].
    const TutorialInfo guided = readStep(R"({"num":[1,1,4,3,4,4]})");
    EXPECT_EQ(guided.kind, TutorialInfo::KIND_GUIDED);
    EXPECT_EQ(guided.textPosition, 1);
    ASSERT_EQ(guided.squares.count, 2);
    EXPECT_EQ(guided.squares[0], (pro::IntVec2{4, 3}));
    EXPECT_EQ(guided.squares[1], (pro::IntVec2{4, 4}));

    const TutorialInfo message = readStep(R"({"num":[0,2]})");
    EXPECT_EQ(message.kind, TutorialInfo::KIND_MESSAGE);
    EXPECT_EQ(message.textPosition, 2);
    EXPECT_EQ(message.squares.count, 0);
    EXPECT_FALSE(message.hasText());

    LevelProblems problems;
    // After 1,1 the pair 5,2 makes a square and the 7 at index 4 is left without a partner.
    const TutorialInfo odd = readStep(R"({"num":[1,1,5,2,7]})", &problems);
    ASSERT_EQ(odd.squares.count, 1);
    EXPECT_EQ(odd.squares[0], (pro::IntVec2{5, 2}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].toString(), "tutorials[0].num[4]: trailing number without a column; ignored");
}

TEST(TutorialInfoTest, SquaresOffTheGridAreDropped) {
    LevelProblems problems;
    // Of the four pairs only 3,3 fits: row -1, row 10 and column 9 fall outside rows 0..9 and
    // columns 0..8, one problem each.
    const TutorialInfo step = readStep(R"({"num":[1,1,-1,0,3,3,10,2,0,9]})", &problems);
    ASSERT_EQ(step.squares.count, 1);
    EXPECT_EQ(step.squares[0], (pro::IntVec2{3, 3}));
    EXPECT_EQ(problems.size(), 3u);
    for (const LevelProblem& p : problems) EXPECT_FALSE(p.isError());
}

TEST(TutorialInfoTest, BackslashNBecomesCarriageReturnLineFeedInPlace) {
    // JSON decoding turns each doubled backslash into one, so the step receives a backslash
    // followed by n. Two characters replace two, which keeps the length the same.
    const TutorialInfo step = readStep(R"({"num":[0,1],"key":"A\\nB\\n"})");
    EXPECT_EQ(step.text, std::string("A\r\nB\r\n"));
    std::string text = "\\\\n";  // backslash, backslash, n: the second pair converts
    TutorialInfo::convertLineBreaks(text);
    EXPECT_EQ(text, std::string("\\\r\n"));
    // A backslash at the very end has no partner to look at and stays as it is.
    std::string lone = "a\\";
    TutorialInfo::convertLineBreaks(lone);
    EXPECT_EQ(lone, "a\\");
}

TEST(TutorialInfoTest, TheHandShowsOnlyWithADirectionAndOneOfTheSquares) {
    struct Case {
        const char* json;
        bool shows;
        const char* animation;
    };
    // hand_cell is an index into the squares, so with two squares 2 and -1 hide the hand, though
    // the animation name still follows hand_dir. Direction 0 has no name, and 9 falls back to
    // "down". Without hand_cell the first square is used.
    const Case cases[] = {
        {R"({"num":[1,1,4,3,4,4],"hand_cell":1,"hand_dir":0})", false, nullptr},
        {R"({"num":[1,1,4,3,4,4],"hand_cell":2,"hand_dir":3})", false, "right"},
        {R"({"num":[1,1,4,3,4,4],"hand_cell":-1,"hand_dir":2})", false, "up"},
        {R"({"num":[1,1,4,3,4,4],"hand_cell":0,"hand_dir":4})", true, "left"},
        {R"({"num":[1,1,4,3,4,4],"hand_cell":1,"hand_dir":9})", true, "down"},
        {R"({"num":[1,1,4,3],"hand_dir":1})", true, "down"},
    };
    for (const Case& c : cases) {
        const TutorialInfo step = readStep(c.json);
        EXPECT_EQ(step.showsHand(), c.shows) << c.json;
        if (c.animation == nullptr) {
            EXPECT_EQ(step.getHandAnimationName(), nullptr) << c.json;
        } else {
            EXPECT_STREQ(step.getHandAnimationName(), c.animation) << c.json;
        }
    }
}

TEST(TutorialInfoTest, CopiesOwnTheirBuffersAndFreeEmptiesTheStep) {
    TutorialInfo step = readStep(R"({"num":[1,1,2,2],"key":"hello"})");
    pro::List<TutorialInfo> list;
    list.add(step);
    // Freeing the original after the list took its copy shows that the two share no text or
    // squares.
    step.free();
    EXPECT_EQ(step.squares.count, 0);
    EXPECT_FALSE(step.hasText());
    EXPECT_EQ(list[0].text, "hello");
    ASSERT_EQ(list[0].squares.count, 1);
    EXPECT_EQ(list[0].squares[0], (pro::IntVec2{2, 2}));
}
