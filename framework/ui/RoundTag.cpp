/*
 * Leaves the enabling work to HSBTint, passing its name for errors.
 */
#include "framework/ui/RoundTag.h"

namespace Frameworks::UI::Prefabs {

void RoundTag::OnEnabled() { TakeMaterialCopy(*this, "RoundTag"); }

} // namespace Frameworks::UI::Prefabs
