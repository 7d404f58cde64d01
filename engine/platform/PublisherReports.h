#pragma once
#include <cstdio>
#include <string>
#include "engine/platform/IPublisherSdk.h"

namespace engine {

// Desktop publisher service: each report goes to the trace (`publisher`
// records) and, when a reports file is set, is appended to it as one JSON
// line. A file that cannot be written is logged once; reporting goes on.
class PublisherReports final : public IPublisherSdk {
public:
    ~PublisherReports() override;
    // "" turns the file off.
    void SetReportsFile(const std::string& path);
    void GameStarted(const std::string& levelText) override;
    void GameFinished(bool success, float score, const std::string& levelText) override;
    int reportCount() const { return _count; }

private:
    void Append(const std::string& line);
    std::string _path;
    std::FILE* _file = nullptr;
    bool _failureLogged = false;
    int _count = 0;
};

} // namespace engine
