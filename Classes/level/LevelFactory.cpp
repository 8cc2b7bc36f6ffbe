/*
 * Allocates a fresh Level on each call and keeps no pointer to it.
 */
#include "level/LevelFactory.h"

#include "level/Level.h"

pro::ILevel* LevelFactory::createLevel() { return new Level(); }
