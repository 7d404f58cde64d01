/*
 * Writes text straight to a file descriptor, with no buffer of its own. Open gives up the old
 * descriptor only once the new one exists, Write loops until the whole text is out, and a failed
 * write blocks later ones until an Open succeeds.
 */
#include "engine/core/OutputFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

bool OutputFile::Open(const std::string& path, Mode mode, Access access) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, access == Access::Private ? 0600 : 0666);
    if (fd < 0) {
        _error = std::strerror(errno);
        return false;
    }
    Close();
    _fd = fd;
    _path = path;
    _failed = false;
    _error.clear();
    struct stat info {};
    _size = mode == Mode::Append && ::fstat(fd, &info) == 0 && info.st_size > 0 ? std::size_t(info.st_size) : 0;
    return true;
}

void OutputFile::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

bool OutputFile::Write(std::string_view text) {
    if (_fd < 0 || _failed) return false;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(_fd, p, left);
        // The signal came before any byte was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            _failed = true;
            _error = n < 0 ? std::strerror(errno) : "nothing was written";
            return false;
        }
        // A write may be partial: if 4 of 10 bytes went out, the next pass sends the other 6.
        p += n;
        left -= std::size_t(n);
        _size += std::size_t(n);
    }
    return true;
}

} // namespace engine
