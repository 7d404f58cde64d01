#pragma once
#include "engine/core/Component.h"

// Marks a scene object as transient: the game reset destroys every object
// that carries one (knives, loose pieces).
class DisposableObject : public engine::Component {};
