#pragma once

// SIGTERM, SIGHUP and SIGINT as a request to quit: the handler only notes the
// signal, the main loop asks Caught() and quits the normal way (the record is
// saved, the exit status is that of a quit).
class QuitSignals {
public:
    // Installs the handlers (again is harmless); a signal ignored at start stays ignored.
    static void Install();
    // The signal that asked to quit, or 0.
    static int Caught();
};
