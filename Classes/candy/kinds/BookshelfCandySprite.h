// BookshelfCandySprite: a 2 x 2 shelf holding five books. Matches beside it take its books, one
// per explosion group, and it goes with the last. A coloured shelf holds five books of its colour
// and reacts to that colour only; a colourless one holds one book of each colour 1-5 and reacts to
// the colours whose book is still there. The top-left instance is the master and keeps the books;
// the others pass their hits on to it. A taken book flies to the book target while one is needed.
#pragma once

#include "candy/BigCandySprite.h"
#include "engine/core/Ref.h"
#include "pro/List.h"

class BookshelfCandySprite : public BigCandySprite {
public:
    using CandySprite::destroy;

    static constexpr int kBooks = 5;

    // A new shelf with its list of hit group uids set up; null when its init fails.
    static sugar::RefPtr<BookshelfCandySprite> create();
    bool init() override;

    // The master fills its shelf: five books, each picture in its colour, no group seen yet.
    bool initWithKind(const CandyKind& kind, Board* board) override;
    // A covered square answers as its master does.
    bool isExplodableByNeighbor(CandyColor color) const override;
    // A covered square's instance passes the hit on to the master.
    void destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) override;
    // The master gives one book per explosion group: a coloured shelf from the fifth book down,
    // a colourless one the book of the hit's colour (any shown book for a colourless hit). The
    // fifth book taken empties the shelf, and it goes.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;

    int getBooks() const { return _books; }
    // Book 1-5 is still on the shelf.
    bool isBookShown(int book) const;
    const pro::List<int>& getHitUids() const { return _hitUids; }

private:
    // The book a hit of this colour takes, 1-5.
    int chooseBook(CandyColor color) const;

    int _books = kBooks;
    bool _bookShown[kBooks] = {true, true, true, true, true};
    sugar::Node* _bookNodes[kBooks] = {};  // children "book1".."book5" of the picture, not owned
    pro::List<int> _hitUids;               // explosion groups that already took a book
};
