/*
 * Turns a CandyType into a new piece object through one switch. Each branch that makes a piece
 * ends in a smart pointer's detach, which hands over the raw pointer without releasing it, so the
 * caller must release that reference in the end or adopt it without adding another. The type only
 * selects the class and is not passed to the piece, which gets its kind in a later step. The class
 * headers are needed in full because the branches build the objects and convert their pointers to
 * CandySprite.
 */
#include "candy/kinds/CandyFactory.h"

#include "candy/kinds/BearCandySprite.h"
#include "candy/kinds/BigcupCandySprite.h"
#include "candy/kinds/BombCandySprite.h"
#include "candy/kinds/BookCandySprite.h"
#include "candy/kinds/BookshelfCandySprite.h"
#include "candy/kinds/ButtonCandySprite.h"
#include "candy/kinds/ChainedCandySprite.h"
#include "candy/kinds/ColorBoxCandySprite.h"
#include "candy/kinds/ColorCandySprite.h"
#include "candy/kinds/CompassCandySprite.h"
#include "candy/kinds/CrownCandySprite.h"
#include "candy/kinds/CrystalCandySprite.h"
#include "candy/kinds/DropCandySprite.h"
#include "candy/kinds/FireplaceCandySprite.h"
#include "candy/kinds/FrozenCandySprite.h"
#include "candy/kinds/GoldbarCandySprite.h"
#include "candy/kinds/GroundCandySprite.h"
#include "candy/kinds/HorizontalCandySprite.h"
#include "candy/kinds/IceCookieCandySprite.h"
#include "candy/kinds/IronBoxCandySprite.h"
#include "candy/kinds/JarCandySprite.h"
#include "candy/kinds/JellyCandySprite.h"
#include "candy/kinds/KeyCandySprite.h"
#include "candy/kinds/KeybagCandySprite.h"
#include "candy/kinds/LampCandySprite.h"
#include "candy/kinds/LavaCandySprite.h"
#include "candy/kinds/LetterCandySprite.h"
#include "candy/kinds/MirrorCandySprite.h"
#include "candy/kinds/PadlockCandySprite.h"
#include "candy/kinds/PlaneCandySprite.h"
#include "candy/kinds/RainbowCandySprite.h"
#include "candy/kinds/StoneCandySprite.h"
#include "candy/kinds/TiedCandySprite.h"
#include "candy/kinds/TileCandySprite.h"
#include "candy/kinds/TimebombCandySprite.h"
#include "candy/kinds/UmbrellaCandySprite.h"
#include "candy/kinds/VaultCandySprite.h"
#include "candy/kinds/VerticalCandySprite.h"
#include "candy/kinds/WoodenBoxCandySprite.h"

namespace {

// The caller receives the one reference the new piece starts with.
template <class T>
CandySprite* makePiece() {
    // The smart pointer is a temporary: without detach it would drop its reference at the end of
    // the statement, and the piece would be deleted before the caller saw it. When init fails
    // there is no piece and the result is null.
    return sugar::makeInit<T>().detach();
}

}  // namespace

// Null has more than one cause here, no class for the type or a failed init, so callers must test
// the result before they use it.
CandySprite* createCandyOfType(CandyType type) {
    // Without a default case, a compiler that checks enum switches can report a CandyType that has
    // no branch. A new type needs its header above and a branch here; otherwise it runs on to the
    // null at the end.
    switch (type) {
        case CandyType::COLOR: return makePiece<ColorCandySprite>();
        case CandyType::HORIZONTAL: return makePiece<HorizontalCandySprite>();
        case CandyType::VERTICAL: return makePiece<VerticalCandySprite>();
        case CandyType::BOMB: return makePiece<BombCandySprite>();
        case CandyType::PLANE: return makePiece<PlaneCandySprite>();
        case CandyType::JAR: return makePiece<JarCandySprite>();
        case CandyType::COLOR_BOX: return makePiece<ColorBoxCandySprite>();
        case CandyType::PADLOCK: return makePiece<PadlockCandySprite>();
        case CandyType::TIMEBOMB: return makePiece<TimebombCandySprite>();
        case CandyType::RAINBOW: return makePiece<RainbowCandySprite>();
        case CandyType::STONE: return makePiece<StoneCandySprite>();
        case CandyType::DROP: return makePiece<DropCandySprite>();
        case CandyType::WOODEN_BOX: return makePiece<WoodenBoxCandySprite>();
        case CandyType::FIREPLACE: return makePiece<FireplaceCandySprite>();
        case CandyType::KEYBAG: return makePiece<KeybagCandySprite>();
        case CandyType::COMPASS: return makePiece<CompassCandySprite>();
        case CandyType::CROWN: return makePiece<CrownCandySprite>();
        case CandyType::LETTER: return makePiece<LetterCandySprite>();
        case CandyType::CRYSTAL: return makePiece<CrystalCandySprite>();
        case CandyType::IRON_BOX: return makePiece<IronBoxCandySprite>();
        case CandyType::LAVA: return makePiece<LavaCandySprite>();
        case CandyType::MIRROR: return makePiece<MirrorCandySprite>();
        case CandyType::BEAR: return makePiece<BearCandySprite>();
        case CandyType::LAMP: return makePiece<LampCandySprite>();
        case CandyType::BUTTON: return makePiece<ButtonCandySprite>();
        case CandyType::KEY: return makePiece<KeyCandySprite>();
        case CandyType::GOLDBAR: return makePiece<GoldbarCandySprite>();
        case CandyType::BOOK: return makePiece<BookCandySprite>();
        case CandyType::VAULT: return makePiece<VaultCandySprite>();
        case CandyType::BIGCUP: return makePiece<BigcupCandySprite>();
        // This class has its own create, which also yields a smart pointer, so detach hands over
        // the reference just as makePiece does.
        case CandyType::BOOKSHELF: return BookshelfCandySprite::create().detach();
        case CandyType::UMBRELLA: return makePiece<UmbrellaCandySprite>();
        case CandyType::GROUND: return makePiece<GroundCandySprite>();
        case CandyType::TILE: return makePiece<TileCandySprite>();
        case CandyType::JELLY: return makePiece<JellyCandySprite>();
        case CandyType::ICE_COOKIE: return makePiece<IceCookieCandySprite>();
        case CandyType::FROZEN: return makePiece<FrozenCandySprite>();
        case CandyType::TIED: return makePiece<TiedCandySprite>();
        // For this class create is a plain makeInit call, so the result matches that of makePiece.
        case CandyType::CHAINED: return ChainedCandySprite::create().detach();
        case CandyType::NONE: break;
    }
    return nullptr;  // no candy, or a value outside the table
}
