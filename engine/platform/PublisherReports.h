#pragma once
#include <cstddef>
#include <string>
#include "engine/core/OutputFile.h"
#include "engine/platform/IPublisherSdk.h"

namespace engine {

// Desktop publisher service: each report goes to the trace (`publisher`
// records) and, when a reports file is set, is appended to it as one JSON
// line. The file is the user's only, and bounded: past MAX_FILE_BYTES it is
// renamed to PATH + ".1" (replacing the older one) and started afresh. A file
// that cannot be written is logged once; reporting goes on.
class PublisherReports final : public IPublisherSdk {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    // "" turns the file off.
    void SetReportsFile(const std::string& path);
    // Where the file is renamed when it is full.
    std::string OldReportsFile() const { return _path + ".1"; }
    void GameStarted(const std::string& levelText) override;
    void GameFinished(bool success, float score, const std::string& levelText) override;
    int reportCount() const { return _count; }

private:
    void Append(const std::string& line);
    bool OpenFile();
    void Rotate();
    void LogFailure();
    std::string _path;
    OutputFile _file;
    bool _failureLogged = false;
    int _count = 0;
};

} // namespace engine
