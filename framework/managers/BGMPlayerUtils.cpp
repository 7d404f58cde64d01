/*
 * Builds the music fade as a tween that reads and writes the volume through the player's own
 * methods, so it needs no access to the audio source.
 */
#include "framework/managers/BGMPlayerUtils.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "framework/managers/BGMPlayer.h"

namespace Frameworks::Managers::Sounds {

engine::Tween BGMPlayerUtils::DOFade(BGMPlayer& target, float endValue, float duration) {
    return engine::World::Current().tweens().To(
        target, [](BGMPlayer& player) { return player.volume(); },
        [](BGMPlayer& player, float value) { player.SetVolume(value); }, endValue, duration);
}

} // namespace Frameworks::Managers::Sounds
