// UITools: attaching the skeletal animations a layout designer names to layout nodes. A node
// carries the skeleton's name in its custom property ("ComExtensionData"); a node without one,
// or naming a skeleton that does not exist, simply gets no animation.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "pro/SpineActor.h"

namespace sugar {
class Node;
}

class UITools {
public:
    // The name the attached SpineActor gets among the node's children.
    static constexpr const char* SPINE_CHILD_NAME = "spine";

    // Attaches the node's skeleton and plays `animation` on track 0; when it does not loop and
    // `nextAnimation` is given, `nextAnimation` loops once the first completes. Returns the
    // actor, null when nothing was attached. A skeleton attached before is replaced.
    static SpineActor* addSpine(sugar::Node* node, const std::string& animation, bool loop,
                                const std::string& nextAnimation = "");
    // Attaches the node's skeleton and plays `animation` once; when it completes the callback
    // runs (if any), once.
    static SpineActor* addSpine(sugar::Node* node, const std::string& animation, std::function<void()> callback);
    // Any callable goes to the form above; without this a lambda would convert to bool as well.
    template <class F>
        requires std::is_invocable_v<F&>
    static SpineActor* addSpine(sugar::Node* node, const std::string& animation, F&& callback) {
        return addSpine(node, animation, std::function<void()>(std::forward<F>(callback)));
    }

private:
    static SpineActor* attach(sugar::Node* node);
};
