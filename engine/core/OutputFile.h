#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A file the process writes to as it runs (the log, the trace, reports), one whole text at a time.
// Its descriptor is not inherited by processes the game starts. After the first failed write
// (a full disk, /dev/full) it writes nothing more and keeps the reason, for its owner to report.
class OutputFile {
public:
    enum class Mode { Truncate, Append };
    // 0666 and 0600 before the umask: anyone's to read, or the user's only.
    enum class Access { Shared, Private };

    OutputFile() = default;
    ~OutputFile() { Close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens (or creates) path; false, with the reason in Error() and the file open before left
    // open, when it cannot be opened.
    bool Open(const std::string& path, Mode mode, Access access = Access::Shared);
    void Close();
    bool IsOpen() const { return _fd >= 0; }
    const std::string& Path() const { return _path; }

    // Writes all of text, or fails (and stays failed until the next Open).
    bool Write(std::string_view text);
    bool Failed() const { return _failed; }
    // Why the last Open or Write failed.
    const std::string& Error() const { return _error; }
    // Bytes in the file: what it held when opened for appending, plus what was written since.
    std::size_t Size() const { return _size; }

private:
    int _fd = -1;
    std::string _path;
    bool _failed = false;
    std::string _error;
    std::size_t _size = 0;
};

} // namespace engine
