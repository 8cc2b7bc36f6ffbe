// Replacing a file so that readers see either the old or the new content, never a mix: write a
// temporary file of its own (<path>.tmp-<pid>-<random>, same folder), fsync it, rename it over
// <path>, fsync the directory. Two processes writing the same path never share a temporary file.
#pragma once

#include <string>

namespace sugar {

enum class AtomicWriteStop { Never, AfterTempWrite };

// True when the new content is in place. `stop` simulates a crash for tests: AfterTempWrite
// leaves the synced temporary file behind and returns false without renaming.
bool writeFileAtomically(const std::string& path, const std::string& content,
                         AtomicWriteStop stop = AtomicWriteStop::Never);

// Moves `path` to the first free name `path.<suffix>-<n>` (n = 1, 2, ...), never replacing an
// existing file; returns the new name, or empty when the file could not be moved.
std::string moveAsideWithoutOverwrite(const std::string& path, const std::string& suffix);

}  // namespace sugar
