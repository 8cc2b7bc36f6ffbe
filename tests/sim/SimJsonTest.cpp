// The JSON the simulator prints: a state line has exactly the documented shape (10 rows of 9
// cells, null for disabled cells, layers as arrays, optional keys only when set) and the bot
// report carries every statistic.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "sim/SimJson.h"

namespace {

// Records a failure quoting the text when it is not JSON. EXPECT is used because gtest's ASSERT
// macros return without a value and so cannot stand in a function that returns a document.
rapidjson::Document parse(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    EXPECT_FALSE(doc.HasParseError()) << text;
    return doc;
}

TEST(SimJsonTest, StateLineHasTheDocumentedShape) {
    SimSnapshot s;
    s.move = 3;
    s.accepted = false;
    s.movesLeft = 17;
    s.score = 5400;
    s.state = SimPlayState::FAILED;
    // The second target has nothing remaining and must still be listed: the prefix below expects
    // code 32 with remaining 0.
    s.targets = {{3, 12}, {32, 0}};
    s.board = 1;
    // Cells lie row by row in one flat array, so row 2, column 4 is index 2 * 9 + 4 = 22 here and
    // cells[2][4] in the JSON.
    SimCell& full = s.cells[2 * 9 + 4];
    full.enabled = true;
    full.main = SimPiece{2, 3, 0};
    full.bottom = SimPiece{35, 0, 2};
    full.ground = SimPiece{33, 0, 1};
    full.tops = {{37, 0, 1}, {39, 0, 1}};
    s.cells[0].enabled = true;  // an enabled cell with nothing on it

    const std::string line = simSnapshotJson(s);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // rfind from position 0 can match at the very start alone, which makes this a prefix test.
    // Matching the raw text also pins the order of the keys and the absence of spaces, which
    // lookups in the parsed document would let pass.
    EXPECT_EQ(line.rfind("{\"move\":3,\"accepted\":false,\"moves_left\":17,\"score\":5400,\"state\":\"failed\","
                         "\"targets\":[{\"code\":3,\"remaining\":12},{\"code\":32,\"remaining\":0}],\"board\":1,",
                         0),
              0u)
        << line;
    const rapidjson::Document doc = parse(line);
    const auto& cells = doc["cells"];
    ASSERT_EQ(cells.Size(), 10u);
    // The sizes are ASSERTed before the lookups below, since rapidjson does not allow an index
    // past the end of an array.
    for (const auto& row : cells.GetArray()) ASSERT_EQ(row.Size(), 9u);
    EXPECT_TRUE(cells[0][1].IsNull());
    EXPECT_TRUE(cells[0][0]["main"].IsNull());
    EXPECT_TRUE(cells[0][0]["bottom"].IsNull());
    EXPECT_EQ(cells[0][0]["tops"].Size(), 0u);
    const auto& cell = cells[2][4];
    ASSERT_EQ(cell["main"].Size(), 3u);
    EXPECT_EQ(cell["main"][0].GetInt(), 2);
    EXPECT_EQ(cell["main"][1].GetInt(), 3);
    // The bottom piece {35, 0, 2} prints as two numbers, its first and last, while the main piece
    // prints three.
    ASSERT_EQ(cell["bottom"].Size(), 2u);
    EXPECT_EQ(cell["bottom"][0].GetInt(), 35);
    EXPECT_EQ(cell["bottom"][1].GetInt(), 2);
    EXPECT_EQ(cell["ground"][0].GetInt(), 33);
    ASSERT_EQ(cell["tops"].Size(), 2u);
    EXPECT_EQ(cell["tops"][1][0].GetInt(), 39);  // topmost last
    EXPECT_FALSE(doc.HasMember("bonus_coins"));
}

TEST(SimJsonTest, FirstLineHasNoAcceptedAndBonusLineHasCoins) {
    SimSnapshot first;
    EXPECT_FALSE(parse(simSnapshotJson(first)).HasMember("accepted"));
    SimSnapshot bonus;
    bonus.move = 9;
    bonus.state = SimPlayState::WON;
    bonus.bonusCoins = 23;
    const std::string line = simSnapshotJson(bonus);
    // The search covers the neighbouring keys, so the coins must come straight after the state;
    // the closing comma shows that the number ends at 23.
    EXPECT_NE(line.find("\"state\":\"won\",\"bonus_coins\":23,"), std::string::npos) << line;
}

TEST(SimJsonTest, BotReportCarriesEveryStatistic) {
    SimBotReport r;
    r.runs = 10;
    r.won = 6;
    r.failed = 3;
    r.stuck = 1;
    r.winRate = 0.6;
    r.movesLeftMean = 2.3333333;
    r.movesLeft = {1.0, 2.0, 3.5};
    r.starsOnWins = {1, 2, 2, 1};
    r.meanScore = 41234.5;
    r.wallSeconds = 1.25;
    r.gameSeconds = 300.0;
    r.problems = {"worker 2 of 4 died"};
    const rapidjson::Document doc = parse(simBotReportJson(r, {"assets/level/1.txt", "hint", 5, 4}));
    EXPECT_STREQ(doc["level"].GetString(), "assets/level/1.txt");
    EXPECT_STREQ(doc["policy"].GetString(), "hint");
    EXPECT_EQ(doc["seed"].GetInt(), 5);
    EXPECT_EQ(doc["runs"].GetInt(), 10);
    EXPECT_EQ(doc["stuck"].GetInt(), 1);
    EXPECT_EQ(doc["not_run"].GetInt(), 0);
    EXPECT_DOUBLE_EQ(doc["win_rate"].GetDouble(), 0.6);
    // The mean goes in as 2.3333333 and comes out as 2.3333, so the report rounds it to four
    // decimals.
    EXPECT_DOUBLE_EQ(doc["moves_left_on_wins"]["mean"].GetDouble(), 2.3333);
    EXPECT_DOUBLE_EQ(doc["moves_left_on_wins"]["q3"].GetDouble(), 3.5);
    EXPECT_EQ(doc["stars_on_wins"][3].GetInt(), 1);
    EXPECT_DOUBLE_EQ(doc["mean_score"].GetDouble(), 41234.5);
    EXPECT_DOUBLE_EQ(doc["game_seconds"].GetDouble(), 300.0);
    EXPECT_STREQ(doc["problems"][0].GetString(), "worker 2 of 4 died");
}

}  // namespace
