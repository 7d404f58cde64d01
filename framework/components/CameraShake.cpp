/*
 * Sets the shake trigger and returns without waiting for the animation.
 */
#include "framework/components/CameraShake.h"
#include "engine/render/Animator.h"

void CameraShake::ShakeCamera() { CamerShakeAnimator->SetTrigger(SHAKE_TRIGGER); }
