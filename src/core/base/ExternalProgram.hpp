// Other programs run for the user's documents (an office suite converting a
// file it can read and we cannot): found on PATH, started without a shell,
// with a time limit.
#pragma once

#include <string>
#include <vector>

namespace pelora {

// The full path of an executable `name` on PATH, or empty.
std::string findProgram(const std::string& name);

enum class ProgramOutcome { Finished, NotStarted, TimedOut };

struct ProgramResult {
    ProgramOutcome outcome = ProgramOutcome::NotStarted;
    int exitStatus = -1; // when Finished; -1 after a signal
};

// Runs `path` with `arguments` (not including the program's name), its
// input and output on /dev/null, and waits for it; after `timeoutSeconds`
// it is killed with its whole process group.
ProgramResult runProgram(const std::string& path, const std::vector<std::string>& arguments,
                         int timeoutSeconds);

} // namespace pelora
