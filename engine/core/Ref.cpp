#include "engine/core/Ref.h"

namespace sugar {

Ref::~Ref() = default;

}  // namespace sugar
