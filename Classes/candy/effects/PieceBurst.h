// How a plain coloured piece goes: its sound, a flash of its colour below the pieces, a puff of
// particles of its colour and, when no target wants the piece (so it does not fly to the target
// bar), a quick shrink. The piece itself is removed 0.1 s later by the destroy protocol.
#pragma once

class CandySprite;

namespace effects {

// Seconds from the hit until a plain coloured piece is removed.
inline constexpr float kPieceBurstSeconds = 0.1f;

void showPieceBurst(CandySprite& piece, bool hasTarget);

}  // namespace effects
