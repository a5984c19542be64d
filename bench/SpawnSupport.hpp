// Fresh processes for the window benchmarks: a child started with its
// standard output on a pipe, and the statistic their figures are read by.
#pragma once

#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

extern char** environ;

namespace pelora::bench {

struct Spawned {
    pid_t pid = 0;
    int output = -1; // the read end of the child's standard output
};

// Starts `args` (the program is looked up in PATH); pid 0 when it could not
// be started. The caller reads `output`, closes it and waits for `pid`.
inline Spawned spawnWithOutput(std::vector<std::string> args) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    if (spawned != 0) {
        ::close(channel[0]);
        return {};
    }
    return {child, channel[0]};
}

// Fresh processes vary with the machine's load: the minimum over the
// repetitions is the least disturbed figure.
inline double minimum(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

} // namespace pelora::bench
