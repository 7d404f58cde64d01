/*
 * Builds one JSON record per call and sends it to an open file, to a list in memory, or to both.
 * The helpers for log lines, events and object life shape their fields and hand them to Write,
 * which stamps the record with the frame and times last given to SetFrame. The state is static and
 * lasts until Reset.
 */
#include "engine/core/Trace.h"

#include <cstdio>

namespace engine {

bool Trace::_fileOpen = false;
bool Trace::_capture = false;
long long Trace::_frame = 0;
double Trace::_time = 0;
double Trace::_real = 0;

std::vector<nlohmann::json>& Trace::Store() {
    static std::vector<nlohmann::json> store;
    return store;
}

OutputFile& Trace::File() {
    // Never destroyed: lines may still be written from other statics' destructors at exit.
    static OutputFile* file = new OutputFile();
    return *file;
}

bool Trace::Open(const std::string& path) {
    if (!File().Open(path, OutputFile::Mode::Truncate)) return false;
    _fileOpen = true;
    return true;
}

void Trace::Close() {
    File().Close();
    _fileOpen = false;
}

bool Trace::WriteFailed() { return File().Failed(); }

void Trace::SetCapture(bool capture) {
    _capture = capture;
    if (!capture) Store().clear();
}

const std::vector<nlohmann::json>& Trace::Captured() { return Store(); }

void Trace::SetFrame(long long frame, double gameTime, double realTime) {
    _frame = frame;
    _time = gameTime;
    _real = realTime;
}

void Trace::Write(std::string_view kind, nlohmann::json fields) {
    if (!IsEnabled()) return;
    nlohmann::json record = nlohmann::json::object();
    record["frame"] = _frame;
    record["time"] = _time;
    record["real"] = _real;
    record["kind"] = std::string(kind);
    // Fields go in after the stamps, so one named "time" would overwrite the stamp; a value that
    // is not an object adds nothing.
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) record[k] = v;
    // Once the file has failed it is skipped, while capture goes on.
    if (_fileOpen && !File().Failed()) {
        // The replace handler swaps invalid UTF-8 for a replacement character; the default one
        // would throw out of the tracing call.
        std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        line.push_back('\n');
        // Not through the log: a log line is traced, and would come back here.
        if (!File().Write(line))
            std::fprintf(stderr, "[Trace] Cannot write the trace file %s: %s\n", File().Path().c_str(),
                         File().Error().c_str());
    }
    if (_capture) Store().push_back(std::move(record));
}

void Trace::LogLine(LogType type, std::string_view text) {
    // Write tests this too; testing here first avoids building the JSON while tracing is off.
    if (!IsEnabled()) return;
    Write("log", {{"level", type == LogType::Error ? "error" : "info"}, {"text", std::string(text)}});
}

void Trace::Event(std::string_view hubMember) {
    if (!IsEnabled()) return;
    Write("event", {{"name", std::string(hubMember)}});
}

void Trace::ObjectLife(std::string_view action, std::string_view name) {
    if (!IsEnabled()) return;
    Write("object", {{"action", std::string(action)}, {"name", std::string(name)}});
}

void Trace::Reset() {
    Close();
    _capture = false;
    Store().clear();
    _frame = 0;
    _time = _real = 0;
}

} // namespace engine
