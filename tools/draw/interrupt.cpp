#include "interrupt.hpp"

#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace veltrane::draw {
namespace {

const int caught_signals[] = {SIGINT, SIGTERM, SIGHUP};

// Written only while the signals are held, read only by the handler.
char armed_path[PATH_MAX];
volatile sig_atomic_t armed = 0;

sigset_t caught_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : caught_signals) sigaddset(&set, s);
    return set;
}

// Only async-signal-safe calls: unlink, signal and raise. The signal stays
// blocked while the handler runs, so the raised one is delivered, with the
// default action, as soon as the handler returns.
extern "C" void remove_and_reraise(int signal_number) {
    if (armed) unlink(armed_path);
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

}  // namespace

void install_interrupt_cleanup() {
    struct sigaction action {};
    action.sa_handler = remove_and_reraise;
    action.sa_mask = caught_set();  // one handler at a time
    for (const int s : caught_signals) {
        struct sigaction old {};
        if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
}

SignalsHeld::SignalsHeld() {
    const sigset_t set = caught_set();
    sigprocmask(SIG_BLOCK, &set, &before_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

bool arm_interrupt_cleanup(const char* path) {
    const std::size_t length = std::strlen(path);
    if (length >= sizeof armed_path) return false;
    std::memcpy(armed_path, path, length + 1);
    armed = 1;
    return true;
}

void disarm_interrupt_cleanup() { armed = 0; }

}  // namespace veltrane::draw
