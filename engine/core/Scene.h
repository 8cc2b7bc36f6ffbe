// A scene: the root of a scene graph that the director runs. It covers the design area
// (content size = the visible size) and is placed by its bottom-left corner.
#pragma once

#include "engine/core/Node.h"

namespace sugar {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    Scene();
};

}  // namespace sugar
