#include "candy/kinds/UmbrellaCandySprite.h"

#include <string>

#include "candy/kinds/ImageParts.h"
#include "engine/core/Node.h"

bool UmbrellaCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    _panelsLeft = kPanels;
    for (sugar::Node*& panel : _panels) panel = nullptr;
    if (!BigCandySprite::initWithKind(kind, board)) return false;
    if (getExtra() != 0) return true;  // a covered square shows nothing of its own
    // Panel of colour c is the part "piece_<c - 1>" of "empty".
    for (int i = 0; i < kPanels; ++i) {
        const std::string name = formatWithNumber("piece_%d", i);
        _panels[i] = findImagePart(getImage(), {"empty", name.c_str()});
        if (_panels[i]) _panels[i]->setVisible(false);
    }
    return true;
}

bool UmbrellaCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

sugar::Node* UmbrellaCandySprite::getPanel(CandyColor color) const {
    const int c = toInt(color);
    return (c >= 1 && c <= kPanels) ? _panels[c - 1] : nullptr;
}
