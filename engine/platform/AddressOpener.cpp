#include "engine/platform/AddressOpener.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {

namespace {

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
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Resolved before forking, so the child only needs calls that are safe there.
std::string FindProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : std::string();
    const char* pathVariable = std::getenv("PATH");
    std::string_view folders = pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        std::size_t colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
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
    _opened.emplace_back(address);
    if (_mode == Mode::Record) return Result<void>::Ok();
    return Launch(_opened.back());
}

Result<void> AddressOpener::Launch(const std::string& address) const {
    std::string program = FindProgram(_program);
    if (program.empty()) return Result<void>::Fail("cannot open the address: '" + _program + "' not found");

    // Everything the child needs is prepared here: after fork only async-signal-safe calls are made.
    std::string name = _program;
    char* argv[] = {name.data(), const_cast<char*>(address.c_str()), nullptr};
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        int error = errno;
        if (devNull >= 0) ::close(devNull);
        return Result<void>::Fail(std::string("cannot open the address: ") + std::strerror(error));
    }

    // Two forks: the middle child exits at once, so the opener is never left as a zombie of ours and is
    // not waited for. The grandchild reports a failed exec through the pipe, which closes on success.
    pid_t child = ::fork();
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            if (devNull >= 0) {
                ::dup2(devNull, STDIN_FILENO);
                ::dup2(devNull, STDOUT_FILENO);
            }
            ::execv(program.c_str(), argv);
            int error = errno;
            ssize_t ignored = ::write(report[1], &error, sizeof error);
            (void)ignored;
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int forkError = errno;
    ::close(report[1]);
    if (devNull >= 0) ::close(devNull);
    if (child < 0) {
        ::close(report[0]);
        return Result<void>::Fail(std::string("cannot open the address: ") + std::strerror(forkError));
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}

    int execError = 0;
    ssize_t n;
    while ((n = ::read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {}
    ::close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Result<void>::Fail("cannot open the address: the opener could not be started");
    if (n == static_cast<ssize_t>(sizeof execError))
        return Result<void>::Fail("cannot open the address: '" + program + "': " + std::strerror(execError));
    return Result<void>::Ok();
}

} // namespace engine
