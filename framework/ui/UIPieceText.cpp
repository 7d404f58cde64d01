/*
 * Passes colour and string straight to the piece's text component, moving the string in.
 */
#include "framework/ui/UIPieceText.h"
#include <utility>

namespace Frameworks::UI::Utils {

void UIPieceText::SetColor(engine::Color value) { textmesh->color = value; }

void UIPieceText::SetText(std::string value) { textmesh->SetText(std::move(value)); }

} // namespace Frameworks::UI::Utils
