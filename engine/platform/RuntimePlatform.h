#pragma once

namespace engine {

// The kind of system the app runs on; features that exist only on one phone system ask for it.
enum class RuntimePlatform { Desktop = 0, Android = 1, IPhone = 2 };

// "Desktop", "Android" or "IPhone"; "Unknown" for a value outside the enumeration.
inline const char* RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Desktop: return "Desktop";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhone: return "IPhone";
    }
    return "Unknown";
}

} // namespace engine
