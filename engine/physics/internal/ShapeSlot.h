#pragma once
#include <algorithm>
#include <new>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine::physics_internal {

// Room for one collider's simulation shape, a box or a sphere, inside the
// record that owns it: making and remaking the shape never touches the
// heap. Empty until made; not copyable (the simulation points into it).
class ShapeSlot {
public:
    ShapeSlot() = default;
    ShapeSlot(const ShapeSlot&) = delete;
    ShapeSlot& operator=(const ShapeSlot&) = delete;
    ~ShapeSlot() { reset(); }

    btBoxShape& MakeBox(const btVector3& halfExtents) {
        reset();
        auto* box = new (_storage) btBoxShape(halfExtents);
        _shape = box;
        return *box;
    }
    btSphereShape& MakeSphere(float radius) {
        reset();
        auto* sphere = new (_storage) btSphereShape(radius);
        _shape = sphere;
        return *sphere;
    }
    void reset() {
        if (_shape) _shape->~btConvexInternalShape();
        _shape = nullptr;
    }

    btConvexInternalShape* get() const { return _shape; }
    btConvexInternalShape* operator->() const { return _shape; }
    btConvexInternalShape& operator*() const { return *_shape; }
    explicit operator bool() const { return _shape != nullptr; }

private:
    alignas(16) unsigned char _storage[std::max(sizeof(btBoxShape), sizeof(btSphereShape))];
    btConvexInternalShape* _shape = nullptr;
};

} // namespace engine::physics_internal
