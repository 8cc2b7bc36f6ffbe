// The pictures drawn between joined neighbours (chain links, button lines). A piece draws only the
// links towards its left and upper neighbours, so every pair gets one picture; each link node is
// made once, lives in the piece's parent beside the piece, and is then only shown or hidden.
#pragma once

#include "engine/core/Node.h"

class CandySprite;

namespace piece_rules {

// Where and how a link is drawn, in the coordinates of the piece's parent.
struct LinkPlacement {
    const char* file = nullptr;  // layout of the link
    float row = 0.0f;            // fractional board square of its centre
    float col = 0.0f;
    float rotation = 0.0f;       // degrees
    float scale = 1.0f;          // relative to the board's candy scale
    int z = 0;
};

// Shows the link (making it first when `link` is empty) or hides it. Nothing for a piece that has
// no board, host or parent; a hidden link that does not exist yet is not made.
void setLinkShown(const CandySprite& piece, sugar::RefPtr<sugar::Node>& link, const LinkPlacement& placement,
                  bool show);

// Takes the link off its parent and forgets it (a piece going back to its pool leaves nothing).
void dropLink(sugar::RefPtr<sugar::Node>& link);

}  // namespace piece_rules
