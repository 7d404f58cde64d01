#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace engine {

// A scene object's voice: one AudioSource, owned by the component and
// stopped with it. The source binds to the current device; one made before
// any device was open (or whose device has closed) rebinds, keeping its
// clip, volume, pitch and loop, the next time source() is asked for while a
// device is open. Copies get a new, stopped source with the same settings.
class AudioSourceComponent : public Behaviour {
public:
    AudioSourceComponent() = default;
    AudioSourceComponent(const AudioSourceComponent& other) = default;

    // Starts the source in the creation step.
    bool playOnCreate = false;
    // Distance attenuation range in world units. Stored for the scene's
    // settings only: every source is mixed at the same level in both ears.
    float minDistance = 1;
    float maxDistance = 500;

    AudioSource& source();
    const AudioSource& source() const { return _source; }

    void OnCreate() override;
    // A disabled or deactivated voice falls silent.
    void OnDisabled() override;

private:
    AudioSource _source;
};

} // namespace engine
