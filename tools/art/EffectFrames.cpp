#include "Catalogue.h"
namespace art { void addEffectFrames(Catalogue&) {} }
