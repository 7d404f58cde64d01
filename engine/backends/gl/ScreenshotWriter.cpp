/*
 * Jobs go from the caller to one worker thread and their outcomes come back, both under _mutex.
 * Queue fills _jobs, Run writes each file outside the lock and leaves the outcome in _done, and
 * Poll takes the outcomes to count and log them. The written and failed counts have no lock, so
 * they belong to the thread that calls Poll and Finish.
 */
#include "engine/backends/gl/ScreenshotWriter.h"
#include <cstring>
#include <string_view>
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/platform/TextFile.h"
#include "engine/render/ImageCodec.h"

namespace engine {

// The thread uses the mutex, conditions and queue at once, so _thread must stay the last member
// declared: members are built in that order.
ScreenshotWriter::ScreenshotWriter() : _thread([this] { Run(); }) {}

ScreenshotWriter::~ScreenshotWriter() {
    Finish();
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void ScreenshotWriter::Queue(std::string path, int width, int height, std::vector<std::uint8_t> pixels) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({std::move(path), width, height, std::move(pixels)});
    }
    _wake.notify_one();
}

int ScreenshotWriter::pending() const {
    std::lock_guard lock(_mutex);
    // The file being written has already left _jobs; two waiting and one in progress give 3.
    return static_cast<int>(_jobs.size()) + _busy;
}

void ScreenshotWriter::Poll() {
    std::vector<Outcome> done;
    {
        std::lock_guard lock(_mutex);
        // Swapping keeps the lock short, so logging does not hold up the worker.
        done.swap(_done);
    }
    for (const Outcome& o : done) {
        if (o.error.empty()) {
            ++_written;
            Log::Info("[WindowBackend] Screenshot saved: " + o.path);
        } else {
            ++_failed;
            Log::Error(o.error);
        }
    }
}

void ScreenshotWriter::Finish() {
    {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _jobs.empty() && _busy == 0; });
    }
    Poll();
}

std::string ScreenshotWriter::Write(const Job& job) {
    const std::size_t count = static_cast<std::size_t>(job.width) * static_cast<std::size_t>(job.height);
    // The copy below moves pixels.size() bytes into `count` colours, so the sizes must match
    // exactly.
    if (job.width <= 0 || job.height <= 0 || job.pixels.size() != count * sizeof(Color32))
        return "[WindowBackend] Cannot write the screenshot " + job.path + ": no picture to write";
    std::vector<Color32> colors(count);
    std::memcpy(colors.data(), job.pixels.data(), job.pixels.size());
    const std::vector<std::uint8_t> png = ImageCodec::EncodePng(job.width, job.height, colors);
    // Written whole or not at all, so a reader never sees half a picture.
    auto written =
        TextFile::WriteAtomic(job.path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    return written ? std::string() : "[WindowBackend] Cannot write the screenshot " + job.path + ": " + written.Error();
}

void ScreenshotWriter::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            // An empty queue here means _stop is set; jobs still queued are written before the
            // thread ends.
            if (_jobs.empty()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
            // Raised under the same lock as the pop, so Finish cannot take a file in progress for
            // an idle worker.
            ++_busy;
        }
        std::string error = Write(job);
        {
            std::lock_guard lock(_mutex);
            _done.push_back({job.path, std::move(error)});
            --_busy;
        }
        _idle.notify_all();
    }
}

} // namespace engine
