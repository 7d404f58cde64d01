/*
 * Stores only local values and works out world ones by recursing up the parents, so a read costs
 * more with depth but nothing needs refreshing when an ancestor moves. The world setters go the
 * other way, through the parent's inverse. Hierarchy calls are answered by the game object, which
 * holds the tree.
 */
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    _localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * _localRotation).Normalized() : _localRotation;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* p = parent();
    _localRotation = p ? (Quaternion::Inverse(p->rotation()) * q).Normalized() : q.Normalized();
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), _localScale) : _localScale;
}

// Scales, rotates, then moves. Unrotated at (10, 0, 0) with scale 2, local (1, 0, 0) becomes (12,
// 0, 0); InverseTransformPoint undoes the steps in reverse, (12 - 10) / 2 = 1.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 v = rotation() * Vector3::Scale(lossyScale(), local);
    return position() + v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 d = Quaternion::Inverse(rotation()) * (world - position());
    Vector3 s = lossyScale();
    // An axis scaled to 0 cannot be inverted and gives 0, which keeps infinity and NaN out of the
    // positions SetPosition stores.
    auto safe = [](float v, float k) { return k == 0 ? 0.0f : v / k; };
    return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space space) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    // The first needs no parent, because the parent's rotation stays a factor on the far left.
    Quaternion r = Quaternion::Euler(euler);
    if (space == Space::Self)
        _localRotation = (_localRotation * r).Normalized();
    else
        SetRotation(r * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation stays.
    if (d.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    gameObject().SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = gameObject().children();
    if (index < 0 || index >= static_cast<int>(c.size())) throw std::out_of_range("Transform child index out of range");
    return &c[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view childName) const {
    for (const auto& c : gameObject().children())
        if (c->name == childName) return &c->transform();
    return nullptr;
}

Transform& Transform::root() const {
    const GameObject* g = &gameObject();
    while (g->parent()) g = g->parent();
    return g->transform();
}

// The walk starts at the object itself, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform& other) const {
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (g == &other.gameObject()) return true;
    return false;
}

} // namespace engine
