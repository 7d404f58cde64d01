#pragma once
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>
#include "engine/core/Result.h"
#include "framework/texts/GameLanguage.h"

namespace Frameworks::Managers {

// The saved player record: plain public fields, stored as one compact JSON object
// with the base fields first, in declaration order, and enumerations as numbers.
// A game derives its own record and extends WriteFields and ReadFields.
class PlayerDataBase {
public:
    PlayerDataBase() = default;
    PlayerDataBase(const PlayerDataBase&) = default;
    PlayerDataBase& operator=(const PlayerDataBase&) = default;
    virtual ~PlayerDataBase() = default;

    // Version text of the app that last saved the record.
    std::string version;

    // Game Progress
    int bestScore = 0;
    // Counted from 1.
    int level = 1;

    // Game Setting
    bool sound = true;
    bool haptic = true;

    // Language
    GameTexts::GameLanguage language = GameTexts::GameLanguage::English;
    // When false, the language follows the system language at every start.
    bool hasLanguageChanged = false;

    // Play Time: UTC date and time in the platform's general text form; empty until set.
    std::string firstPlayedDate;
    std::string lastPlayedDate;

    // Appends one member per field to `out`; an override calls its base first.
    virtual void WriteFields(nlohmann::ordered_json& out) const;
    // Reads the members present in `in` (an object); missing members keep their
    // current values. A member of the wrong type, or a number outside a 32-bit
    // integer, fails naming the member; fields read before it are already changed.
    virtual engine::Result<void> ReadFields(const nlohmann::json& in);

    // The compact JSON text of the record: no white space; invalid UTF-8 in strings becomes U+FFFD.
    std::string ToJson() const;

    // Moves `level` by delta, stopping at the ends of int instead of overflowing.
    void ChangeLevel(int delta);

protected:
    static engine::Result<void> ReadString(const nlohmann::json& in, std::string_view key, std::string& field);
    static engine::Result<void> ReadInt(const nlohmann::json& in, std::string_view key, int& field);
    static engine::Result<void> ReadBool(const nlohmann::json& in, std::string_view key, bool& field);
};

} // namespace Frameworks::Managers
