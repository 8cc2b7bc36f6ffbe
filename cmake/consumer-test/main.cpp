// Reads a level file through the installed library: exit 0 when it loads, 1 when it is refused.
#include <cstdio>

#include "level/LevelParser.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const LevelParseResult result = parseLevelFile(argv[1]);
    std::printf("%s: %s\n", argv[1], result.isLoadable() ? "loads" : "refused");
    return result.isLoadable() ? 0 : 1;
}
