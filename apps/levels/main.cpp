// match3-levels: the level checker. Everything is in runLevelChecker so that tests call it
// directly; main only forwards the arguments and the standard streams.
#include <iostream>
#include <string>
#include <vector>

#include "levels/LevelChecker.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return runLevelChecker(args, std::cin, std::cout, std::cerr);
}
