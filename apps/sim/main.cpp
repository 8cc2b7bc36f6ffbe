// match3-sim: the headless simulator. Everything is in runSim so that tests call it directly;
// main only forwards the arguments and the standard streams.
#include <iostream>
#include <string>
#include <vector>

#include "sim/SimCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return runSim(args, std::cin, std::cout, std::cerr);
}
