// What the level catalogue sees of a level: it creates one through a factory, initialises it
// from its catalogue entry, resets it for every new attempt and deletes it through this
// interface (so deleting through it releases everything the level holds).
#pragma once

#include <rapidjson/document.h>

namespace pro {

class ILevel {
public:
    virtual ~ILevel() = default;

    // Loads level number `index` (from 1). `entry` is the level's element of the catalogue;
    // it may hold anything. False when the level's own file could not be read.
    virtual bool init(int index, const rapidjson::Value& entry) = 0;

    // Starts a new attempt at the same level.
    virtual void reset() = 0;

    // The level number, from 1.
    virtual int getIndex() const = 0;
};

}  // namespace pro
