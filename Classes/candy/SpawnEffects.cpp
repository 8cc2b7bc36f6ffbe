// SpawnManager: the pools of effect nodes and score labels.
#include <string>

#include "candy/CandyAssets.h"
#include "candy/SpawnManager.h"
#include "level/CandyColor.h"
#include "pro/Util.h"
#include "engine/core/InstantActions.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"

namespace {

struct EffectAsset {
    const char* file;
    // A level to fill the pool to before play, not a cap: when the pool runs dry, spawnEffect
    // makes more, and those join it when they come back.
    int preloaded;
};

// By EffectType: the asset and how many are made ahead of play.
constexpr EffectAsset kEffectAssets[EFFECT_TYPE_COUNT] = {
    {"effect/particle/particle_die_normal_candy.plist", 90},
    {"effect/plane_flying.csb", 30},
    {"effect/explode_bomb_new.csb", 1},
};

bool isEffectType(int type) { return type >= 0 && type < EFFECT_TYPE_COUNT; }

// The size test must come first: for a 3-letter text and ".csb", 3 - 4 would wrap round to a huge
// offset and compare would throw.
bool endsWith(const std::string& text, const char* suffix) {
    const std::string tail(suffix);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The pool of a tagged effect is kept in its user data as type + 1, so 0 means "not pooled".
void tagEffect(sugar::Node* node, EffectType type) { node->setUserInt(static_cast<int>(type) + 1); }
// Undoes tagEffect: a stored 3 gives type 2, and a stored 0 gives -1, which isEffectType refuses.
int effectTagOf(const sugar::Node* node) { return static_cast<int>(node->getUserInt()) - 1; }

}  // namespace

void SpawnManager::preloadEffects() {
    for (int type = 0; type < EFFECT_TYPE_COUNT; ++type) {
        pro::Stack<sugar::Node*>& pool = _effectPools[type];
        while (pool.count < kEffectAssets[type].preloaded) {
            sugar::RefPtr<sugar::Node> effect = createEffect(static_cast<EffectType>(type), true);
            // A failed build does not raise the count, so going on would loop for ever; the pool
            // just stays short.
            if (!effect) break;
            // The set and the stacks must change together. The node is entered here while the
            // RefPtr still holds it; detach then leaves that reference to the pool.
            _pooledNodes.insert(effect.get());
            pool.push(effect.detach());
        }
    }
}

sugar::RefPtr<sugar::Node> SpawnManager::createEffect(EffectType type, bool tagged) {
    if (!isEffectType(type)) return nullptr;
    const std::string file = kEffectAssets[type].file;
    sugar::RefPtr<sugar::Node> node;
    if (endsWith(file, ".csb")) {
        node = candy_assets::loadLayout(file, nullptr);
    } else if (endsWith(file, ".plist")) {
        node = candy_assets::loadParticles(file);
    }
    if (!node) return nullptr;
    if (tagged) tagEffect(node.get(), type);
    return node;
}

sugar::Node* SpawnManager::spawnEffect(EffectType type, CandyColor color) {
    if (!isEffectType(type)) return nullptr;
    sugar::Node* effect = _effectPools[type].pop();
    // Without this, returnEffect would take the node for one still pooled and ignore it, and it
    // would never be reused.
    if (effect) _pooledNodes.erase(effect);
    if (!effect) effect = createEffect(type, true).detach();  // the pool's reference from now on
    if (!effect) return nullptr;
    // A reused node may come back hidden or faded by its last use.
    effect->setVisible(true);
    effect->setOpacity(255);
    if (type == EFFECT_PLANE_FLYING) {
        candy_assets::restartParticles(effect, "smoke");
    } else if (type == EFFECT_BOMB_EXPLODE) {
        // The picture number is the colour's value less one: value 3 shows block_bomb_2.png.
        if (auto* candy = dynamic_cast<sugar::Sprite*>(pro::Util::getChildByName(effect, "candy")))
            candy->setSpriteFrame("images/plist/img_candy/block_bomb_" + std::to_string(toInt(color) - 1) + ".png");
    }
    return effect;
}

sugar::RefPtr<sugar::Node> SpawnManager::spawnEffect(EffectType type, CandyColor color, const char* animation,
                                                     const std::function<void(sugar::Node*)>& done) {
    sugar::Node* effect = spawnEffect(type, color);
    // No holder is made in this case, and `done` is never called.
    if (!effect) return nullptr;
    sugar::RefPtr<sugar::Node> holder = sugar::Node::create();
    holder->addChild(effect);
    sugar::Node* holderNode = holder.get();
    // Holds the holder by plain pointer, since a counted one kept inside the holder's own callback
    // would keep it alive for ever. `done` is copied, so the caller's function need not outlive
    // this call.
    const auto finish = [holderNode, done] {
        if (done) done(holderNode);
    };
    if (animation && candy_assets::playAnimation(effect, animation, false, finish)) return holder;
    // Without that animation the follow-up still runs, on the next frame.
    holder->scheduleOnce([finish](float) { finish(); }, 0.0f, "effect_done");
    return holder;
}

void SpawnManager::returnEffect(sugar::Node* effect) {
    if (!effect) return;
    const int type = effectTagOf(effect);
    if (!isEffectType(type) || _pooledNodes.contains(effect)) return;
    // Keeps the node alive while its parent lets go; the release at the end evens the count,
    // leaving the pool's reference as it was.
    effect->retain();
    effect->removeFromParent(true);
    _pooledNodes.insert(effect);
    _effectPools[type].push(effect);
    effect->release();
}

int SpawnManager::getPooledEffectCount(EffectType type) const {
    return isEffectType(type) ? _effectPools[type].count : 0;
}

sugar::Label* SpawnManager::spawnScoreLabel(int score, CandyColor color) {
    sugar::Label* label = _labelPool.pop();
    if (label) _pooledNodes.erase(label);
    if (!label) label = sugar::Label::createWithBMFont("Font/fnt_common.fnt", "").detach();  // the pool's reference
    if (!label) return nullptr;
    label->setString(scoreText(score));
    const CandyTint tint = getCandyTint(color);
    label->setColor(sugar::Color3B(tint.r, tint.g, tint.b));
    label->setOpacity(255);
    label->setVisible(true);
    return label;
}

// The reference points into the slot, so it holds only until another score lands there;
// spawnScoreLabel uses it at once.
const std::string& SpawnManager::scoreText(int score) {
    // The product wraps at 32 bits: score 60 gives 352355708, whose top 4 bits are 1, and score
    // 120 gives slot 2.
    const unsigned slot = (static_cast<unsigned>(score) * 2654435761u) >> 28;  // the top 4 bits: 16 slots
    ScoreText& entry = _scoreTexts[slot % kScoreTextSlots];
    // `filled` matters for score 0, which an unused slot would otherwise seem to hold already,
    // with an empty text.
    if (!entry.filled || entry.score != score) {
        entry.score = score;
        entry.text = pro::Util::getCommaString(score, ",");
        entry.filled = true;
    }
    return entry.text;
}

void SpawnManager::returnScoreLabel(sugar::Label* label) {
    // Labels carry no type tag; the set shared with the effects is what stops a second return from
    // pushing one label twice.
    if (!label || _pooledNodes.contains(label)) return;
    label->retain();
    label->removeFromParent(true);
    _pooledNodes.insert(label);
    _labelPool.push(label);
    label->release();
}
