#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Whole-file text I/O for small files (settings, level data, scripts); failures carry the OS error text.
class TextFile {
public:
    // Reads the file; refuses folders and files holding more than maxBytes.
    static Result<std::string> Read(const std::string& path, std::size_t maxBytes);
    // True when something (file, folder, link) exists at path.
    static bool Exists(const std::string& path);
    // mkdir -p; an existing folder is fine, an existing file in the way is an error.
    static Result<void> CreateFolders(const std::string& folder);
    // Replaces path with text so readers see either the old or the new file, never a mix:
    // temporary file in the same folder, write, fsync, rename over path, fsync the folder.
    // On failure the temporary file is removed and path is untouched.
    static Result<void> WriteAtomic(const std::string& path, std::string_view text);
    // Removes what WriteAtomic(path, ...) left behind when its process died between creating its temporary
    // file and renaming it: only regular files beside path named path + ".tmp-<pid>-<n>" whose process no
    // longer exists and which were last written at least minAgeSeconds ago. Returns how many were removed;
    // anything that cannot be listed or removed is left as it is.
    static int RemoveStaleTemporaries(const std::string& path, long minAgeSeconds = STALE_TEMPORARY_SECONDS);
    // A write never takes this long between its temporary file's last write and its rename, so an older
    // temporary file of a gone process is a leftover.
    static constexpr long STALE_TEMPORARY_SECONDS = 60;
    // The folder part of path ("." when there is none).
    static std::string FolderOf(const std::string& path);
};

} // namespace engine
