// How every piece a level file can place reacts to the three things that reach it in play: a
// direct hit (a special effect landing on its square), a match of a colour next to it (a plain
// candy beside it exploding in a match, once of a colour its rule answers and once of one it does
// not) and a line sweep across its row. One board of pieces/reactions.txt per kind; each
// stimulus starts from a freshly loaded board. A piece that survives must stand again afterwards
// (a survived delayed hit is used up), and the board must end quiet.
#include <gtest/gtest.h>

#include <string>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/kinds/BookshelfCandySprite.h"
#include "candy/kinds/UmbrellaCandySprite.h"
#include "candy/kinds/VaultCandySprite.h"
#include "support/BoardFixture.h"

namespace {

using C = CandyColor;
using K = CandyType;

constexpr int kGone = -1;
constexpr int kRow = 1;  // every piece under test stands on (1,1); (1,0) takes the neighbour
constexpr int kCol = 1;

enum class Layer { MIDDLE, FLOOR, COVER, GROUND };

enum class Stimulus { DIRECT, NEXT_TO_OWN, NEXT_TO_OTHER, SWEEP };

struct ReactionCase {
    const char* name;
    int board;          // board index in pieces/reactions.txt
    Layer layer;
    CandyType type;
    CandyColor own;     // a neighbouring colour the piece's rule answers
    CandyColor other;   // one it does not
    int before;         // its count (extra, gold bars, books or panels) at the start
    int direct;         // the count after each stimulus, or kGone
    int nextToOwn;
    int nextToOther;
    int sweep;
};

std::ostream& operator<<(std::ostream& out, const ReactionCase& c) { return out << c.name; }

class PieceReactionTableTest : public test_support::BoardFixture,
                               public ::testing::WithParamInterface<ReactionCase> {
protected:
    // The particles of broken pieces go back to their pool after 1 s; let them, before the board
    // and its layers go.
    void TearDown() override {
        runSeconds(1.2f);
        BoardFixture::TearDown();
    }
    CandySprite* pieceUnderTest() const {
        switch (GetParam().layer) {
        case Layer::MIDDLE: return board->getCandy(kRow, kCol);
        case Layer::FLOOR: return board->getBottomCandy(kRow, kCol);
        case Layer::COVER: return board->getTopmostCandy(kRow, kCol);
        case Layer::GROUND: return board->getGroundCandy(kRow, kCol);
        }
        return nullptr;
    }

    // The piece's count, or kGone when its layer no longer holds a live piece of its type.
    int countOf(const CandySprite* piece) const {
        if (!piece || piece->getType() != GetParam().type || piece->isDestroyed()) return kGone;
        if (const auto* vault = dynamic_cast<const VaultCandySprite*>(piece)) return vault->getGoldLeft();
        if (const auto* shelf = dynamic_cast<const BookshelfCandySprite*>(piece)) return shelf->getBooks();
        if (const auto* umbrella = dynamic_cast<const UmbrellaCandySprite*>(piece)) return umbrella->getPanelsLeft();
        return piece->getExtra();
    }

    // Loads the kind's board, applies the stimulus, lets the game run, and returns the count.
    int react(Stimulus stimulus) {
        const ReactionCase& c = GetParam();
        board.reset();
        if (!loadBoard("pieces/reactions.txt", c.board)) return -100;
        CandySprite* piece = pieceUnderTest();
        EXPECT_EQ(countOf(piece), c.before) << "at load";
        const int uid = CandyList::generateUid();
        switch (stimulus) {
        case Stimulus::DIRECT:
            if (CandySprite* target = board->getCandy(kRow, kCol))
                target->destroy(uid, REASON_EFFECT, 600, false, C::NONE);
            break;
        case Stimulus::NEXT_TO_OWN:
        case Stimulus::NEXT_TO_OTHER: {
            const C color = stimulus == Stimulus::NEXT_TO_OWN ? c.own : c.other;
            CandySprite* neighbour = host->addNewCandy(kRow, 0, CandyKind{K::COLOR, color, 0, 0}, board.get());
            if (!neighbour) return -100;
            neighbour->destroy(uid, REASON_MATCH, 600, false, C::NONE);
            break;
        }
        case Stimulus::SWEEP:
            // A line sweep from beyond the left edge: every square of the row, 0.2 s from now.
            for (int col = 0; col < board->colCount; ++col) {
                if (CandySprite* target = board->getCandy(kRow, col))
                    target->destroyDelay(0.2f, uid, REASON_LINE, 600, false, C::NONE);
                board->getCell(kRow, col)->destroyDelay(0.2f, uid, false, pro::TDIR_HORIZONTAL);
            }
            break;
        }
        runSeconds(3.0f);
        piece = pieceUnderTest();
        const int after = countOf(piece);
        if (after != kGone && c.layer == Layer::MIDDLE) {
            EXPECT_TRUE(piece->isStanding()) << "survivor stands again";
        }
        EXPECT_TRUE(board->checkQuiet());
        return after;
    }
};

TEST_P(PieceReactionTableTest, ReactsAsItsRuleSays) {
    const ReactionCase& c = GetParam();
    EXPECT_EQ(react(Stimulus::DIRECT), c.direct) << "direct hit";
    EXPECT_EQ(react(Stimulus::NEXT_TO_OWN), c.nextToOwn) << "match of colour " << toInt(c.own) << " beside it";
    EXPECT_EQ(react(Stimulus::NEXT_TO_OTHER), c.nextToOther) << "match of colour " << toInt(c.other) << " beside it";
    EXPECT_EQ(react(Stimulus::SWEEP), c.sweep) << "line sweep";
}

constexpr Layer M = Layer::MIDDLE;

INSTANTIATE_TEST_SUITE_P(
    EveryPlaceableKind, PieceReactionTableTest,
    ::testing::Values(
        // name, board, layer, type, own, other, before, direct, next to own, next to other, sweep
        ReactionCase{"plain_candy", 0, M, K::COLOR, C::GREEN, C::BLUE, 0, kGone, 0, 0, kGone},
        ReactionCase{"horizontal", 1, M, K::HORIZONTAL, C::GREEN, C::BLUE, 0, kGone, 0, 0, kGone},
        ReactionCase{"vertical", 2, M, K::VERTICAL, C::GREEN, C::BLUE, 0, kGone, 0, 0, kGone},
        ReactionCase{"bomb", 3, M, K::BOMB, C::GREEN, C::BLUE, 0, kGone, 0, 0, kGone},
        ReactionCase{"plane", 4, M, K::PLANE, C::GREEN, C::BLUE, 0, kGone, 0, 0, kGone},
        ReactionCase{"time_bomb", 5, M, K::TIMEBOMB, C::GREEN, C::BLUE, 5, kGone, 5, 5, kGone},
        // Only a match or a booster sets a rainbow off.
        ReactionCase{"rainbow", 6, M, K::RAINBOW, C::GREEN, C::BLUE, 0, 0, 0, 0, 0},
        // A colourless jar breaks from any colour, a red one from red only.
        ReactionCase{"colourless_jar", 7, M, K::JAR, C::GREEN, C::BLUE, 0, kGone, kGone, kGone, kGone},
        ReactionCase{"red_jar", 8, M, K::JAR, C::RED, C::BLUE, 0, kGone, kGone, 0, kGone},
        ReactionCase{"red_colour_box", 9, M, K::COLOR_BOX, C::RED, C::BLUE, 0, kGone, kGone, 0, kGone},
        ReactionCase{"red_padlock", 10, M, K::PADLOCK, C::RED, C::BLUE, 0, kGone, kGone, 0, kGone},
        ReactionCase{"stone", 11, M, K::STONE, C::GREEN, C::BLUE, 0, 0, 0, 0, 0},
        ReactionCase{"drop", 12, M, K::DROP, C::GREEN, C::BLUE, 1, 1, 1, 1, 1},
        ReactionCase{"wooden_box", 13, M, K::WOODEN_BOX, C::GREEN, C::BLUE, 2, 1, 1, 1, 1},
        ReactionCase{"fireplace", 14, M, K::FIREPLACE, C::GREEN, C::BLUE, 0, kGone, kGone, kGone, kGone},
        ReactionCase{"key_bag", 15, M, K::KEYBAG, C::GREEN, C::BLUE, 0, 0, 0, 0, 0},
        // A compass goes only with the hit that leaves its square uncovered.
        ReactionCase{"compass", 16, M, K::COMPASS, C::GREEN, C::BLUE, 0, 0, 0, 0, 0},
        ReactionCase{"compass_under_ice", 17, M, K::COMPASS, C::GREEN, C::BLUE, 0, kGone, kGone, kGone, kGone},
        ReactionCase{"open_crown", 18, M, K::CROWN, C::GREEN, C::BLUE, 0, kGone, kGone, kGone, kGone},
        ReactionCase{"closed_crown", 19, M, K::CROWN, C::GREEN, C::BLUE, 1, 1, 1, 1, 1},
        ReactionCase{"letter", 20, M, K::LETTER, C::GREEN, C::BLUE, 2, 1, 1, 1, 1},
        ReactionCase{"crystal", 21, M, K::CRYSTAL, C::GREEN, C::BLUE, 0, 2, 2, 2, 2},
        ReactionCase{"iron_box", 22, M, K::IRON_BOX, C::GREEN, C::BLUE, 0, kGone, 0, 0, kGone},
        ReactionCase{"lava", 23, M, K::LAVA, C::GREEN, C::BLUE, 0, kGone, kGone, kGone, kGone},
        ReactionCase{"mirror", 24, M, K::MIRROR, C::GREEN, C::BLUE, 0, kGone, kGone, kGone, kGone},
        ReactionCase{"bear", 25, M, K::BEAR, C::GREEN, C::BLUE, 2, 1, 1, 1, 1},
        // A lamp is lit, never removed, by ordinary hits.
        ReactionCase{"lamp", 26, M, K::LAMP, C::GREEN, C::BLUE, 0, 1, 1, 1, 1},
        ReactionCase{"button", 27, M, K::BUTTON, C::GREEN, C::BLUE, 2, 1, 1, 1, 1},
        // Big pieces count what they hold: the sweep crosses two squares of the vault (two bars)
        // but takes one book only (one explosion group); the umbrella wants colours 1-5 beside it.
        ReactionCase{"vault", 28, M, K::VAULT, C::GREEN, C::BLUE, 6, 5, 5, 5, 4},
        ReactionCase{"big_cup", 29, M, K::BIGCUP, C::GREEN, C::BLUE, 0, 0, 0, 0, 0},
        ReactionCase{"colourless_bookshelf", 30, M, K::BOOKSHELF, C::YELLOW, C::ORANGE, 5, 4, 4, 5, 4},
        ReactionCase{"red_bookshelf", 31, M, K::BOOKSHELF, C::RED, C::BLUE, 5, 4, 4, 5, 4},
        ReactionCase{"umbrella", 32, M, K::UMBRELLA, C::BLUE, C::ORANGE, 5, 5, 4, 5, 5},
        // Floors under a candy: hit with the candy's square, never by a match beside it.
        ReactionCase{"tile", 33, Layer::FLOOR, K::TILE, C::GREEN, C::BLUE, 0, 0, 0, 0, 0},
        ReactionCase{"jelly", 34, Layer::FLOOR, K::JELLY, C::GREEN, C::BLUE, 2, 1, 2, 2, 1},
        ReactionCase{"ice_cookie", 35, Layer::FLOOR, K::ICE_COOKIE, C::GREEN, C::BLUE, 2, 1, 2, 2, 1},
        // Covers over a candy: ice also breaks from a match beside it, ropes and chains do not.
        ReactionCase{"frozen", 36, Layer::COVER, K::FROZEN, C::GREEN, C::BLUE, 2, 1, 1, 1, 1},
        ReactionCase{"tied", 37, Layer::COVER, K::TIED, C::GREEN, C::BLUE, 2, 1, 2, 2, 1},
        ReactionCase{"chained", 38, Layer::COVER, K::CHAINED, C::GREEN, C::BLUE, 1, 1, 1, 1, 1},
        // The ground surfaces when the one ice cookie on it breaks.
        ReactionCase{"ground", 39, Layer::GROUND, K::GROUND, C::GREEN, C::BLUE, 1, kGone, 1, 1, kGone}),
    [](const ::testing::TestParamInfo<ReactionCase>& info) { return std::string(info.param.name); });

}  // namespace
