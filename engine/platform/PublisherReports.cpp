/*
 * Turns each game start and finish into a JSON object that goes to the trace first, then as one
 * line to an optional file. Both reports share Append, which opens the file when needed and
 * rotates it before a line that would not fit. Failures are logged, not returned.
 */
#include "engine/platform/PublisherReports.h"
#include <cstdio>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/TextFile.h"

namespace engine {

void PublisherReports::SetReportsFile(const std::string& path) {
    _file.Close();
    _path = path;
    _failureLogged = false;
}

bool PublisherReports::OpenFile() {
    (void)TextFile::CreateFolders(TextFile::FolderOf(_path), TextFile::Access::Private);
    return _file.Open(_path, OutputFile::Mode::Append, OutputFile::Access::Private);
}

void PublisherReports::LogFailure() {
    if (!_failureLogged) Log::Error("[PublisherReports] Cannot write the reports file " + _path);
    _failureLogged = true;
}

// The full file becomes the old one; only the newest old file is kept.
void PublisherReports::Rotate() {
    _file.Close();
    if (std::rename(_path.c_str(), OldReportsFile().c_str()) != 0) LogFailure();
    (void)OpenFile();
}

void PublisherReports::Append(const std::string& line) {
    ++_count;
    if (_path.empty()) return;
    // After a failed open, the next report tries again.
    if (!_file.IsOpen() && !OpenFile()) {
        LogFailure();
        return;
    }
    const std::string text = line + "\n";
    // Exactly MAX_FILE_BYTES still fits: 1048570 bytes plus 6 stays, plus 7 rotates. An empty file
    // is not rotated, so an oversized line cannot displace the old file.
    if (_file.Size() > 0 && _file.Size() + text.size() > MAX_FILE_BYTES) Rotate();
    if (!_file.IsOpen() || !_file.Write(text)) LogFailure();
}

void PublisherReports::GameStarted(const std::string& levelText) {
    nlohmann::json fields = {{"op", "GameStarted"}, {"level", levelText}};
    Trace::Write("publisher", fields);
    Append(fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void PublisherReports::GameFinished(bool success, float score, const std::string& levelText) {
    nlohmann::json fields = {{"op", "GameFinished"}, {"success", success}, {"score", score}, {"level", levelText}};
    Trace::Write("publisher", fields);
    // Without the replace handler, invalid UTF-8 in levelText would make dump throw.
    Append(fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace engine
