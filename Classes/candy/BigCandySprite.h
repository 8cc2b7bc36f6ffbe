// BigCandySprite: the base of the pieces that span several cells (vault, big cup, bookshelf,
// umbrella). One instance sits in every covered cell; the one on the top-left cell is the master
// and carries picture and state, the others only forward to it. The board links them at load.
#pragma once

#include "candy/CandySprite.h"

class BigCandySprite : public CandySprite {
public:
    bool initWithKind(const CandyKind& kind, Board* board) override;  // master = null
    pro::IntVec2 getCandySize() const override;                       // (2, 2)

    virtual bool isMaster() const;  // master == this
    virtual BigCandySprite* getMaster() const;
    virtual void setMaster(BigCandySprite* master);

protected:
    BigCandySprite* _master = nullptr;  // not owned
};
