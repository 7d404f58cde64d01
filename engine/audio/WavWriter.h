#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include "engine/core/Result.h"

namespace engine {

// Writes 16-bit PCM WAV files. The header's sizes are patched on Close and
// at every flush (about twice a second of audio), so a run that is killed
// leaves a file that reads up to its last flush. Not copyable.
class WavWriter {
public:
    // Seconds of audio between two flushes of the header and the stream.
    static constexpr double FLUSH_SECONDS = 0.5;
    // The data chunk stops growing here (the RIFF sizes are 32-bit).
    static constexpr std::uint64_t MAX_DATA_BYTES = 0xFFFFFFFFull - 64;

    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates (truncates) the file; closes a file already open first.
    Result<void> Open(const std::string& path, int sampleRate, int channels = 2);
    // Interleaved samples; a trailing partial frame is dropped. Floats are
    // clamped to [-1, 1] and rounded. False once writing has failed.
    bool Write(std::span<const float> interleaved);
    bool Write(std::span<const std::int16_t> interleaved);
    // Patches the header to the frames so far and flushes to the file.
    Result<void> Flush();
    // Flushes and closes; reports the first failure met while writing.
    Result<void> Close();

    bool isOpen() const { return _file != nullptr; }
    std::uint64_t framesWritten() const { return _dataBytes / _blockAlign; }
    const std::string& path() const { return _path; }

private:
    bool WriteBytes(const void* data, std::size_t bytes);
    bool WriteHeader();
    void Fail(const std::string& message);

    std::FILE* _file = nullptr;
    std::string _path;
    std::string _error;
    int _sampleRate = 0;
    int _channels = 0;
    std::uint32_t _blockAlign = 4;
    std::uint64_t _dataBytes = 0;
    std::uint64_t _bytesSinceFlush = 0;
    std::uint64_t _flushBytes = 0;
};

} // namespace engine
