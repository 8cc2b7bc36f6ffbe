// A plain piece's burst: the flash of its own colour below the pieces for a frame (art-free it
// has no animation), its particles above them for a second, and the shrink when nothing wants it.
#include <string>

#include "candy/effects/PieceBurst.h"
#include "support/BoardFixture.h"
#include "support/ProbeCandy.h"

namespace {

using test_support::BoardFixture;
using test_support::kindOf;

class PieceBurstTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    }
};

TEST_F(PieceBurstTest, EachColourFlashesItsOwnPictureAndItsParticlesLeaveAfterASecond) {
    const CandyColor colors[] = {CandyColor::GREEN,  CandyColor::BLUE,   CandyColor::RED,
                                 CandyColor::YELLOW, CandyColor::PURPLE, CandyColor::ORANGE};
    // Twice round, so that a second burst of a colour names the same picture as the first.
    for (int round = 0; round < 2; ++round) {
        for (CandyColor color : colors) {
            CandySprite* piece = host->addNewCandy(2, 2, kindOf(CandyType::COLOR, color), board.get());
            ASSERT_NE(piece, nullptr);
            sugar::Node* below = host->getBelowEffectLayer();
            sugar::Node* above = host->getEffectLayer();
            const std::size_t belowBefore = below->getChildrenCount();
            const std::size_t aboveBefore = above->getChildrenCount();
            effects::showPieceBurst(*piece, true);
            const std::string expected = "effect/explode_simple_" + std::to_string(toInt(color) - 1) + ".csb";
            ASSERT_EQ(below->getChildrenCount(), belowBefore + 1);
            EXPECT_EQ(below->getChildren().back()->getName(), expected);
            ASSERT_EQ(above->getChildrenCount(), aboveBefore + 1);
            EXPECT_EQ(piece->getNumberOfRunningActions(), 0u) << "a piece with a target flies, it does not shrink";
            driver.step(2);
            EXPECT_EQ(below->getChildrenCount(), belowBefore) << "without its animation the flash goes at once";
            EXPECT_EQ(above->getChildrenCount(), aboveBefore + 1);
            runSeconds(1.0f);
            EXPECT_EQ(above->getChildrenCount(), aboveBefore) << "the particles' holder goes after a second";
            piece->removeFromParent(true);
            board->clearCandy(2, 2, piece);
            SpawnManager::getInstance()->returnCandySprite(piece);
        }
    }
}

TEST_F(PieceBurstTest, APieceNothingWantsShrinks) {
    CandySprite* piece = host->addNewCandy(1, 1, kindOf(CandyType::COLOR, CandyColor::RED), board.get());
    ASSERT_NE(piece, nullptr);
    const float scale = piece->getScaleX();
    effects::showPieceBurst(*piece, false);
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(piece->getScaleX(), scale * 0.06f);
}

}  // namespace
