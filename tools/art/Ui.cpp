#include "Catalogue.h"
namespace art { void addUiFrames(Catalogue&) {} }
