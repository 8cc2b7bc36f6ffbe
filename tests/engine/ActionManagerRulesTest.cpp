// The action manager against a plain model of its rules, over long random scripts: targets step
// in the order of their first action and actions in the order they were added; actions added
// during a pass wait for the next; removed ones are never stepped again; a paused target skips
// its turn, also when it is paused by one of its own steps; a target is retained exactly while it
// has actions, and comes back at the end of the order. Scripts mix targets with one action and
// targets with many, and steps that add, stop, pause and resume, so the layout of the manager's
// lists (inline entries, spilled ones, elements moving up as others leave) is walked through.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Node.h"
#include "engine/headless/HeadlessDriver.h"

using namespace sugar;

namespace {

enum class OpKind { None, Add, Remove, RemoveByTag, RemoveAllByTag, StopAll, Pause, Resume, RemoveAll };

struct Op {
    OpKind kind = OpKind::None;
    int plan = -1;  // Add: the action to add; Remove: the action to remove
    int node = 0;
    int tag = 0;
    bool paused = false;  // Add: the paused flag given to addAction
};

// One action of a script: on which node it runs, how many steps it lasts (0 = never ends), its
// tag, and what it does in its own step number `hookStep` (at most once).
struct Plan {
    int node = 0;
    int frames = 0;
    int tag = 0;
    int hookStep = 0;
    Op hook;
};

struct Script {
    int nodes = 0;
    std::vector<Plan> plans;
    std::vector<std::vector<Op>> betweenFrames;  // the ops before each frame
};

// What both sides report: each step (frame, plan) and, after each frame, each node's state.
struct Record {
    int frame;
    int plan;       // -1 for a state record
    int node;       // state: the node
    int running;    // state: running actions
    int retained;   // state: 1 when the manager holds the node
    int byTag[3];   // state: plan found for tags 0..2, or -1
    bool paused;
    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Record& r) {
    if (r.plan >= 0) return out << "frame " << r.frame << " steps action " << r.plan;
    return out << "frame " << r.frame << " node " << r.node << ": " << r.running << " running, retained "
               << r.retained << ", tags " << r.byTag[0] << "/" << r.byTag[1] << "/" << r.byTag[2]
               << (r.paused ? ", paused" : "");
}

Script makeScript(std::uint32_t seed, int nodes, int frames, int opsPerFrame) {
    std::mt19937 rng(seed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    Script script;
    script.nodes = nodes;
    // A new plan; its hook, when it adds, refers to a plan made for that hook alone.
    auto newPlan = [&](auto& self, int depth) -> int {
        Plan plan;
        plan.node = pick(nodes);
        plan.frames = pick(5) == 0 ? 0 : 1 + pick(6);
        plan.tag = pick(3);
        plan.hookStep = 1 + pick(4);
        const int kind = pick(10);
        Op& hook = plan.hook;
        hook.node = pick(nodes);
        hook.tag = pick(3);
        if (kind <= 2 && depth < 3) {
            hook.kind = OpKind::Add;
            hook.paused = pick(8) == 0;
        } else if (kind == 3) {
            hook.kind = OpKind::Remove;
        } else if (kind == 4) {
            hook.kind = OpKind::StopAll;
        } else if (kind == 5) {
            hook.kind = pick(2) ? OpKind::RemoveByTag : OpKind::RemoveAllByTag;
        } else if (kind == 6) {
            hook.kind = OpKind::Pause;
        } else if (kind == 7) {
            hook.kind = OpKind::Resume;
        }
        const int index = static_cast<int>(script.plans.size());
        script.plans.push_back(plan);
        if (hook.kind == OpKind::Add) {
            const int child = self(self, depth + 1);
            script.plans[index].hook.plan = child;
            script.plans[index].hook.node = script.plans[child].node;
        } else if (hook.kind == OpKind::Remove) {
            script.plans[index].hook.plan = pick(index + 1);  // itself or an earlier one
        }
        return index;
    };
    for (int f = 0; f < frames; ++f) {
        std::vector<Op> ops;
        const int count = pick(opsPerFrame + 1);
        for (int k = 0; k < count; ++k) {
            Op op;
            const int kind = pick(20);
            op.node = pick(nodes);
            op.tag = pick(3);
            if (kind < 11) {
                op.kind = OpKind::Add;
                op.plan = newPlan(newPlan, 0);
                op.node = script.plans[op.plan].node;
                op.paused = pick(10) == 0;
            } else if (kind < 13) {
                op.kind = OpKind::Remove;
                op.plan = pick(static_cast<int>(script.plans.size()) + 1) - 1;
                if (op.plan < 0) continue;
            } else if (kind < 14) {
                op.kind = OpKind::StopAll;
            } else if (kind < 15) {
                op.kind = pick(2) ? OpKind::RemoveByTag : OpKind::RemoveAllByTag;
            } else if (kind < 17) {
                op.kind = OpKind::Pause;
            } else if (kind < 19) {
                op.kind = OpKind::Resume;
            } else if (pick(8) == 0) {
                op.kind = OpKind::RemoveAll;
            } else {
                continue;
            }
            ops.push_back(op);
        }
        script.betweenFrames.push_back(ops);
    }
    return script;
}

// The rules, written the plain way.
class Model {
public:
    Model(const Script& script, std::vector<Record>& log) : script_(script), log_(log) {}

    void apply(const Op& op) {
        switch (op.kind) {
            case OpKind::None:
                return;
            case OpKind::Add: {
                if (op.paused) paused_.insert(op.node);
                Target* target = find(op.node);
                if (!target) {
                    targets_.push_back(Target{op.node, {}});
                    target = &targets_.back();
                }
                target->actions.push_back(Entry{op.plan, 0, inPass_, false});
                return;
            }
            case OpKind::Remove:
                for (Target& t : targets_) {
                    for (Entry& e : t.actions) {
                        if (e.plan == op.plan && !e.removed) {
                            e.removed = true;
                            return compactOutsidePass();
                        }
                    }
                }
                return;
            case OpKind::RemoveByTag:
            case OpKind::RemoveAllByTag:
                if (Target* target = find(op.node)) {
                    for (Entry& e : target->actions) {
                        if (!e.removed && script_.plans[e.plan].tag == op.tag) {
                            e.removed = true;
                            if (op.kind == OpKind::RemoveByTag) break;
                        }
                    }
                    compactOutsidePass();
                }
                return;
            case OpKind::StopAll:
                if (Target* target = find(op.node)) {
                    for (Entry& e : target->actions) e.removed = true;
                    compactOutsidePass();
                }
                return;
            case OpKind::Pause:
                paused_.insert(op.node);
                return;
            case OpKind::Resume:
                paused_.erase(op.node);
                return;
            case OpKind::RemoveAll:
                for (Target& t : targets_) {
                    for (Entry& e : t.actions) e.removed = true;
                }
                compactOutsidePass();
                paused_.clear();
                return;
        }
    }

    void frame(int number) {
        inPass_ = true;
        const std::size_t targetCount = targets_.size();
        for (std::size_t t = 0; t < targetCount; ++t) {
            const int node = targets_[t].node;
            if (paused_.count(node)) continue;
            const std::size_t actionCount = targets_[t].actions.size();
            for (std::size_t i = 0; i < actionCount; ++i) {
                if (targets_[t].actions[i].removed || targets_[t].actions[i].fresh) continue;
                const int plan = targets_[t].actions[i].plan;
                const Plan& s = script_.plans[plan];
                log_.push_back(Record{number, plan, 0, 0, 0, {}, false});
                const int steps = ++targets_[t].actions[i].steps;
                if (steps == s.hookStep) apply(s.hook);
                Entry& e = targets_[t].actions[i];
                if (!e.removed && s.frames > 0 && steps >= s.frames) e.removed = true;
                if (paused_.count(node)) break;
            }
        }
        inPass_ = false;
        for (Target& t : targets_) {
            for (Entry& e : t.actions) e.fresh = false;
        }
        compact();
    }

    void report(int number) {
        for (int node = 0; node < script_.nodes; ++node) {
            Record r{number, -1, node, 0, 0, {-1, -1, -1}, paused_.count(node) != 0};
            if (const Target* target = find(node)) {
                r.retained = 1;
                for (const Entry& e : target->actions) {
                    if (e.removed) continue;
                    ++r.running;
                    int& byTag = r.byTag[script_.plans[e.plan].tag];
                    if (byTag < 0) byTag = e.plan;
                }
            }
            log_.push_back(r);
        }
    }

private:
    struct Entry {
        int plan;
        int steps;
        bool fresh;
        bool removed;
    };
    struct Target {
        int node;
        std::vector<Entry> actions;
    };

    Target* find(int node) {
        for (Target& t : targets_) {
            if (t.node == node) return &t;
        }
        return nullptr;
    }
    void compactOutsidePass() {
        if (!inPass_) compact();
    }
    void compact() {
        for (Target& t : targets_) std::erase_if(t.actions, [](const Entry& e) { return e.removed; });
        std::erase_if(targets_, [](const Target& t) { return t.actions.empty(); });
    }

    const Script& script_;
    std::vector<Record>& log_;
    std::vector<Target> targets_;
    std::set<int> paused_;
    bool inPass_ = false;
};

// The real manager, driven by the same script.
class Real;

class ScriptedAction : public ActionInterval {
public:
    ScriptedAction(Real& real, int plan, int frames) : real_(real), plan_(plan), frames_(frames) {}
    void step(float) override;
    RefPtr<FiniteTimeAction> clone() const override { return nullptr; }

private:
    Real& real_;
    int plan_;
    int frames_;  // steps until done, 0 = never
    int steps_ = 0;
};

class Real {
public:
    Real(const Script& script, std::vector<Record>& log) : script_(script), log_(log) {
        for (int i = 0; i < script.nodes; ++i) nodes_.push_back(Node::create());
        actions_.resize(script.plans.size());
    }

    void apply(const Op& op) {
        Node* node = nodes_[static_cast<std::size_t>(op.node)].get();
        switch (op.kind) {
            case OpKind::None:
                return;
            case OpKind::Add: {
                auto action = make<ScriptedAction>(*this, op.plan, script_.plans[op.plan].frames);
                actions_[static_cast<std::size_t>(op.plan)] = action;
                byAction_[action.get()] = op.plan;
                action->setTag(script_.plans[op.plan].tag);
                ASSERT_TRUE(manager_->addAction(action, node, op.paused));
                return;
            }
            case OpKind::Remove:
                // Kept alive by actions_, so a removed one is not mistaken for a newer one.
                manager_->removeAction(actions_[static_cast<std::size_t>(op.plan)].get());
                return;
            case OpKind::RemoveByTag:
                return manager_->removeActionByTag(op.tag, node);
            case OpKind::RemoveAllByTag:
                return manager_->removeAllActionsByTag(op.tag, node);
            case OpKind::StopAll:
                return manager_->removeAllActionsFromTarget(node);
            case OpKind::Pause:
                return manager_->pauseTarget(node);
            case OpKind::Resume:
                return manager_->resumeTarget(node);
            case OpKind::RemoveAll:
                return manager_->removeAllActions();
        }
    }

    void frame(int number) {
        frame_ = number;
        manager_->update(1.0f / 60.0f);
    }

    void stepped(int plan, int steps) {
        log_.push_back(Record{frame_, plan, 0, 0, 0, {}, false});
        const Plan& s = script_.plans[plan];
        if (steps == s.hookStep) apply(s.hook);
    }

    void report(int number) {
        for (int i = 0; i < script_.nodes; ++i) {
            Node* node = nodes_[static_cast<std::size_t>(i)].get();
            Record r{number, -1, i, 0, 0, {-1, -1, -1}, manager_->isTargetPaused(node)};
            r.running = static_cast<int>(manager_->getNumberOfRunningActionsInTarget(node));
            r.retained = static_cast<int>(node->getReferenceCount()) - 1;
            for (int tag = 0; tag < 3; ++tag) {
                if (Action* a = manager_->getActionByTag(tag, node)) r.byTag[tag] = byAction_.at(a);
            }
            log_.push_back(r);
        }
    }

    // Whatever the manager held is let go of when it goes, and nothing more.
    void destroyManager() {
        manager_.reset();
        for (auto& node : nodes_) EXPECT_EQ(node->getReferenceCount(), 1u);
        for (auto& action : actions_) {
            if (action) {
                EXPECT_EQ(action->getReferenceCount(), 1u);
            }
        }
    }

private:
    const Script& script_;
    std::vector<Record>& log_;
    std::unique_ptr<ActionManager> manager_ = std::make_unique<ActionManager>();
    std::vector<RefPtr<Node>> nodes_;
    std::vector<RefPtr<ScriptedAction>> actions_;
    std::map<const Action*, int> byAction_;
    int frame_ = 0;
};

void ScriptedAction::step(float) {
    ++steps_;
    real_.stepped(plan_, steps_);
    if (frames_ > 0 && steps_ >= frames_) done_ = true;
}

struct RulesCase {
    const char* name;
    std::uint32_t seed;
    int nodes;
    int frames;
    int opsPerFrame;
};

class ActionManagerRules : public ::testing::TestWithParam<RulesCase> {
public:
    HeadlessDriver driver;  // the director the nodes report to when they go
};

TEST_P(ActionManagerRules, StepsAndKeepsExactlyWhatThePlainRulesSay) {
    const RulesCase& c = GetParam();
    const Script script = makeScript(c.seed, c.nodes, c.frames, c.opsPerFrame);
    std::vector<Record> expected;
    std::vector<Record> actual;
    Model model(script, expected);
    Real real(script, actual);
    std::size_t steps = 0;
    int mostOnOneTarget = 0;
    for (int f = 0; f < c.frames; ++f) {
        for (const Op& op : script.betweenFrames[static_cast<std::size_t>(f)]) {
            model.apply(op);
            real.apply(op);
        }
        model.frame(f);
        real.frame(f);
        model.report(f);
        real.report(f);
        ASSERT_EQ(actual.size(), expected.size()) << "frame " << f;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(actual[i], expected[i]) << "record " << i;
            if (expected[i].plan >= 0) ++steps;
            mostOnOneTarget = std::max(mostOnOneTarget, expected[i].running);
        }
        actual.clear();
        expected.clear();
    }
    // The script really exercised the manager: many steps, and targets with many actions.
    EXPECT_GT(steps, static_cast<std::size_t>(c.frames / 2));
    EXPECT_GE(mostOnOneTarget, 5);
    real.destroyManager();
}

INSTANTIATE_TEST_SUITE_P(Scripts, ActionManagerRules,
                         ::testing::Values(RulesCase{"OneTarget", 11, 1, 400, 2},
                                           RulesCase{"FewTargetsBusy", 12, 3, 400, 4},
                                           RulesCase{"ManyTargets", 13, 12, 300, 4},
                                           RulesCase{"ManyTargetsCalm", 14, 40, 300, 2},
                                           RulesCase{"Crowded", 15, 8, 300, 8}),
                         [](const ::testing::TestParamInfo<RulesCase>& info) { return info.param.name; });

// Targets and actions that leave in one frame are let go of in stepping order, targets first,
// whatever order their actions ended or were stopped in: a dying node calls back into the
// manager and frees memory that later pieces reuse, so the order is part of what a run does.
class LoggedNode : public Node {
public:
    LoggedNode(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~LoggedNode() override { log_.push_back("node " + name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class LoggedAction : public ActionInterval {
public:
    // Ends after `frames` steps; on its last step, first stops the actions of `victim`.
    LoggedAction(std::vector<std::string>& log, std::string name, int frames, ActionManager& manager, Node* victim)
        : log_(log), name_(std::move(name)), frames_(frames), manager_(manager), victim_(victim) {}
    ~LoggedAction() override { log_.push_back("action " + name_); }
    void step(float) override {
        if (++steps_ < frames_) return;
        if (victim_) manager_.removeAllActionsFromTarget(victim_);
        done_ = true;
    }
    RefPtr<FiniteTimeAction> clone() const override { return nullptr; }

private:
    std::vector<std::string>& log_;
    std::string name_;
    int frames_;
    int steps_ = 0;
    ActionManager& manager_;
    Node* victim_;
};

TEST(ActionManagerRelease, TheDeadGoInSteppingOrderTargetsFirst) {
    HeadlessDriver driver;  // the director the nodes report to when they go
    ActionManager manager;
    std::vector<std::string> log;
    std::vector<RefPtr<Node>> nodes;
    for (const char* name : {"a", "b", "c", "d", "e"}) nodes.push_back(make<LoggedNode>(log, name));
    Node* a = nodes[0].get();
    Node* b = nodes[1].get();
    Node* c = nodes[2].get();
    auto run = [&](Node* node, const char* name, int frames, Node* victim) {
        manager.addAction(make<LoggedAction>(log, name, frames, manager, victim), node, false);
    };
    // Stepping order a, b, d, e, c. In the second frame d's action ends first, then e's stops
    // a's and ends, then c's second action stops both of b's and ends.
    run(a, "a", 100, nullptr);
    run(b, "b1", 100, nullptr);
    run(b, "b2", 100, nullptr);
    run(nodes[3].get(), "d", 2, nullptr);
    run(nodes[4].get(), "e", 2, a);
    run(c, "c1", 100, nullptr);
    manager.update(1.0f / 60.0f);
    run(c, "c2", 1, b);
    manager.removeActionByTag(Action::INVALID_TAG, c);  // c's first action, between frames
    ASSERT_EQ(log, (std::vector<std::string>{"action c1"}));
    log.clear();
    nodes.clear();  // the manager holds the last references
    manager.update(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"node a", "node b", "node d", "node e", "node c", "action a",
                                             "action b1", "action b2", "action d", "action e", "action c2"}));
}

}  // namespace
