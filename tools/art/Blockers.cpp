#include "Catalogue.h"
namespace art { void addBlockerFrames(Catalogue&) {} }
