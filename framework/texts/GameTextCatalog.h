#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/Result.h"
#include "framework/texts/GameFontData.h"
#include "framework/texts/GameTextSet.h"

namespace engine {
class Text;
}

namespace Frameworks::GameTexts {

class GameTextComponent;

// Named text sets and font sets read from JSON files:
//   { "textSets": { "PlayButton": { "English": "PLAY", "French": "JOUER", ... } },
//     "fontSets": { "Default":    { "English": "DejaVu Sans", "Korean": "WenQuanYi Micro Hei", ... } } }
// Language keys are the GameLanguage names. A text set needs a non-empty English string; a font
// set may leave languages out (no font there). A file is taken whole or refused whole, with its
// name, the field and the reason.
class GameTextCatalog {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;
    static constexpr std::size_t MAX_FILES = 256;
    static constexpr std::size_t MAX_NAME_LENGTH = 64;
    static constexpr std::size_t MAX_TEXT_BYTES = 4096;
    static constexpr std::size_t MAX_FONT_NAME_BYTES = 256;

    // Reads every *.json file of the folder in file-name order; the refusals are returned, each ready to log.
    std::vector<std::string> LoadFolder(const std::string& folder);
    engine::Result<void> LoadFile(const std::string& path);
    // `origin` names the source in messages.
    engine::Result<void> LoadJson(const nlohmann::json& root, std::string_view origin);

    // Null when there is no set of that name.
    std::shared_ptr<GameTextSet> TextSet(std::string_view name) const;
    std::shared_ptr<GameFontData> FontData(std::string_view name) const;
    std::vector<std::string> TextSetNames() const;
    std::vector<std::string> FontDataNames() const;

    // Adds a GameTextComponent to the text's object showing the named text set, wrapped in the named
    // font set's fonts when one is named. Null, with the reason logged, when a named set is missing.
    GameTextComponent* Localise(engine::Text& text, std::string_view textSet, std::string_view fontSet = {},
                                bool upperCase = false, std::string formatString = {}) const;

private:
    template <class T>
    using Named = std::map<std::string, std::shared_ptr<T>, std::less<>>;
    Named<GameTextSet> _textSets;
    Named<GameFontData> _fontSets;
};

} // namespace Frameworks::GameTexts
