#include "app/QuitSignals.h"
#include <csignal>
#include <signal.h>

namespace {

volatile std::sig_atomic_t caught = 0;

// Async-signal-safe: one store to a sig_atomic_t, nothing else.
void Note(int signal) { caught = signal; }

constexpr int SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};

} // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // Restart interrupted calls: the loop looks at the flag once a frame anyway.
    action.sa_flags = SA_RESTART;
    for (int s : SIGNALS) {
        // A signal ignored from the start (nohup, a background job) stays ignored.
        struct sigaction current {};
        if (sigaction(s, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
}

int QuitSignals::Caught() { return caught; }
