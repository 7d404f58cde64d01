/*
 * Checks a web address, records it and hands it to a launcher callback or to a separate opener
 * program. Open runs Validate first, so a refused address is neither recorded nor launched. In
 * Record mode the work ends there; otherwise a set launcher takes precedence over Launch, which
 * finds the program and spawns it. The process ids of spawned programs stay in _running until
 * CollectFinished, called before each launch and on destruction, reaps them without waiting.
 */
#include "engine/platform/AddressOpener.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace {

// Only the text is folded to lower case, so the prefix must be given in lower case. Folding covers
// ASCII letters alone and does not depend on the locale.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    // Directories usually carry the execute permission too, so the regular-file test keeps a
    // folder of the same name from matching.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Resolved here, so a missing program is named in the failure.
std::string FindProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : std::string();
    const char* pathVariable = std::getenv("PATH");
    std::string_view folders = pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        std::size_t colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        // An empty PATH entry means the current folder: "/a::/b" tries /a, then ".", then /b.
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
        if (IsExecutableFile(candidate)) return candidate;
        if (colon == std::string_view::npos) return {};
        folders.remove_prefix(colon + 1);
    }
}

} // namespace

Result<void> AddressOpener::Validate(std::string_view address) {
    if (address.empty()) return Result<void>::Fail("refused an empty address");
    if (address.size() > MAX_ADDRESS_LENGTH)
        return Result<void>::Fail("refused an address of " + std::to_string(address.size()) + " characters");
    // The cast matters where char is signed: bytes from 0x80 up would be negative and be refused
    // as control characters.
    for (char c : address)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return Result<void>::Fail("refused an address with control characters");
    std::size_t schemeLength = StartsWithNoCase(address, "https://") ? 8 : StartsWithNoCase(address, "http://") ? 7 : 0;
    if (schemeLength == 0) {
        // Only a plain scheme name is repeated back; the rest of the address may be anything.
        std::size_t colon = address.find(':');
        std::string_view scheme = colon == std::string_view::npos ? std::string_view() : address.substr(0, colon);
        bool plain = !scheme.empty() && scheme.size() <= 20 &&
            scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+.-") ==
                std::string_view::npos;
        return Result<void>::Fail("refused an address that is not http or https" +
                                  (plain ? " (" + std::string(scheme) + ":)" : std::string()));
    }
    std::string_view rest = address.substr(schemeLength);
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty()) return Result<void>::Fail("refused an address without a host");
    return Result<void>::Ok();
}

Result<void> AddressOpener::Open(std::string_view address) {
    Result<void> valid = Validate(address);
    if (!valid) return valid;
    // Recorded before the launch, so an address whose launch fails still appears in Opened().
    _opened.emplace_back(address);
    if (_mode == Mode::Record) return Result<void>::Ok();
    if (_launcher) return _launcher(_opened.back());
    return Launch(_opened.back());
}

AddressOpener::~AddressOpener() { CollectFinished(); }

void AddressOpener::CollectFinished() {
    std::erase_if(_running, [](int pid) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 for a child still running, which keeps it listed. ECHILD means there is
        // no such child left to wait for, so its id is dropped as well.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

Result<void> AddressOpener::Launch(const std::string& address) {
    CollectFinished();
    std::string program = FindProgram(_program);
    if (program.empty()) return Result<void>::Fail("cannot open the address: '" + _program + "' not found");

    // argv takes pointers to mutable characters, hence the copy. The program sees its configured
    // name as argv[0], while the resolved path is what gets spawned.
    std::string name = _program;
    char* argv[] = {name.data(), const_cast<char*>(address.c_str()), nullptr};
    // No input, no output of its own on ours; errors still reach standard error. Its own session, so a
    // signal to the game's terminal does not reach the browser; signals the game blocks or ignores are
    // not blocked or ignored there.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, ignoredHere;
    sigemptyset(&none);
    sigemptyset(&ignoredHere);
    for (int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP}) sigaddset(&ignoredHere, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &ignoredHere);
    // Without these flags the session, mask and default-signal settings would have no effect.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so the message is built from that and not from
    // errno.
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return Result<void>::Fail("cannot open the address: '" + program + "': " + std::strerror(error));
    _running.push_back(pid);
    return Result<void>::Ok();
}

} // namespace engine
