#include "engine/platform/TextFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string OsError(const std::string& what, const std::string& path, int error) {
    return what + " '" + path + "': " + std::strerror(error);
}

// Closes the descriptor when the scope ends, whatever path is taken out of it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    // Closes now and reports the result: close can report a deferred write error.
    int Close() {
        int r = ::close(_fd);
        _fd = -1;
        return r;
    }

private:
    int _fd;
};

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The name WriteAtomic gives its temporary files for `path`.
std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }

// Reads text that is nothing but decimal digits, at most ten of them.
bool ReadDecimal(std::string_view text, long long& value) {
    if (text.empty() || text.size() > 10) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The pid in a temporary file's name ("<pid>-<n>" after the prefix), or 0 when the rest is not exactly that.
pid_t TemporaryOwner(std::string_view rest) {
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return 0;
    long long pid = 0, counter = 0;
    if (!ReadDecimal(rest.substr(0, dash), pid) || !ReadDecimal(rest.substr(dash + 1), counter)) return 0;
    // 0 and negative values would name process groups in kill(), so they are never taken for a pid.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return 0;
    return static_cast<pid_t>(pid);
}

// Reads "<name>:\t<value>" from the text of /proc/<pid>/status; empty when the line is not there.
std::string_view StatusField(std::string_view status, std::string_view name) {
    for (std::size_t at = 0; at < status.size();) {
        std::size_t end = status.find('\n', at);
        if (end == std::string_view::npos) end = status.size();
        std::string_view line = status.substr(at, end - at);
        if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == ':') {
            line.remove_prefix(name.size() + 1);
            while (!line.empty() && (line.front() == '\t' || line.front() == ' ')) line.remove_prefix(1);
            return line;
        }
        at = end + 1;
    }
    return {};
}

// Without /proc only kill() can tell; EPERM means the process exists under another user.
bool SignalReaches(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

constexpr int MAX_KEPT_ASIDE = 1000;

} // namespace

Result<std::string> TextFile::Read(const std::string& path, std::size_t maxBytes, Source source) {
    // O_NONBLOCK lets the open of a FIFO without a writer return, so that it can be refused.
    const int nonBlocking = source == Source::RegularFile ? O_NONBLOCK : 0;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | nonBlocking));
    if (fd.Get() < 0) return Result<std::string>::Fail(OsError("cannot open", path, errno));
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return Result<std::string>::Fail(OsError("cannot read", path, errno));
    if (S_ISDIR(info.st_mode)) return Result<std::string>::Fail("cannot read '" + path + "': it is a folder");
    if (source == Source::RegularFile && !S_ISREG(info.st_mode))
        return Result<std::string>::Fail("cannot read '" + path + "': it is not a regular file");
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return Result<std::string>::Fail("'" + path + "' is too large (" + std::to_string(info.st_size) +
                                         " bytes, limit " + std::to_string(maxBytes) + ")");

    // The size from fstat is only a hint (the file may grow, or be a pipe), so the limit is enforced while reading.
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Result<std::string>::Fail(OsError("cannot read", path, errno));
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > maxBytes)
            return Result<std::string>::Fail("'" + path + "' is too large (more than " + std::to_string(maxBytes) +
                                             " bytes)");
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return Result<std::string>::Ok(std::move(text));
}

bool TextFile::Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

