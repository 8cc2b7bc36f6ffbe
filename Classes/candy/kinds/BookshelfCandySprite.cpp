#include "candy/kinds/BookshelfCandySprite.h"

#include <string>

#include "candy/kinds/ImageParts.h"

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
