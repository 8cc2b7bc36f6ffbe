// SpawnManager: the pools of pieces. Effects and score labels are in SpawnEffects.cpp.
#include "candy/SpawnManager.h"

#include <typeinfo>

#include "candy/CandySprite.h"
#include "candy/kinds/CandyFactory.h"
#include "engine/core/Label.h"
#include "engine/core/LayoutNode.h"
#include "candy/CandyAssets.h"

namespace {

constexpr int kPreloadPieces = 20;  // of each line piece, plane and bomb

bool isPoolType(int type) { return type >= 0 && type < kCandyTypeCount; }

thread_local SpawnManager* tThreadManager = nullptr;

}  // namespace

SpawnManager* SpawnManager::getInstance() {
    if (tThreadManager) return tThreadManager;
    static SpawnManager* instance = new SpawnManager();  // lives for the whole run
    return instance;
}

SpawnManager::ThreadScope::ThreadScope() : own(new SpawnManager()), previous(tThreadManager) {
    tThreadManager = own;
}

SpawnManager::ThreadScope::~ThreadScope() {
    delete own;  // its nodes go while the manager is still this thread's
    tThreadManager = previous;
}

SpawnManager::~SpawnManager() {
    releasePooledCandies();
    for (pro::Stack<sugar::Node*>& pool : _effectPools) {
        while (sugar::Node* effect = pool.pop()) effect->release();
    }
    while (sugar::Label* label = _labelPool.pop()) label->release();
}

void SpawnManager::preloadResources() {
    for (CandyType type : {CandyType::HORIZONTAL, CandyType::VERTICAL, CandyType::PLANE, CandyType::BOMB}) {
        pro::Stack<CandySprite*>& pool = _candyPools[toInt(type)];
        while (pool.count < kPreloadPieces) {
            CandySprite* candy = createCandySprite(type);
            if (!candy) break;
            candy->_pooled = true;
            pool.push(candy);
        }
    }
    preloadEffects();
}

CandySprite* SpawnManager::createCandySprite(CandyType type) {
    if (!isValidCandyType(type)) return nullptr;
    return createCandyOfType(type);
}

CandySprite* SpawnManager::spawnCandySprite(const CandyKind& kind, Board* board) {
    const int type = toInt(kind.type);
    if (!isValidCandyType(kind.type)) return nullptr;  // nothing to make: the caller leaves the cell empty
    CandySprite* candy = _candyPools[type].pop();
    if (!candy) candy = createCandySprite(kind.type);
    if (!candy) return nullptr;
    candy->_pooled = false;
    if (!candy->initWithKind(kind, board)) {
        candy->_pooled = true;
        _candyPools[type].push(candy);
        return nullptr;
    }
    candy->setRotation(0.0f);
    candy->setOpacity(255);
    candy->setVisible(true);
    return candy;
}

void SpawnManager::returnCandySprite(CandySprite* candy) {
    if (!candy) return;
    const int type = candy->getTypeValue();
    if (!isPoolType(type)) return;
    // Taking back a piece twice would hand it out to two owners later.
    if (candy->_pooled) return;
    candy->_pooled = true;
    _candyPools[type].push(candy);
}

int SpawnManager::getPooledCandyCount(CandyType type) const {
    const int value = toInt(type);
    return isPoolType(value) ? _candyPools[value].count : 0;
}

sugar::RefPtr<sugar::Node> SpawnManager::takeLayout(const std::string& file) {
    // Newest first: the most recent burst of a colour is the likeliest to be free again.
    for (std::size_t i = _layoutPool.size(); i-- > 0;) {
        if (_layoutPool[i]->getLayoutName() != file) continue;
        sugar::RefPtr<sugar::LayoutNode> node = std::move(_layoutPool[i]);
        _layoutPool.erase(_layoutPool.begin() + static_cast<std::ptrdiff_t>(i));
        // One that cannot be reset (still held somewhere) goes; a new build takes its place.
        if (node->resetToFresh()) return node;
        break;
    }
    if (sugar::RefPtr<sugar::Node> placeholder = takePlaceholder(file)) return placeholder;
    return candy_assets::loadLayout(file, nullptr);
}

sugar::RefPtr<sugar::Node> SpawnManager::takePlaceholder(const std::string& file) {
    // A file that gave a placeholder gives one again (its miss is remembered until the pools are
    // emptied): without art every burst and every piece shows one.
    const auto it = _placeholderPool.find(file);
    if (it == _placeholderPool.end() || it->second.empty()) return nullptr;
    sugar::RefPtr<sugar::Node> node = std::move(it->second.back());
    it->second.pop_back();
    --_placeholderCount;
    // One that cannot be made new (still held somewhere) goes; the caller builds one instead.
    if (node->resetToNew()) return node;
    return nullptr;
}

void SpawnManager::giveBackLayout(sugar::RefPtr<sugar::Node> node) {
    if (!node || node->getParent()) return;
    // Bounded by the bursts and looks in play at once; the caps only guard against a caller that
    // never takes.
    if (typeid(*node) == typeid(sugar::Node)) {
        if (!candy_assets::isLayoutFile(node->getName()) || !node->getChildren().empty() ||
            _placeholderCount >= kMaxPooledLayouts)
            return;
        const std::string& name = node->getName();
        _placeholderPool[name].push_back(std::move(node));
        ++_placeholderCount;
        return;
    }
    auto* layout = dynamic_cast<sugar::LayoutNode*>(node.get());
    if (!layout || layout->getLayoutName().empty() || _layoutPool.size() >= kMaxPooledLayouts) return;
    _layoutPool.emplace_back(layout);
}

int SpawnManager::getPooledLayoutCount() const { return static_cast<int>(_layoutPool.size()); }

int SpawnManager::getPooledPlaceholderCount() const { return static_cast<int>(_placeholderCount); }

void SpawnManager::releasePooledCandies() {
    _layoutPool.clear();
    _placeholderPool.clear();
    _placeholderCount = 0;
    // A pooled piece goes as it is: the pool holds its only reference, and its image goes with it.
    for (int type = 1; type < kCandyTypeCount; ++type) {
        while (CandySprite* candy = _candyPools[type].pop()) candy->release();
    }
}
