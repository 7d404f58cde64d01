#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// Opens web addresses in the user's browser. Only http:// and https:// addresses with a host are accepted;
// anything else is refused with a message. An address is handed to the opener program as one argument,
// never through a shell, or to the launcher when one is set (the browser build opens a tab). In Record
// mode (the default: tests, headless runs) nothing is started; a windowed run at a desktop switches to
// Launch.
class AddressOpener {
public:
    enum class Mode { Record, Launch };
    static constexpr std::size_t MAX_ADDRESS_LENGTH = 8192;
    static constexpr const char* DEFAULT_PROGRAM = "xdg-open";

    explicit AddressOpener(Mode mode = Mode::Record) : _mode(mode) {}
    // Collects the openers that have finished; those still running are left to themselves.
    ~AddressOpener();
    AddressOpener(const AddressOpener&) = delete;
    AddressOpener& operator=(const AddressOpener&) = delete;

    // Checks the address; on success records it and, in Launch mode, starts the opener program in a
    // session of its own, without waiting for it. Fails when the address is refused or the program
    // cannot be started.
    Result<void> Open(std::string_view address);
    // Ok when the address is one this opener would open, else the reason.
    static Result<void> Validate(std::string_view address);

    Mode GetMode() const { return _mode; }
    void SetMode(Mode mode) { _mode = mode; }
    // The opener program, looked up in PATH when it has no '/'.
    void SetProgram(std::string program) { _program = std::move(program); }
    const std::string& Program() const { return _program; }
    // Opens accepted addresses in Launch mode instead of the opener program.
    using Launcher = std::function<Result<void>(const std::string& address)>;
    void SetLauncher(Launcher launcher) { _launcher = std::move(launcher); }

    // Every accepted address, in order.
    const std::vector<std::string>& Opened() const { return _opened; }

private:
    Result<void> Launch(const std::string& address);
    // Reaps the openers that have exited, so none stays a zombie for long.
    void CollectFinished();

    Mode _mode;
    std::string _program = DEFAULT_PROGRAM;
    Launcher _launcher;
    std::vector<std::string> _opened;
    std::vector<int> _running;
};

} // namespace engine
