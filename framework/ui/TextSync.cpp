/*
 * Polls the source string, so a change to it reaches the mirror at this component's next frame.
 */
#include "framework/ui/TextSync.h"

namespace Frameworks::UI::Utils {

void TextSync::OnFrame() {
    engine::Text* mirror = text.Get();
    const engine::Text* source = targetText.Get();
    if (!mirror || !source || mirror->text() == source->text()) return;
    mirror->SetText(source->text());
}

} // namespace Frameworks::UI::Utils
