#include "engine/core/Log.h"
#include <algorithm>
#include "engine/core/Guarded.h"
#include "engine/core/Trace.h"

namespace engine {

bool Log::_stderr = true;
int Log::_depth = 0;

std::vector<Log::Listener>& Log::Listeners() {
    static std::vector<Listener> listeners;
    return listeners;
}

void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }

void Log::Write(LogType type, std::string_view message) {
    if (_stderr) {
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (OutputFile& file = File(); file.IsOpen() && !file.Failed()) {
        std::string line;
        line.reserve(message.size() + 3);
        line.append(type == LogType::Error ? "E " : "I ").append(message).push_back('\n');
        if (!file.Write(line))
            std::fprintf(stderr, "[Log] Cannot write the log file %s: %s\n", file.Path().c_str(), file.Error().c_str());
    }
    Trace::LogLine(type, message);
    if (_depth > 0) return;
    ++_depth;
    std::string text(message);
    static const std::string noStack;
    // Listeners may add or remove listeners; walk a copy of the list's size
    // and re-check bounds on every step.
    auto& listeners = Listeners();
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        Listener l = listeners[i];
        // A failing listener must not stop logging or the others; its error
        // line reaches the outputs but no listener (no recursion).
        Guarded([&] { l(text, noStack, type); });
    }
    --_depth;
}

void Log::AddListener(const Listener& listener) {
    auto& l = Listeners();
    // Listeners of objects that are gone never run again; they leave here.
    if (_depth == 0) std::erase_if(l, [](const Listener& each) { return each.IsExpired(); });
    l.push_back(listener);
}

void Log::RemoveListener(const Listener& listener) {
    auto& l = Listeners();
    auto it = std::find(l.rbegin(), l.rend(), listener);
    if (it != l.rend()) l.erase(std::next(it).base());
}

OutputFile& Log::File() {
    // Never destroyed: lines may still be written from other statics' destructors at exit.
    static OutputFile* file = new OutputFile();
    return *file;
}

bool Log::OpenFile(const std::string& path) { return File().Open(path, OutputFile::Mode::Truncate); }

void Log::CloseFile() { File().Close(); }

bool Log::FileWriteFailed() { return File().Failed(); }

void Log::SetStderrEnabled(bool enabled) { _stderr = enabled; }

void Log::Reset() {
    Listeners().clear();
    CloseFile();
    _stderr = true;
}

} // namespace engine
