// SpawnManager: the factory and pool of pieces, effect nodes and score labels. Pieces and effects
// are created and thrown away constantly during cascades, so every one of them is pooled: a
// pooled object holds the one reference taken when it was created, handing it out or taking it
// back does not change that count. The process's one is created on first use and kept for the
// whole run; a thread that plays attempts beside others has one of its own (ThreadScope).
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "candy/EffectType.h"
#include "engine/core/Node.h"
#include "engine/core/PointerSet.h"
#include "level/CandyKind.h"
#include "pro/Stack.h"

class Board;
class CandySprite;

namespace sugar {
class Label;
class LayoutNode;
}

class SpawnManager {
public:
    // This thread's own manager while a ThreadScope lives on it, else the process's.
    static SpawnManager* getInstance();

    // Gives the thread that makes it a manager of its own until it goes, when every node its
    // pools hold is let go. Its nodes belong to the thread's director: make the scope after the
    // thread's Director::ThreadScope, so that it goes first.
    class ThreadScope {
    public:
        ThreadScope();
        ~ThreadScope();
        ThreadScope(const ThreadScope&) = delete;
        ThreadScope& operator=(const ThreadScope&) = delete;

    private:
        SpawnManager* own;
        SpawnManager* previous;
    };

    SpawnManager(const SpawnManager&) = delete;
    SpawnManager& operator=(const SpawnManager&) = delete;

    // Tops the pools up to 20 of each line piece, plane and bomb and to 90 / 30 / 1 effects.
    void preloadResources();

    // A new piece of the class of the type, or null for 0, values above 39 and a failed init.
    CandySprite* createCandySprite(CandyType type);
    // A pooled or new piece initialised with the kind; null when nothing can be made for it.
    CandySprite* spawnCandySprite(const CandyKind& kind, Board* board);
    // Back to the pool of its type; null and a piece the pool already holds are ignored.
    void returnCandySprite(CandySprite* candy);

    // A new effect node (".csb" layout node, ".plist" particle system), or null for types >= 3.
    // When tagged, the node's user data names its pool, so returnEffect can take it back.
    sugar::RefPtr<sugar::Node> createEffect(EffectType type, bool tagged);
    // A pooled or new tagged effect prepared for the colour. The pool keeps its reference: hand
    // the node back with returnEffect when it is done.
    sugar::Node* spawnEffect(EffectType type, CandyColor color);
    // A one-shot effect in a new holder node: plays `animation` if the node has it and calls
    // `done` with the holder when it ends (on the next frame when it has no such animation).
    sugar::RefPtr<sugar::Node> spawnEffect(EffectType type, CandyColor color, const char* animation,
                                           const std::function<void(sugar::Node*)>& done);
    void returnEffect(sugar::Node* effect);  // null and untagged nodes are ignored

    // A pooled or new label showing the score with thousands commas, tinted by the colour.
    sugar::Label* spawnScoreLabel(int score, CandyColor color);
    void returnScoreLabel(sugar::Label* label);

    // A layout node of the file (".csb"): one given back earlier, reset to exactly what a new
    // build gives, when there is one; else a new build (a placeholder when the file is missing).
    sugar::RefPtr<sugar::Node> takeLayout(const std::string& file);
    // A layout node off the scene, kept for takeLayout; others are let go. So is the placeholder
    // takeLayout gave for a missing file (a plain node named after it): taken again for that file,
    // it is made new in place, without a second look for the file.
    void giveBackLayout(sugar::RefPtr<sugar::Node> node);
    // Only that: a placeholder given back for the file, made new, or null (pieces' pictures).
    sugar::RefPtr<sugar::Node> takePlaceholder(const std::string& file);
    int getPooledLayoutCount() const;
    int getPooledPlaceholderCount() const;

    // Pieces waiting in the pool of a type (0 for values outside 0..39).
    int getPooledCandyCount(CandyType type) const;
    // Deletes every piece and layout node waiting in the pools (each pool holds the only
    // reference), so that the next attempt in this process starts from the same state as the
    // first and memory does not grow over many attempts.
    void releasePooledCandies();
    int getPooledEffectCount(EffectType type) const;

    // 1: special pieces show their skeletal-animation effects instead of the layout effects.
    int useSpineEffects = 1;

private:
    SpawnManager() = default;
    ~SpawnManager();  // lets go of every pooled node
    void preloadEffects();  // 90 / 30 / 1 effects of types 0 / 1 / 2

    pro::Stack<CandySprite*> _candyPools[kCandyTypeCount];
    pro::Stack<sugar::Node*> _effectPools[EFFECT_TYPE_COUNT];
    pro::Stack<sugar::Label*> _labelPool;
    // The effects and labels those two hold, so that a second return is known without a search
    // of a pool of dozens.
    sugar::PointerSet<sugar::Node> _pooledNodes;
    // Layout nodes given back, with their file's name (the data's, shared by every build).
    std::vector<sugar::RefPtr<sugar::LayoutNode>> _layoutPool;
    // Placeholders given back, by the missing file each is named after (a few dozen names at
    // most: the looks of pieces and bursts), newest last.
    std::unordered_map<std::string, std::vector<sugar::RefPtr<sugar::Node>>> _placeholderPool;
    std::size_t _placeholderCount = 0;

    // The texts of recent scores, each slot for the scores that hash to it: a cascade shows the
    // same few scores again and again, and formatting one costs more than the rest of a label.
    struct ScoreText {
        int score = 0;
        bool filled = false;
        std::string text;
    };
    static constexpr unsigned kScoreTextSlots = 16;
    static constexpr std::size_t kMaxPooledLayouts = 256;
    ScoreText _scoreTexts[kScoreTextSlots];
    const std::string& scoreText(int score);
};
