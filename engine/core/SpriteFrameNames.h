// One stored copy of every sprite frame name. Sprites are made and re-framed by the thousand
// while the game plays, nearly always with the same few hundred names; each sprite keeps a
// pointer to the shared copy instead of a heap block of its own. The names live as long as the
// program (their set is bounded by the game's pictures) and may be read from any thread.
#pragma once

#include <string>
#include <string_view>

namespace sugar {

// The stored copy of `name`: equal names give the same object, which never moves or dies.
// Safe to call from several threads at once.
const std::string& internSpriteFrameName(std::string_view name);

}  // namespace sugar
