/*
 * Launches the loose piece, plays effect and splash, then schedules the piece's removal; a missing
 * piece skips only the launch and removal.
 */
#include "game/PieceTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/DelayedCaller.h"

using engine::Random;

void PieceTarget::Explode() {
    engine::Rigidbody* piece = topPieceRigidbody.Get();
    if (piece) {
        piece->SetIsKinematic(false);
        // The random part is at most 5 long, so upward speed stays between 5 and 15.
        piece->SetVelocity(Random::insideUnitSphere() * 5.0f + engine::Vector3{0, 10, 0});
        piece->SetAngularVelocity(Random::insideUnitSphere() * 100.0f);
    }
    if (engine::ParticleSystem* effect = hitEffect.Get()) effect->Play();
    // The draws are made in this order (volume, then pitch) so a seed replays the same sounds.
    const float volume = Random::Range(0.6f, 1.0f);
    const float pitch = Random::Range(0.8f, 1.2f);
    PlaySoundIfAny("SplashShort", volume, pitch);
    if (!piece) return;
    // Keyed to this target, so KillOf in Target::OnDestroyed can cancel it.
    Frameworks::Core::DelayedCaller::DestroyLater(this, _pieceLifetime, piece->gameObject());
}
