#include "Catalogue.h"
namespace art { void addBoardFrames(Catalogue&) {} }
