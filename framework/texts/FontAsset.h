#pragma once
#include <string>

namespace Frameworks::GameTexts {

// A font of the canvas text renderer, known by the name the renderer resolves
// (a family such as "DejaVu Sans", a file path or a name given to the font library).
class FontAsset {
public:
    FontAsset() = default;
    explicit FontAsset(std::string fontName) : name(std::move(fontName)) {}

    std::string name;
};

} // namespace Frameworks::GameTexts
