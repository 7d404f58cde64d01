#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Whole-file text I/O for small files (settings, level data, scripts); failures carry the OS error text.
class TextFile {
public:
    // Who may read what a write creates: Shared is 0644 for files and 0755 for folders, Private is
    // 0600 and 0700 (the user only); the umask may take more away.
    enum class Access { Shared, Private };
    // What Read accepts: anything that can be read (pipes included), or only a regular file, which
    // also never waits on a FIFO that has no writer.
    enum class Source { Any, RegularFile };

    // Reads the file; refuses folders and files holding more than maxBytes.
    static Result<std::string> Read(const std::string& path, std::size_t maxBytes, Source source = Source::Any);
    // True when something (file, folder, link) exists at path.
    static bool Exists(const std::string& path);
    // mkdir -p; an existing folder is fine (and keeps its mode), an existing file in the way is an error.
    static Result<void> CreateFolders(const std::string& folder, Access access = Access::Shared);
    // Replaces path with text so readers see either the old or the new file, never a mix:
    // temporary file in the same folder, write, fsync, rename over path, fsync the folder.
    // On failure the temporary file is removed and path is untouched.
    static Result<void> WriteAtomic(const std::string& path, std::string_view text, Access access = Access::Shared);
    // Removes what WriteAtomic(path, ...) left behind when its process died between creating its temporary
    // file and renaming it: only regular files beside path named path + ".tmp-<pid>-<n>" whose process no
    // longer exists. Returns how many were removed; anything that cannot be listed or removed is left as it is.
    static int RemoveStaleTemporaries(const std::string& path);
    // Whether pid names a live process: a thread of another process, or a zombie, is not one.
    static bool ProcessAlive(long pid);
    // Keeps the file at path under the first free name path + ".rejected-<n>" (n from 1), so that a
    // later write to path does not lose it. The file stays at path too where the system allows a second
    // name for it; otherwise it is moved. Returns the new name.
    static Result<std::string> KeepAside(const std::string& path);
    // The folder part of path ("." when there is none).
    static std::string FolderOf(const std::string& path);
};

} // namespace engine
