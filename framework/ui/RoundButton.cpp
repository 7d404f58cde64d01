/*
 * Renews the button's material copy through HSBTint at each enabling.
 */
#include "framework/ui/RoundButton.h"

namespace Frameworks::UI::Prefabs {

void RoundButton::OnEnabled() { TakeMaterialCopy(*this, "RoundButton"); }

} // namespace Frameworks::UI::Prefabs