Result<void> TextFile::CreateFolders(const std::string& folder, Access access) {
    if (folder.empty() || folder == ".") return Result<void>::Ok();
    const mode_t mode = access == Access::Private ? 0700 : 0755;
    // One level at a time, so every folder made here gets the mode, not only the last one.
    std::filesystem::path made;
    for (const std::filesystem::path& part : std::filesystem::path(folder)) {
        made /= part;
        if (::mkdir(made.c_str(), mode) == 0 || errno == EEXIST) continue;
        // A folder that exists but cannot be made again (a read-only mount point) is fine.
        const int error = errno;
        struct stat info {};
        if (::stat(made.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        return Result<void>::Fail(OsError("cannot create folder", folder, error));
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Result<void>::Fail("cannot create folder '" + folder + "': " + std::strerror(ENOTDIR));
    return Result<void>::Ok();
}

std::string TextFile::FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

Result<void> TextFile::WriteAtomic(const std::string& path, std::string_view text, Access access) {
    // A fresh name per attempt; O_EXCL never reuses a file someone else left behind.
    static std::atomic<unsigned> counter{0};
    const mode_t mode = access == Access::Private ? 0600 : 0644;
    std::string temporary;
    int created = -1;
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        temporary = TemporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        created = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (created < 0 && errno != EEXIST) break;
    }
    FileDescriptor fd(created);
    if (fd.Get() < 0) return Result<void>::Fail(OsError("cannot create a temporary file beside", path, errno));

    auto fail = [&](const std::string& what) {
        int error = errno;
        ::unlink(temporary.c_str());
        return Result<void>::Fail(OsError(what, path, error));
    };
    if (!WriteAll(fd.Get(), text)) return fail("cannot write");
    if (::fsync(fd.Get()) != 0) return fail("cannot flush");
    if (fd.Close() != 0) return fail("cannot write");
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace");

    // Makes the rename itself durable; file systems that cannot sync a folder answer EINVAL, which is no error here.
    FileDescriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0 && ::fsync(folder.Get()) != 0 && errno != EINVAL && errno != EROFS)
        return Result<void>::Fail(OsError("cannot flush the folder of", path, errno));
    return Result<void>::Ok();
}

int TextFile::RemoveStaleTemporaries(const std::string& path) {
    // A write takes its temporary file from creation to rename within one call, so a file whose process
    // is gone will never be renamed. A pid reused by a live process only keeps its file until that
    // process ends.
    const std::string prefix = std::filesystem::path(TemporaryPrefix(path)).filename().string();
    if (prefix.empty()) return 0;
    const std::string folder = FolderOf(path);
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const pid_t owner = TemporaryOwner(std::string_view(name).substr(prefix.size()));
        if (owner == 0) continue;
        const std::string file = it->path().string();
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (ProcessAlive(owner)) continue;
        if (::unlink(file.c_str()) == 0) ++removed;
    }
    return removed;
}

bool TextFile::ProcessAlive(long pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // kill() also answers for a thread id, and for a zombie; /proc tells a process (the leader of its
    // thread group) from a thread, and a live process from one that has ended.
    char statusPath[48];
    std::snprintf(statusPath, sizeof statusPath, "/proc/%ld/status", pid);
    FileDescriptor fd(::open(statusPath, O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // No such entry in a mounted /proc: no such process. Anything else (no /proc, an entry hidden
        // from this user) leaves it to kill().
        const bool gone = (errno == ENOENT || errno == ESRCH) && Exists("/proc/self/status");
        return gone ? false : SignalReaches(static_cast<pid_t>(pid));
    }
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd.Get(), buffer, sizeof buffer)) < 0 && errno == EINTR) {}
    if (n <= 0) return SignalReaches(static_cast<pid_t>(pid));
    const std::string_view status(buffer, static_cast<std::size_t>(n));
    long long group = 0;
    if (!ReadDecimal(StatusField(status, "Tgid"), group)) return SignalReaches(static_cast<pid_t>(pid));
    const std::string_view state = StatusField(status, "State");
    const bool ended = !state.empty() && (state.front() == 'Z' || state.front() == 'X');
    return group == pid && !ended;
}

Result<std::string> TextFile::KeepAside(const std::string& path) {
    for (int n = 1; n <= MAX_KEPT_ASIDE; ++n) {
        const std::string kept = path + ".rejected-" + std::to_string(n);
        // A second name keeps the file where it is as well; where the file system has no hard links,
        // it is moved, never over a name that is taken.
        if (::link(path.c_str(), kept.c_str()) == 0) return Result<std::string>::Ok(kept);
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV)
            return Result<std::string>::Fail(OsError("cannot keep", path, errno));
#ifdef RENAME_NOREPLACE
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0)
            return Result<std::string>::Ok(kept);
        if (errno != EEXIST) return Result<std::string>::Fail(OsError("cannot keep", path, errno));
#else
        // No rename that refuses a taken name (the browser's in-memory files, one process): the name is
        // looked at first.
        if (::access(kept.c_str(), F_OK) == 0) continue;
        if (::rename(path.c_str(), kept.c_str()) == 0) return Result<std::string>::Ok(kept);
        return Result<std::string>::Fail(OsError("cannot keep", path, errno));
#endif
    }
    return Result<std::string>::Fail("cannot keep '" + path + "': " + std::to_string(MAX_KEPT_ASIDE) +
                                     " files of that name are kept already");
}

} // namespace engine
