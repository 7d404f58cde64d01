#pragma once
#include <unistd.h>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The memory the process holds, read from /proc (0 where that is missing).
class ProcessMemory {
public:
    // Resident set size now, in bytes.
    static std::size_t ResidentBytes() {
        std::FILE* f = std::fopen("/proc/self/statm", "r");
        if (!f) return 0;
        unsigned long size = 0, resident = 0;
        const int read = std::fscanf(f, "%lu %lu", &size, &resident);
        std::fclose(f);
        return read == 2 ? static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) : 0;
    }

    // Highest resident set size so far (VmHWM), in bytes.
    static std::size_t PeakResidentBytes() {
        std::FILE* f = std::fopen("/proc/self/status", "r");
        if (!f) return 0;
        char line[256];
        std::size_t kb = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0) {
                kb = static_cast<std::size_t>(std::strtoul(line + 6, nullptr, 10));
                break;
            }
        std::fclose(f);
        return kb * 1024;
    }
};
