/*
 * Ties each object's lifetime to a registry slot: both constructors bind it using the pending
 * handle, the destructor releases it.
 */
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/RefRemap.h"

namespace engine {

Object::Object() { ObjectRegistry::Bind(*this, RefRemap::TakePendingHandle()); }

Object::Object(const Object& other) : name(other.name) { ObjectRegistry::Bind(*this, RefRemap::TakePendingHandle()); }

Object::~Object() { ObjectRegistry::Release(*this); }

} // namespace engine
