// match3: the desktop game. See DesktopApp.h for what it does and AppOptions.h for its options.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/AppOptions.h"
#include "desktop/DesktopApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    std::string error;
    if (!parseAppOptions(args, options, error)) {
        std::fprintf(stderr, "match3: %s\n%s", error.c_str(), appUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(appUsage(), stdout);
        return 0;
    }
    return runDesktopApp(options, stdout, stderr);
}
