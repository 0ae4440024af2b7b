#pragma once
// SIGTERM (how a desktop session or `kill` ends a program), SIGINT and
// SIGHUP, turned into a call on the GUI thread, so that the program closes
// as its close box closes it (settings written) instead of ending at once.

#include <functional>

namespace TerminationSignals {

// From now on each of the three signals calls `close` on the thread that
// runs this, through its event loop; one that the program was started
// ignoring stays ignored. Call once, on the GUI thread.
void install(std::function<void()> close);

}  // namespace TerminationSignals
