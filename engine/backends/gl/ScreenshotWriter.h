#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Encodes screenshots to PNG on its own thread, off the frame path. Each
// finished or failed file is logged from the main thread by Poll (or
// Finish), as "[WindowBackend] Screenshot saved: PATH" or an error line.
class ScreenshotWriter {
public:
    ScreenshotWriter();
    // Finishes every queued file first.
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Takes the pixels (RGBA rows, bottom row first) and queues the file.
    void Queue(std::string path, int width, int height, std::vector<std::uint8_t> pixels);
    // Logs the results that came in; call once a frame.
    void Poll();
    // Waits for every queued file, then logs the results.
    void Finish();
    int pending() const;
    int written() const { return _written; }
    int failed() const { return _failed; }

private:
    struct Job {
        std::string path;
        int width;
        int height;
        std::vector<std::uint8_t> pixels;
    };
    struct Outcome {
        std::string path;
        std::string error;
    };
    void Run();
    // The error line, or empty when the file was written.
    static std::string Write(const Job& job);

    mutable std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<Job> _jobs;
    std::vector<Outcome> _done;
    int _busy = 0;
    bool _stop = false;
    int _written = 0, _failed = 0;
    std::thread _thread;
};

} // namespace engine
