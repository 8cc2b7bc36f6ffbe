// Fuzz target for the scripted driver's parser: any bytes give either commands whose arguments
// are in range, or a refusal naming a line, without crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseScript(text, commands, error)) {
        if (error.rfind("line ", 0) != 0 || !commands.empty()) std::abort();  // a refusal names its line
        return 0;
    }
    for (const ScriptCommand& c : commands) {
        if (c.line < 1) std::abort();
        const bool cell = c.kind == ScriptCommand::SWAP || c.kind == ScriptCommand::TAP_CELL;
        if (cell && (c.row < 0 || c.row > 9 || c.col < 0 || c.col > 8)) std::abort();
        if (c.kind == ScriptCommand::WAIT && !(c.seconds >= 0 && c.seconds <= kMaxWaitSeconds)) std::abort();
    }
    return 0;
}
