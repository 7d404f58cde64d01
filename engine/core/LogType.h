#pragma once

namespace engine {

// The two levels of log lines the system uses.
enum class LogType { Info = 0, Error = 1 };

} // namespace engine
