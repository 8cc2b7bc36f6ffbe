// A full-screen container node: content size = the visible size, placed by its bottom-left
// corner. It has no behaviour of its own beyond grouping children.
#pragma once

#include "engine/core/Node.h"

namespace sugar {

class Layer : public Node {
public:
    static RefPtr<Layer> create();
    Layer();
};

}  // namespace sugar
