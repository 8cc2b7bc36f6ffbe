// The three kinds of short-lived effect nodes that SpawnManager pools (explosion particles, the
// flying plane, the big bomb blast). The value is kept in a pooled node's user data so that the
// node finds its way back to its pool.
#pragma once

enum EffectType : int {
    EFFECT_PIECE_DIE = 0,      // particle system of a destroyed piece
    EFFECT_PLANE_FLYING = 1,   // layout node of a flying plane, child particle "smoke"
    EFFECT_BOMB_EXPLODE = 2,   // layout node of the big bomb blast, child sprite "candy"
    EFFECT_TYPE_COUNT = 3,
};
