#include "core/base/Process.hpp"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace pelora {
namespace {

constexpr int kSlots = 8;
constexpr std::size_t kPathMax = 4096;

// Each slot's path is written while the slot is not marked used, so the
// handler only ever reads complete paths.
char slotPath[kSlots][kPathMax];
std::atomic<bool> slotUsed[kSlots];
// A slot is taken from its claim until its path is no longer watched.
std::atomic<bool> slotTaken[kSlots];

extern "C" void removeAndReraise(int sig) {
    for (int i = 0; i < kSlots; ++i) {
        if (slotUsed[i].load()) {
            ::unlink(slotPath[i]);
        }
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

} // namespace

TemporaryOnSignal::TemporaryOnSignal(const std::string& path) {
    if (path.size() >= kPathMax) {
        return;
    }
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (slotTaken[i].compare_exchange_strong(expected, true)) {
            std::memcpy(slotPath[i], path.c_str(), path.size() + 1);
            slotUsed[i].store(true);
            slot_ = i;
            return;
        }
    }
}

TemporaryOnSignal::~TemporaryOnSignal() {
    if (slot_ >= 0) {
        slotUsed[slot_].store(false);
        slotTaken[slot_].store(false);
    }
}

void removeTemporariesOnSignals() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = removeAndReraise;
        sigemptyset(&action.sa_mask);
        for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
            ::sigaction(sig, &action, nullptr);
        }
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace pelora
