#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>
#include <fmt/format.h>
#include "engine/core/Callback.h"
#include "engine/core/LogType.h"
#include "engine/core/OutputFile.h"

namespace engine {

// Process-wide logger. Lines are written as given ("[ClassName] message") to
// standard error, to the log file when one is open, to the trace, and to
// every listener. A listener that logs from inside a listener is not called
// again for that line (no recursion).
class Log {
public:
    using Listener = Callback<const std::string&, const std::string&, LogType>;

    static void Info(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Fills "{0}", "{1}", ... with the arguments; a malformed format is
    // returned as it stands rather than failing.
    template <class... A>
    static std::string Composite(std::string_view format, const A&... args) {
        try {
            return fmt::vformat(fmt::string_view(format.data(), format.size()), fmt::make_format_args(args...));
        } catch (const std::exception&) {
            return std::string(format);
        }
    }
    template <class... A>
    static void InfoFormat(std::string_view format, const A&... args) {
        Info(Composite(format, args...));
    }
    template <class... A>
    static void ErrorFormat(std::string_view format, const A&... args) {
        Error(Composite(format, args...));
    }

    // A listener bound to an engine object (Listener::Bind) stops with it; no removal is needed.
    static void AddListener(const Listener& listener);
    static void RemoveListener(const Listener& listener);

    // Opens (truncates) a log file; false with nothing changed when it cannot be opened.
    // A file that stops taking lines is reported once on standard error.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // A line could not be written to the log file since it was opened.
    static bool FileWriteFailed();
    static void SetStderrEnabled(bool enabled);
    // Drops every listener and closes the file; standard error is re-enabled.
    static void Reset();

private:
    static std::vector<Listener>& Listeners();
    static OutputFile& File();
    static bool _stderr;
    static int _depth;
};

} // namespace engine
