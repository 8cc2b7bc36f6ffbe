// The picture of a piece: a sprite frame or an animated layout chosen from its kind, scaled from
// the picture's design size to the default cell; and the piece's named animations.
#include <typeinfo>

#include "board/Board.h"
#include "candy/CandyAssets.h"
#include "candy/CandyImageNames.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "level/Level.h"

namespace {

// The design size of a piece's picture in design units; pictures are scaled by 75 / it.
float designSizeOf(CandyType type) {
    switch (type) {
    case CandyType::PLANE: return 122.0f;
    case CandyType::PADLOCK:
    case CandyType::BUTTON:
    case CandyType::CHAINED: return 90.0f;
    default: return gMatchDefCellSize;
    }
}

const char* const kNoAnimCallbackKey = "noanim_callback";

}  // namespace

void CandySprite::releaseImage(bool keepPlaceholder) {
    if (_image) {
        // A placeholder (the layout file is missing) goes back to the spawn manager, which hands
        // it out again as new for the next piece of that look.
        const bool placeholder = keepPlaceholder && !_timeline && typeid(*_image) == typeid(sugar::Node);
        const sugar::RefPtr<sugar::Node> kept = placeholder ? sugar::RefPtr<sugar::Node>(_image) : nullptr;
        _image->removeFromParent(true);
        _image = nullptr;
        if (kept) SpawnManager::getInstance()->giveBackLayout(kept);
    }
    if (_timeline) {
        candy_assets::releaseTimeline(_timeline);
        _timeline = nullptr;
    }
}

void CandySprite::updateImage() {
    // Coloured pieces always carry a colour on the board; the level's table chooses it.
    if (needsCandyColor(_kind.type) && _kind.color == CandyColor::NONE && _board && _board->_level) {
        _kind.color = _board->_level->getRandomColor(CandyColor::NONE, CandyColor::NONE);
        noteBoardChange();
    }

    _imageName = candy_image_names::nameFor(_kind);
    const std::string& name = _imageName;
    if (candy_assets::isLayoutFile(name)) {
        if (!_image) {
            sugar::Timeline* timeline = nullptr;
            sugar::RefPtr<sugar::Node> layout = SpawnManager::getInstance()->takePlaceholder(name);
            if (!layout) layout = candy_assets::loadLayout(name, &timeline);
            if (layout) {
                addChild(layout);
                _image = layout.get();
                _timeline = timeline;
                // A new piece pops in once, then idles; the vault keeps its closed door.
                const bool loopsNormal = _kind.type != CandyType::VAULT;
                playAnim("spawn", false, [this, loopsNormal] {
                    if (loopsNormal) playAnim("normal", true, nullptr);
                });
            } else if (timeline) {
                candy_assets::releaseTimeline(timeline);
            }
        }
    } else if (!name.empty()) {
        if (!_image || !candy_assets::setSpriteFrame(_image, name)) {
            releaseImage();
            sugar::RefPtr<sugar::Node> sprite = candy_assets::createSprite(name);
            addChild(sprite);
            _image = sprite.get();
        }
    } else {
        releaseImage();
    }
    if (_image) _image->setScale(gMatchDefCellSize / designSizeOf(_kind.type));
}

void CandySprite::playAnim(const std::string& name, bool loop, const std::function<void()>& done) {
    if (_timeline && candy_assets::hasAnimation(_timeline, name) &&
        candy_assets::playAnimation(_image, name, loop, done))
        return;
    // Without that animation the caller's follow-up still runs, on the next frame. It waits in
    // the piece, and a later fallback replaces it just as its timer replaces the earlier timer;
    // the timer itself then holds no more than the piece and needs no heap block.
    if (!done) return;
    _noAnimDone = done;
    scheduleOnce(
        [this](float) {
            std::function<void()> work = std::move(_noAnimDone);  // the call may set a new follow-up
            _noAnimDone = nullptr;
            if (work) work();
        },
        0.0f, kNoAnimCallbackKey);
}
