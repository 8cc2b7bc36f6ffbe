// Host call arguments as JSON, for the hosts of ours that record or log what the game asked.
#pragma once

#include <string>

#include "engine/core/HostRuntime.h"

// A host value as JSON: null, true/false, a number or a string.
std::string hostValueJson(const sugar::HostValue& value);
// The arguments as a JSON array.
std::string hostArgsJson(const sugar::HostArgs& args);
