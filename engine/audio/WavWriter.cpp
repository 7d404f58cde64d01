/*
 * Streams interleaved samples to disk behind a 44-byte header that is rewritten in place as the
 * audio grows. Float input is converted to 16-bit and passed to the integer path, which lays out
 * bytes in chunks and appends them through one function that counts them and triggers periodic
 * flushes. The first failure is remembered in a shared error string: later writes are refused
 * until a new file is opened, and flushing or closing reports it.
 */
#include "engine/audio/WavWriter.h"
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Shifts fix the byte order as low byte first, whatever the host's own order is.
void Put16(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void Put32(unsigned char* p, std::uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

constexpr std::size_t HEADER_BYTES = 44;
constexpr std::size_t CHUNK_SAMPLES = 2048;

} // namespace

WavWriter::~WavWriter() { Close(); }

Result<void> WavWriter::Open(const std::string& path, int sampleRate, int channels) {
    // Runs before the format check, so even a rejected call ends the previous recording.
    Close();
    if (sampleRate <= 0 || channels < 1 || channels > 8)
        return Result<void>::Fail("[WavWriter] Bad format for " + path);
    // "e": close-on-exec, so a process the game starts does not inherit the recording.
    _file = std::fopen(path.c_str(), "wbe");
    if (!_file) return Result<void>::Fail("[WavWriter] Cannot open " + path + ": " + std::strerror(errno));
    _path = path;
    _error.clear();
    _sampleRate = sampleRate;
    _channels = channels;
    _blockAlign = static_cast<std::uint32_t>(channels) * 2;
    _dataBytes = 0;
    _bytesSinceFlush = 0;
    // The cast drops a fractional frame, so the threshold is whole frames: 48000 Hz stereo gives
    // 24000 frames * 4 = 96000 bytes.
    _flushBytes = static_cast<std::uint64_t>(FLUSH_SECONDS * sampleRate) * _blockAlign;
    // This first header carries a data size of zero and leaves the stream at byte 44, where the
    // samples follow.
    if (!WriteHeader() || std::fflush(_file) != 0) {
        std::fclose(_file);
        _file = nullptr;
        return Result<void>::Fail("[WavWriter] Cannot write " + path);
    }
    return Result<void>::Ok();
}

bool WavWriter::WriteHeader() {
    std::array<unsigned char, HEADER_BYTES> h{};
    const auto data = static_cast<std::uint32_t>(_dataBytes);
    std::memcpy(h.data(), "RIFF", 4);
    // The RIFF size leaves out its own 8-byte prefix, hence 44 - 8 = 36; MAX_DATA_BYTES leaves
    // room for this sum in 32 bits.
    Put32(h.data() + 4, 36 + data);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    Put32(h.data() + 16, 16);
    Put16(h.data() + 20, 1); // integer PCM
    Put16(h.data() + 22, static_cast<std::uint32_t>(_channels));
    Put32(h.data() + 24, static_cast<std::uint32_t>(_sampleRate));
    Put32(h.data() + 28, static_cast<std::uint32_t>(_sampleRate) * _blockAlign);
    Put16(h.data() + 32, _blockAlign);
    Put16(h.data() + 34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    Put32(h.data() + 40, data);
    return std::fwrite(h.data(), 1, h.size(), _file) == h.size();
}

void WavWriter::Fail(const std::string& message) {
    if (_error.empty()) _error = "[WavWriter] " + message + " " + _path;
}

bool WavWriter::WriteBytes(const void* data, std::size_t bytes) {
    if (!_file || !_error.empty()) return false;
    // A block that would cross the limit is refused whole, before any of it is written.
    if (_dataBytes + bytes > MAX_DATA_BYTES) {
        Fail("WAV size limit reached in");
        return false;
    }
    if (std::fwrite(data, 1, bytes, _file) != bytes) {
        Fail("Write failed for");
        return false;
    }
    _dataBytes += bytes;
    _bytesSinceFlush += bytes;
    if (_bytesSinceFlush >= _flushBytes) return Flush().IsOk();
    return true;
}

bool WavWriter::Write(std::span<const std::int16_t> interleaved) {
    // Before any Open the channel count is 0; the max avoids a modulo by zero.
    const std::size_t usable =
        interleaved.size() - interleaved.size() % static_cast<std::size_t>(std::max(_channels, 1));
    std::array<unsigned char, CHUNK_SAMPLES * 2> bytes;
    for (std::size_t i = 0; i < usable; i += CHUNK_SAMPLES) {
        const std::size_t n = std::min(CHUNK_SAMPLES, usable - i);
        for (std::size_t k = 0; k < n; ++k) Put16(bytes.data() + 2 * k, static_cast<std::uint16_t>(interleaved[i + k]));
        if (!WriteBytes(bytes.data(), 2 * n)) return false;
    }
    return _file != nullptr && _error.empty();
}

bool WavWriter::Write(std::span<const float> interleaved) {
    const std::size_t usable =
        interleaved.size() - interleaved.size() % static_cast<std::size_t>(std::max(_channels, 1));
    std::array<std::int16_t, CHUNK_SAMPLES> samples;
    for (std::size_t i = 0; i < usable; i += CHUNK_SAMPLES) {
        const std::size_t n = std::min(CHUNK_SAMPLES, usable - i);
        for (std::size_t k = 0; k < n; ++k) {
            float v = interleaved[i + k];
            // NaN would pass through clamp and has no defined rounding, so it becomes silence.
            v = std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
            // Scaling is symmetric: 1 gives 32767, -1 gives -32767, and 0.5 gives 16383.5, rounded
            // to 16384.
            samples[k] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
        }
        if (!Write(std::span<const std::int16_t>(samples.data(), n))) return false;
    }
    return _file != nullptr && _error.empty();
}

Result<void> WavWriter::Flush() {
    if (!_file) return Result<void>::Fail("[WavWriter] No file open");
    _bytesSinceFlush = 0;
    // The seek back to the end matters: without it the next samples would overwrite audio just
    // after the header.
    const bool ok = std::fseek(_file, 0, SEEK_SET) == 0 && WriteHeader() && std::fseek(_file, 0, SEEK_END) == 0 &&
        std::fflush(_file) == 0;
    if (!ok) Fail("Flush failed for");
    if (!_error.empty()) return Result<void>::Fail(_error);
    return Result<void>::Ok();
}

Result<void> WavWriter::Close() {
    if (!_file) return Result<void>::Ok();
    Result<void> flushed = Flush();
    const bool closed = std::fclose(_file) == 0;
    _file = nullptr;
    // The stream is closed and forgotten even when the flush failed, and the flush's error wins
    // over one from fclose.
    if (!flushed) return flushed;
    if (!closed) return Result<void>::Fail("[WavWriter] Close failed for " + _path);
    return Result<void>::Ok();
}

} // namespace engine
