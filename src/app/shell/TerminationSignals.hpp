// SIGTERM (a logout, a `kill`), SIGINT (Ctrl+C in the terminal that started
// the program) and SIGHUP end the program as quitting does: the event loop
// returns and everything is cleaned up on the way out (the private work
// folder of library entries is removed), instead of dying where it stood.
#pragma once

class QCoreApplication;

namespace pelora {

// Installs the handlers; from then on each of those signals makes `app`
// quit. Call once, after the application object is made.
void quitOnTerminationSignals(QCoreApplication& app);

} // namespace pelora
