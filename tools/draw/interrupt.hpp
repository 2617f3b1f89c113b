// Removing the temporary file when SIGINT, SIGTERM or SIGHUP ends the tool
// while it writes: the handler unlinks a path stored in advance and then
// lets the signal end the process as it would have without the handler.
#pragma once

#include <signal.h>

namespace veltrane::draw {

// Installs the handler for the three signals, except those the tool was
// started with ignored (nohup, background jobs), which stay ignored.
void install_interrupt_cleanup();

// Holds the three signals back while it lives. Creating the temporary file
// and arming its removal happen under one, and so do renaming it and
// disarming: whenever a signal can arrive, the file is not there yet, or
// there and armed, or renamed and disarmed.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

// A signal from now on removes path (until disarmed). False when the path is
// longer than any the system takes, so the caller could not create it.
bool arm_interrupt_cleanup(const char* path);
void disarm_interrupt_cleanup();

}  // namespace veltrane::draw
