#include "engine/core/Ref.h"

#include <cassert>

namespace sugar {

Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain of an object that is being destroyed");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release of an object without references");
    if (--referenceCount_ == 0) delete this;
}

}  // namespace sugar
