#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace engine {

// Parses untrusted JSON text into a value without ever throwing to the caller, within limits on
// size and nesting depth; failures are short messages with the position, safe to log as they are.
// The typed getters read one member of an object and name the member and the wrong type on failure.
class JsonReader {
public:
    static constexpr std::size_t DEFAULT_MAX_BYTES = 1024 * 1024;
    static constexpr int DEFAULT_MAX_DEPTH = 64;

    struct Limits {
        std::size_t maxBytes = DEFAULT_MAX_BYTES;
        int maxDepth = DEFAULT_MAX_DEPTH; // arrays and objects inside each other
    };

    static Result<nlohmann::json> Parse(std::string_view text);
    static Result<nlohmann::json> Parse(std::string_view text, Limits limits);
    static Result<nlohmann::json> ReadFile(const std::string& path);
    static Result<nlohmann::json> ReadFile(const std::string& path, Limits limits);

    // Required members: a missing member fails with "missing field 'key'".
    static Result<std::string> GetString(const nlohmann::json& object, std::string_view key);
    static Result<double> GetNumber(const nlohmann::json& object, std::string_view key);
    static Result<std::int64_t> GetInteger(const nlohmann::json& object, std::string_view key);
    static Result<bool> GetBool(const nlohmann::json& object, std::string_view key);
    // An array of exactly count finite numbers (count 0: any length).
    static Result<std::vector<double>> GetNumbers(const nlohmann::json& object, std::string_view key,
                                                  std::size_t count = 0);

    // Optional members: a missing member (or null) gives the fallback; a wrong type still fails.
    static Result<std::string> GetString(const nlohmann::json& object, std::string_view key, std::string fallback);
    static Result<double> GetNumber(const nlohmann::json& object, std::string_view key, double fallback);
    static Result<std::int64_t> GetInteger(const nlohmann::json& object, std::string_view key, std::int64_t fallback);
    static Result<bool> GetBool(const nlohmann::json& object, std::string_view key, bool fallback);
    static Result<std::vector<double>> GetNumbers(const nlohmann::json& object, std::string_view key, std::size_t count,
                                                  std::vector<double> fallback);

    // "string", "number", "object"... as a message would say it.
    static std::string TypeName(const nlohmann::json& value);
    // Replaces control characters and bytes outside ASCII by \xNN so a message is always printable UTF-8.
    static std::string Printable(std::string_view text);
};

} // namespace engine
