// LoadingScreen: the transition curtain that screens close before they leave and open when they
// arrive, a skeletal animation of the skeleton "loading" ("show_1" closes it, "show_2" opens
// it) over everything else. A plain value member of the screen, not a node of its own. Without
// the skeleton the curtain is nothing and its callbacks come at once, so no screen waits for it.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "pro/SpineActor.h"

namespace sugar {
class Node;
}

class LoadingScreen {
public:
    // The curtain's place on the design screen, and the depth screens give it.
    static constexpr float CENTER_X = 360.0f;
    static constexpr float CENTER_Y = 640.0f;
    static constexpr int Z_ORDER = 10000;

    // Creates the curtain on `layer` at `zOrder`, fully transparent, filling the screen.
    void init(sugar::Node* layer, int zOrder);
    // Makes the curtain opaque (the arguments have no further effect).
    void reset(bool, int, bool);
    // Closes the curtain ("show_1"), then the callback.
    void close(std::function<void()> callback);
    // Opens the curtain ("show_2"), then the callback.
    void open(std::function<void()> callback);

    bool hasCurtain() const { return _actor != nullptr; }

private:
    void play(const char* animation, std::function<void()> callback);

    sugar::RefPtr<SpineActor> _actor;
};
