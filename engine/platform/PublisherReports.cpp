#include "engine/platform/PublisherReports.h"
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/TextFile.h"

namespace engine {

PublisherReports::~PublisherReports() {
    if (_file) std::fclose(_file);
}

void PublisherReports::SetReportsFile(const std::string& path) {
    if (_file) std::fclose(_file);
    _file = nullptr;
    _path = path;
    _failureLogged = false;
}

void PublisherReports::Append(const std::string& line) {
    ++_count;
    if (_path.empty()) return;
    if (!_file) {
        (void)TextFile::CreateFolders(TextFile::FolderOf(_path));
        _file = std::fopen(_path.c_str(), "a");
    }
    if (!_file) {
        if (!_failureLogged) Log::Error("[PublisherReports] Cannot write the reports file " + _path);
        _failureLogged = true;
        return;
    }
    std::fputs(line.c_str(), _file);
    std::fputc('\n', _file);
    std::fflush(_file);
}

void PublisherReports::GameStarted(const std::string& levelText) {
    nlohmann::json fields = {{"op", "GameStarted"}, {"level", levelText}};
    Trace::Write("publisher", fields);
    Append(fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void PublisherReports::GameFinished(bool success, float score, const std::string& levelText) {
    nlohmann::json fields = {{"op", "GameFinished"}, {"success", success}, {"score", score}, {"level", levelText}};
    Trace::Write("publisher", fields);
    Append(fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace engine
