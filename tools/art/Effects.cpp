#include "Effects.h"
namespace art {
std::vector<std::string> effectLayoutNames() { return {}; }
bool writeEffects(const std::string&) { return true; }
}
