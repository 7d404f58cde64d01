#pragma once
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/LogType.h"
#include "engine/core/OutputFile.h"

namespace engine {

// Machine-readable record of a run: one JSON object per line with `frame`,
// `time` (game seconds), `real` (real seconds) and `kind`, plus the kind's
// fields. Off (and free) unless a file is open or capture is on. A file
// that stops taking lines is reported once on standard error.
class Trace {
public:
    static bool Open(const std::string& path);
    static void Close();
    // A line could not be written to the file since it was opened.
    static bool WriteFailed();
    // Keeps written records in memory too, for tests.
    static void SetCapture(bool capture);
    static const std::vector<nlohmann::json>& Captured();
    static bool IsEnabled() { return _fileOpen || _capture; }

    static void SetFrame(long long frame, double gameTime, double realTime);
    // Writes one record; `fields` must be a JSON object.
    static void Write(std::string_view kind, nlohmann::json fields);

    static void LogLine(LogType type, std::string_view text);
    static void Event(std::string_view hubMember);
    static void ObjectLife(std::string_view action, std::string_view name);
    static void Reset();

private:
    static OutputFile& File();
    static bool _fileOpen;
    static bool _capture;
    static long long _frame;
    static double _time, _real;
    static std::vector<nlohmann::json>& Store();
};

} // namespace engine
