// The temporary files to remove when the process is stopped by a signal.
#pragma once

#include <string>

namespace pelora {

// Files that only this process is writing (a new archive before its rename,
// say): when SIGINT, SIGTERM or SIGHUP stops the process they are removed
// before it ends, as the signal would have ended it. Holds a few at once;
// a path beyond that or longer than 4 KB is not watched.
class TemporaryOnSignal {
public:
    explicit TemporaryOnSignal(const std::string& path);
    ~TemporaryOnSignal();
    TemporaryOnSignal(const TemporaryOnSignal&) = delete;
    TemporaryOnSignal& operator=(const TemporaryOnSignal&) = delete;

private:
    int slot_ = -1;
};

// Installs the handler that removes the watched files (once; later calls do
// nothing). A command-line tool calls it at start.
void removeTemporariesOnSignals();

} // namespace pelora
