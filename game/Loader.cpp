/*
 * Passes the loading progress on to the bar, when one is set.
 */
#include "game/Loader.h"

namespace Games {

void Loader::SetProgress(float value) {
    if (auto* bar = progressUI.Get()) bar->SetProgress(value);
}

} // namespace Games
