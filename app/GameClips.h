#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"

// The synthesis parameters of every sound the game plays, by sound name:
// the sound manager's clip table is made from them at start-up, so no sound
// file is needed. A new sound is one entry in GameClips.cpp and its name in Names().
class GameClips {
public:
    // Each clip's peak, dBFS: the game starts up to two sounds together (a
    // clear's splash and pop, the complete screen's jingle and fanfare) over
    // the music (GameMusic::PEAK_DB), and the sum of all three must stay
    // below full scale.
    static constexpr float PEAK_DB = -8.0f;

    // The sound names, in a fixed order.
    static const std::vector<std::string>& Names();
    // The parameters for a name; throws std::out_of_range for an unknown one.
    static engine::ClipSynth::Params Params(std::string_view name);
    // One clip per name, in Names() order (about 0.1 s of work in all).
    static std::vector<std::shared_ptr<engine::AudioClip>> MakeAll();
};
