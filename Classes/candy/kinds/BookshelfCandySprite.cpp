#include "candy/kinds/BookshelfCandySprite.h"

#include <string>

#include "candy/kinds/ImageParts.h"
#include "candy/rules/BigPieceParts.h"
#include "candy/rules/PieceEffects.h"
#include "candy/rules/TargetBarRelease.h"
#include "engine/core/Node.h"
#include "pro/Math.h"
#include "pro/SoundEffects.h"

namespace {
const char* const kEmptiedEffect = "effect/explode_bookshelf.csb";
}  // namespace

sugar::RefPtr<BookshelfCandySprite> BookshelfCandySprite::create() {
    return sugar::makeInit<BookshelfCandySprite>();
}

bool BookshelfCandySprite::init() {
    if (!BigCandySprite::init()) return false;
    _hitUids.clear();
    return true;
}

bool BookshelfCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    _books = kBooks;
    for (int i = 0; i < kBooks; ++i) {
        _bookShown[i] = true;
        _bookNodes[i] = nullptr;
    }
    _hitUids.clear();
    if (!BigCandySprite::initWithKind(kind, board)) return false;
    if (getExtra() != 0) return true;  // a covered square shows nothing of its own
    for (int i = 0; i < kBooks; ++i) {
        const std::string name = formatWithNumber("book%d", i + 1);
        _bookNodes[i] = findImagePart(getImage(), {name.c_str()});
        // A coloured shelf shows its own colour on every book, a colourless one the colours 1-5.
        const int index = isPieceColor(getColor()) ? toInt(getColor()) - 1 : i;
        setPartFrame(getImage(), {name.c_str()},
                     formatWithNumber("images/plist/img_candy/book_%d.png", index));
    }
    return true;
}

bool BookshelfCandySprite::isExplodableByNeighbor(CandyColor color) const {
    if (getExtra() != 0) {
        // A covered square answers as its master; without a master it does not react.
        return _master && _master->getExtra() == 0 && _master->isExplodableByNeighbor(color);
    }
    if (isPieceColor(getColor())) return color == getColor();
    const int c = toInt(color);
    return c >= 1 && c <= kBooks && _bookShown[c - 1];
}

bool BookshelfCandySprite::isBookShown(int book) const {
    return book >= 1 && book <= kBooks && _bookShown[book - 1];
}

void BookshelfCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) {
    if (piece_rules::passHitToMaster(*this, uid, reason, score, onTile, color)) return;
    BigCandySprite::destroy(uid, reason, score, onTile, color);
}

int BookshelfCandySprite::chooseBook(CandyColor color) const {
    if (isPieceColor(getColor())) return _books;  // a coloured shelf gives its books from the fifth down
    const int c = toInt(color);
    if (isBookShown(c)) return c;
    // A hit without a colour of its own takes any book still there, each equally likely.
    int shown[kBooks];
    int count = 0;
    for (int book = 1; book <= kBooks; ++book) {
        if (isBookShown(book)) shown[count++] = book;
    }
    return count > 0 ? shown[pro::Math::random(count)] : 0;
}

float BookshelfCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool, CandyColor color) {
    if (!isMaster() || _books < 1) return -1.0f;
    // One book per explosion group, and only for a neighbouring colour the shelf reacts to.
    if (_hitUids.contains(uid)) return -1.0f;
    if (reason == REASON_NEIGHBOR && !isExplodableByNeighbor(color)) return -1.0f;
    _hitUids.add(uid);

    const int book = chooseBook(color);
    if (book < 1 || book > kBooks) return -1.0f;
    const CandyColor bookColor = isPieceColor(getColor()) ? getColor() : static_cast<CandyColor>(book);
    _bookShown[book - 1] = false;
    sugar::Vec2 from = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    if (sugar::Node* node = _bookNodes[book - 1]) {
        node->setVisible(false);
        if (node->getParent()) from = node->getParent()->convertToWorldSpace(node->getPosition());
    }
    piece_rules::releaseToTargetBar(*this, CandyKind{CandyType::BOOK, bookColor, 0, 0}, &from);
    pro::playEffect(pro::SOUND_BREAK_BOOK_BOX);
    if (--_books > 0) return -1.0f;

    piece_rules::showEffectAtPiece(*this, kEmptiedEffect, 1.0f, 0.0f);
    piece_rules::removeCoveredParts(*this);
    return 0.0f;
}
