#pragma once
#include "engine/tween/Tween.h"

namespace Frameworks::Managers::Sounds {

class BGMPlayer;

// Animations of a music player.
class BGMPlayerUtils {
public:
    // Tweens the player's volume from its value at the tween's first step to
    // `endValue` over `duration` seconds of game time, default ease, owned
    // by the player (killed with it or by KillOf).
    static engine::Tween DOFade(BGMPlayer& target, float endValue, float duration);
};

} // namespace Frameworks::Managers::Sounds
