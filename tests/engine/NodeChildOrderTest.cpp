// A parent's children under long runs of arrivals, departures and z changes: the children stay
// in drawing order (ascending z, equal z by arrival) and each removal takes exactly the node
// asked for, also when a node leaves or comes back while it is being taken away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"

using namespace sugar;

namespace {

// The expected order, kept the plain way: a newcomer (or a node given a new z) goes behind
// every node of equal or lower z.
class OrderModel {
public:
    void add(Node* node, int z) {
        auto pos = std::find_if(order_.begin(), order_.end(), [z](const Item& item) { return item.z > z; });
        order_.insert(pos, Item{node, z});
    }
    void remove(Node* node) {
        order_.erase(std::find_if(order_.begin(), order_.end(), [node](const Item& item) { return item.node == node; }));
    }
    std::vector<Node*> nodes() const {
        std::vector<Node*> out;
        for (const Item& item : order_) out.push_back(item.node);
        return out;
    }
    std::size_t size() const { return order_.size(); }
    Node* at(std::size_t i) const { return order_[i].node; }

private:
    struct Item {
        Node* node;
        int z;
    };
    std::vector<Item> order_;
};

// A small fixed generator, so that every run plays the same operations.
struct Lcg {
    std::uint32_t state;
    std::uint32_t next(std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
};

void playOperations(Node& parent, std::uint32_t seed) {
    OrderModel model;
    std::vector<RefPtr<Node>> pool;
    for (int i = 0; i < 40; ++i) {
        pool.push_back(Node::create());
        pool.back()->setTag(i);
    }
    Lcg rng{seed};
    for (int op = 0; op < 3000; ++op) {
        const std::uint32_t kind = rng.next(5);
        const int z = static_cast<int>(rng.next(5)) - 2;
        if (kind <= 1 || model.size() == 0) {
            Node* node = pool[rng.next(static_cast<std::uint32_t>(pool.size()))].get();
            if (node->getParent()) continue;
            ASSERT_TRUE(parent.addChild(node, z));
            model.add(node, z);
        } else if (kind == 2) {
            Node* node = model.at(rng.next(static_cast<std::uint32_t>(model.size())));
            parent.removeChild(node);
            model.remove(node);
            EXPECT_EQ(node->getParent(), nullptr);
        } else if (kind == 3) {
            Node* node = model.at(rng.next(static_cast<std::uint32_t>(model.size())));
            node->removeFromParent();
            model.remove(node);
        } else if (rng.next(3) == 0) {
            // Asked of the parent, even the same z moves the node behind its equals.
            Node* node = model.at(rng.next(static_cast<std::uint32_t>(model.size())));
            parent.reorderChild(node, z);
            model.remove(node);
            model.add(node, z);
            EXPECT_EQ(node->getLocalZOrder(), z);
        } else {
            Node* node = model.at(rng.next(static_cast<std::uint32_t>(model.size())));
            const bool moves = node->getLocalZOrder() != z;  // an unchanged z keeps the place
            node->setLocalZOrder(z);
            if (moves) {
                model.remove(node);
                model.add(node, z);
            }
        }
        ASSERT_EQ(parent.getChildren(), model.nodes()) << "after operation " << op;
    }
}

}  // namespace

TEST(NodeChildOrder, LongRunsOfArrivalsDeparturesAndZChangesKeepDrawingOrder) {
    for (std::uint32_t seed : {1u, 7u, 12345u}) {
        auto parent = Node::create();
        playOperations(*parent, seed);
    }
}

TEST(NodeChildOrder, TheSameHoldsOnTheRunningScene) {
    HeadlessDriver driver;
    Scene* scene = driver.runScene();
    auto parent = Node::create();
    scene->addChild(parent);
    playOperations(*parent, 99u);
}

namespace {

// Takes itself away while it is being taken away, and, if asked, joins the same parent again
// at another z before the outer removal goes on.
class Leaver : public Node {
public:
    Node* rejoin = nullptr;
    int rejoinZ = 0;
    int exits = 0;
    void onExit() override {
        ++exits;
        Node::onExit();
        if (exits > 1) return;
        removeFromParent();
        if (rejoin) rejoin->addChild(this, rejoinZ);
    }
};

std::string tags(const Node& parent) {
    std::string s;
    for (const Node* n : parent.getChildren()) s += std::to_string(n->getTag()) + ",";
    return s;
}

}  // namespace

TEST(NodeChildOrder, ANodeLeavingOrRejoiningDuringItsOwnRemovalEndsOutsideAndSiblingsStay) {
    for (const bool rejoins : {false, true}) {
        HeadlessDriver driver;
        Scene* scene = driver.runScene();
        auto parent = Node::create();
        scene->addChild(parent);
        for (int i = 0; i < 6; ++i) parent->addChild(Node::create(), i % 3, i);
        auto leaver = make<Leaver>();
        leaver->setTag(9);
        parent->addChild(leaver, 1);
        ASSERT_EQ(tags(*parent), "0,3,1,4,9,2,5,");
        if (rejoins) {
            leaver->rejoin = parent.get();
            leaver->rejoinZ = -1;
        }
        parent->removeChild(leaver.get());
        EXPECT_EQ(leaver->getParent(), nullptr) << "rejoins " << rejoins;
        EXPECT_EQ(tags(*parent), "0,3,1,4,2,5,") << "rejoins " << rejoins;
        EXPECT_EQ(leaver->getReferenceCount(), 1u) << "the parent let go of every reference it took";
    }
}
