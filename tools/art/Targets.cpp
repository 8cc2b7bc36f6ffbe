#include "Catalogue.h"
namespace art { void addTargetAndBoosterFrames(Catalogue&) {} }
