#pragma once
#include <string>
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPiece.h"

namespace Frameworks::UI::Utils {

// A piece that shows a text; textmesh is template content.
class UIPieceText : public UIPiece {
public:
    engine::Ref<engine::Text> textmesh;

    // Write-only: the text's colour.
    void SetColor(engine::Color value);
    // Write-only: the text's string.
    void SetText(std::string value);
};

} // namespace Frameworks::UI::Utils
