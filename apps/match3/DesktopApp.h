// The desktop game's process: stored settings under the data directory, the asset root, the
// window with its renderer and audio (or none, headless), then either the play loop (the level
// in the plain scene, real time, 60 frames a second at the fixed 1/60 s step, --stats once a
// second on stderr) or a script. Going to the background pauses the scene loop and the music
// and adds the time played to the level; closing the window stores the settings.
#pragma once

#include <cstdio>

#include "desktop/AppOptions.h"

// The process's exit code: 0 fine, 1 an expect failed or no GL context, 2 a bad command line,
// script or level.
int runDesktopApp(const AppOptions& options, std::FILE* out, std::FILE* err);
