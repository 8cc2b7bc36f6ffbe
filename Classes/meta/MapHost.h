// MapHost: all that the shop, lives and video dialogs ask of the level map under them, and
// nothing more: its life timer, its coin counter and the two buttons that change with a
// purchase or a view. The level map scene implements it; a dialog opened from play gets none
// and keeps its own timer. The map outlives every dialog it opens (they are its children).
#pragma once

#include <functional>

#include "engine/core/Vec2.h"

class MapHost {
public:
    virtual ~MapHost() = default;

    // Seconds until the next life as the map's timer counts them (0 when the lives are full).
    virtual int getLifeRemaining() const = 0;
    // Called by the map's timer once a second with the new count of seconds; an empty function
    // removes it. One listener at a time: the last one set wins.
    virtual void setLifeTimerListener(std::function<void(int remaining)> listener) = 0;
    // The one-time bundle button: hidden once both bundles are bought.
    virtual void refreshOnetime() = 0;
    // The video button: its state after a video was asked for.
    virtual void refreshVideo() = 0;
    // Where the map's coin counter is on the screen (world space, design units): the target of
    // coins flying to it.
    virtual sugar::Vec2 getCoinCounterWorldPosition() const = 0;
};
