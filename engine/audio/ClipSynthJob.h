#pragma once
#include <cstddef>
#include <optional>
#include <vector>
#include "engine/audio/ClipSynth.h"
#include "engine/audio/ClipSynthVoice.h"

namespace engine {

// A synthesised clip rendered a piece at a time: each call adds the next
// samples of its layers, in layer order, and the last one folds or fades the
// ends and normalises. However the work is cut into pieces, the samples are
// the same as ClipSynth::Render's. Not copyable or movable: the voice in
// progress refers into the job's own parameters.
class ClipSynthJob {
public:
    explicit ClipSynthJob(ClipSynth::Params params);
    ClipSynthJob(const ClipSynthJob&) = delete;
    ClipSynthJob& operator=(const ClipSynthJob&) = delete;

    // Renders about `samples` more layer samples (a layer sample is one
    // layer's contribution to one clip sample); true once the clip is finished.
    bool Render(std::size_t samples);
    bool Done() const { return _finished; }
    // Layer samples in all, and rendered so far.
    std::size_t work() const { return _work; }
    std::size_t worked() const { return _worked; }
    // The finished samples, handed over once; empty before Done and after.
    std::vector<float> TakeSamples();

private:
    void Finish();

    ClipSynth::Params _params;
    int _rate;
    std::vector<float> _out;
    std::size_t _layer = 0;
    std::optional<ClipSynthVoice> _voice;
    std::size_t _work = 0, _worked = 0;
    bool _finished = false;
};

} // namespace engine
