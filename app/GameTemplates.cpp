#include "app/GameTemplates.h"
#include "app/CrateBreaker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "app/GameFeel.h"
#include "app/KnifeHeading.h"
#include "framework/components/ColliderEventDispatcher.h"
#include "game/Apple.h"
#include "game/Baloon.h"
#include "game/Breakable.h"
#include "game/Carrot.h"
#include "game/CoinItem.h"
#include "game/DisposableObject.h"
#include "game/Goal.h"
#include "game/Knife.h"
#include "game/KnifeGuide.h"
#include "game/KnifeIcon.h"
#include "game/Multiplier.h"
#include "game/Obstacle.h"
#include "game/SodaCan.h"

using engine::BoxCollider;
using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// Full rebound and no grip, so a knife leaves a wall at the mirrored angle.
engine::PhysicMaterial Bouncy() {
    engine::PhysicMaterial m;
    m.bounciness = 1;
    m.dynamicFriction = 0;
    m.staticFriction = 0;
    m.bounceCombine = engine::PhysicMaterial::Combine::Maximum;
    m.frictionCombine = engine::PhysicMaterial::Combine::Minimum;
    return m;
}

BoxCollider* AddBox(GameObject& g, Vector3 size, bool trigger) {
    auto* box = g.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// One shot of particles played by code: not on awake, not looping, in world
// space so the pieces stay where they flew when the target moves or goes.
ParticleSystem* AddShot(GameObject& parent, const char* name, Color from, Color to, int count, float speed, float size,
                        float lifetime, float gravity) {
    GameObject* g = GameObject::Create(name, &parent);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.duration = lifetime;
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::MinMaxFloat::Between(lifetime * 0.5f, lifetime);
    ps->main.startSpeed = engine::MinMaxFloat::Between(speed * 0.4f, speed);
    ps->main.startSize = engine::MinMaxFloat::Between(size * 0.4f, size);
    ps->main.startColor = engine::MinMaxColor::Between(from, to);
    ps->main.gravityModifier = gravity;
    ps->main.maxParticles = count;
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleSystem::Burst{0, count, count, 1, 0.01f}};
    ps->shape.shapeType = ParticleSystem::ShapeType::Sphere;
    ps->shape.radius = 0.3f;
    return ps;
}

// A target's burst: a big splash of its own colours (`from` to `to`), with
// two shots under it that play along: bright sparkles flying wider, and
// confetti of `accent` and white drifting down slowly.
ParticleSystem* AddBurst(GameObject& parent, const char* name, Color from, Color to, int count, float speed,
                         Color accent = {1, 0.9f, 0.25f}) {
    ParticleSystem* splash = AddShot(parent, name, from, to, count, speed, 0.42f, 0.9f, 1.2f);
    GameObject& g = splash->gameObject();
    AddShot(g, "Sparkles", Color{1, 1, 1}, Color{1, 0.95f, 0.55f}, count / 3, speed * 1.6f, 0.3f, 0.45f, 0.3f);
    AddShot(g, "Confetti", accent, Color{1, 1, 1}, count / 2, speed * 0.8f, 0.34f, 1.3f, 0.35f);
    return splash;
}

// The part of a target that flies off: kinematic until the target breaks.
Rigidbody* AddFlyingPiece(GameObject& parent, const char* name, Vector3 localPosition, bool active = true) {
    GameObject* g = GameObject::Create(name, &parent);
    g->transform().SetLocalPosition(localPosition);
    g->SetActive(active);
    auto* body = g->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(true);
    return body;
}

GameObject* Child(GameObject& parent, const char* name, Vector3 localPosition, bool active = true) {
    GameObject* g = GameObject::Create(name, &parent);
    g->transform().SetLocalPosition(localPosition);
    g->SetActive(active);
    return g;
}

// Gives an object one of the backend's procedural meshes (unit sized,
// scaled by the object) in a plain colour.
engine::MeshRenderer* AddModel(GameObject& g, const char* mesh, Color color, Vector3 scale = {1, 1, 1}) {
    g.transform().SetLocalScale(scale);
    g.AddComponent<engine::MeshFilter>(mesh);
    auto* renderer = g.AddComponent<engine::MeshRenderer>();
    auto material = engine::Material::Create(std::string(mesh) + "Material");
    material->color = color;
    renderer->SetSharedMaterial(material);
    renderer->castShadows = true;
    return renderer;
}

// A child that only carries the picture, so the picture's scale leaves the
// colliders and effects of the parent alone.
engine::MeshRenderer* AddModelChild(GameObject& parent, const char* mesh, Color color, Vector3 scale,
                                    Vector3 localPosition = {0, 0, 0}) {
    return AddModel(*Child(parent, "Model", localPosition), mesh, color, scale);
}

constexpr Color STEEL{0.78f, 0.8f, 0.84f};
constexpr Color METAL{0.45f, 0.48f, 0.52f};

} // namespace

GameObject* GameTemplates::MakeKnife() {
    const int knifeLayer = engine::Layers::Register(KNIFE_LAYER);
    engine::PhysicsWorld::For(engine::World::Current()).IgnoreLayerCollision(knifeLayer, knifeLayer);
    GameObject* root = GameObject::CreateTemplate("Knife");
    root->tag = "Player";
    root->layer = knifeLayer;
    auto* knife = root->AddComponent<Knife>();
    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetMass(1);
    body->SetDrag(0);
    body->SetAngularDrag(0);
    body->SetCollisionDetectionMode(Rigidbody::CollisionDetectionMode::Continuous);
    // The knife stays level and never tumbles; only its blade spins, as a picture.
    body->SetConstraints(Rigidbody::FreezeRotation | Rigidbody::FreezePositionY);
    BoxCollider* box = AddBox(*root, KNIFE_COLLIDER_SIZE, false);
    box->SetMaterial(Bouncy());
    root->AddComponent<DisposableObject>();
    // The picture turns along the flight, past rebounds, while the body keeps the aim's rotation.
    GameObject* heading = Child(*root, "Heading", {0, 0, 0});
    heading->AddComponent<KnifeHeading>()->rigidBody = body;
    // The blade spins about its own y axis, laid along the knife: it rolls
    // about its length and so always points where it is thrown.
    GameObject* blade = Child(*heading, "Body", {0, 0, 0});
    blade->transform().SetLocalEulerAngles({90, 0, 0});
    // Longer than the collider, so it reads at phone size; the point is at
    // the collider's front, where the knife meets what it hits.
    const float point = KNIFE_COLLIDER_SIZE.z * 0.5f, handleEnd = point - KNIFE_PICTURE_SIZE.z;
    // Along the blade's own y, stood back up so the mesh's point (its +z) lies along it.
    auto* picture = AddModelChild(*blade, "Knife", STEEL, KNIFE_PICTURE_SIZE, {0, (point + handleEnd) * 0.5f, 0});
    picture->transform().SetLocalEulerAngles({-90, 0, 0});
    // The trail lies flat behind the handle.
    GameObject* trailObject = Child(*heading, "Trail", {0, 0, handleEnd - KNIFE_TRAIL_SIZE.y * 0.5f});
    trailObject->transform().SetLocalEulerAngles({90, 0, 0});
    auto* trail = trailObject->AddComponent<engine::SpriteRenderer>();
    trail->sprite = "KnifeTrail";
    trail->size = KNIFE_TRAIL_SIZE;
    trail->color = Color{1, 1, 1, 0.3f};
    knife->rigidBody = body;
    knife->collider = box;
    knife->body = &blade->transform();
    knife->trail = trail;
    return root;
}

GameObject* GameTemplates::MakeKnifeIcon() {
    GameObject* root = GameObject::CreateTemplate("KnifeIcon");
    root->AddComponent<KnifeIcon>();
    auto* sprite = root->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "KnifeIcon";
    // Sized in heights of the strip the icons stand over; the first of the
    // row sits at its left end, dark on the light ground.
    sprite->size = {0.14f, 0.72f};
    sprite->color = engine::Color{0.16f, 0.18f, 0.3f, 0.9f};
    root->transform().SetLocalPosition({-1.08f, 0, 0});
    return root;
}

KnifeGuide* GameTemplates::MakeKnifeGuide(GameObject* parent) {
    GameObject* g = GameObject::Create("KnifeGuide", parent);
    g->SetActive(false);
    g->transform().SetLocalPosition({0, 1.5f, 0});
    auto* line = g->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = true;
    line->startWidth = 0.12f;
    line->endWidth = 0.04f;
    line->startColor = Color{1, 1, 1, 0.9f};
    line->endColor = Color{1, 1, 1, 0.2f};
    auto material = engine::Material::Create("KnifeGuideMaterial");
    material->SetFloat(KnifeGuide::ALPHA_PROPERTY, 0);
    line->SetSharedMaterial(material);
    auto* guide = g->AddComponent<KnifeGuide>();
    guide->lineRenderer = line;
    g->SetActive(true);
    return guide;
}

GameObject* GameTemplates::MakeApple() {
    GameObject* root = GameObject::CreateTemplate("Apple");
    auto* apple = root->AddComponent<Apple>();
    apple->collider = AddBox(*root, {0.9f, 0.9f, 0.9f}, true);
    constexpr Color RED{0.85f, 0.12f, 0.1f};
    apple->topPieceRigidbody = AddFlyingPiece(*root, "Top", {0, 0.2f, 0});
    apple->top = &apple->topPieceRigidbody->gameObject();
    AddModel(*apple->top, "AppleTop", RED, {0.8f, 0.4f, 0.8f});
    apple->bottom = Child(*root, "Bottom", {0, -0.2f, 0});
    AddModel(*apple->bottom, "AppleBottom", RED, {0.8f, 0.4f, 0.8f});
    apple->hitEffect =
        AddBurst(*root, "HitEffect", {1, 0.93f, 0.62f}, {0.95f, 0.08f, 0.1f}, 60, 6.5f, {0.35f, 0.85f, 0.25f});
    return root;
}

GameObject* GameTemplates::MakeCarrot() {
    GameObject* root = GameObject::CreateTemplate("Carrot");
    auto* carrot = root->AddComponent<Carrot>();
    carrot->collider = AddBox(*root, {0.6f, 1.4f, 0.6f}, true);
    constexpr Color ORANGE{1, 0.5f, 0.08f};
    carrot->combine = Child(*root, "Combine", {0, 0, 0});
    AddModel(*carrot->combine, "Carrot", ORANGE, {0.5f, 1.3f, 0.5f});
    // The cut halves appear only when the carrot is cut.
    carrot->topPieceRigidbody = AddFlyingPiece(*root, "Top", {0, 0.33f, 0}, false);
    carrot->top = &carrot->topPieceRigidbody->gameObject();
    AddModel(*carrot->top, "CarrotTop", ORANGE, {0.5f, 0.65f, 0.5f});
    carrot->bottom = Child(*root, "Bottom", {0, -0.33f, 0}, false);
    AddModel(*carrot->bottom, "CarrotBottom", ORANGE, {0.5f, 0.65f, 0.5f});
    carrot->hitEffect = AddBurst(*root, "HitEffect", {1, 0.6f, 0.08f}, {1, 0.82f, 0.35f}, 54, 6.5f, {0.3f, 0.8f, 0.2f});
    return root;
}

GameObject* GameTemplates::MakeSodaCan() {
    GameObject* root = GameObject::CreateTemplate("SodaCan");
    auto* can = root->AddComponent<SodaCan>();
    can->collider = AddBox(*root, {0.6f, 1.0f, 0.6f}, true);
    constexpr Color CAN{0.2f, 0.45f, 0.9f};
    AddModel(*Child(*root, "Can", {0, -0.05f, 0}), "SodaCan", CAN, {0.55f, 0.9f, 0.55f});
    can->topPieceRigidbody = AddFlyingPiece(*root, "Top", {0, 0.45f, 0});
    AddModel(can->topPieceRigidbody->gameObject(), "SodaCanTop", STEEL, {0.55f, 0.1f, 0.55f});
    can->hitEffect = AddBurst(*root, "HitEffect", {0.85f, 0.95f, 1}, {0.2f, 0.55f, 1}, 60, 7.0f, {1, 0.35f, 0.6f});
    return root;
}

GameObject* GameTemplates::MakeBaloon() {
    GameObject* root = GameObject::CreateTemplate("Baloon");
    auto* baloon = root->AddComponent<Baloon>();
    baloon->collider = AddBox(*root, {1.0f, 1.4f, 1.0f}, true);
    // The head sways about the knot at the bottom; the balloon hangs above it.
    GameObject* head = Child(*root, "Head", {0, -0.7f, 0});
    baloon->head = &head->transform();
    baloon->body = Child(*head, "Body", {0, 0.7f, 0});
    AddModel(*baloon->body, "Baloon", Color{1, 0.3f, 0.55f}, {0.9f, 1.6f, 0.9f});
    baloon->hitEffect = AddBurst(*root, "HitEffect", {1, 0.25f, 0.55f}, {1, 0.6f, 0.8f}, 60, 7.5f, {0.3f, 0.75f, 1});
    return root;
}

GameObject* GameTemplates::MakeObstacle(Vector3 size, bool moving, float movingOffset, float movingDuration) {
    GameObject* root = GameObject::CreateTemplate("Obstacle");
    root->layer = engine::Layers::Register(OBSTACLE_LAYER);
    auto* obstacle = root->AddComponent<Obstacle>();
    obstacle->moving = moving;
    obstacle->movingOffset = movingOffset;
    obstacle->movingDuration = movingDuration;
    if (moving) {
        // A moving wall is a kinematic body, so it pushes rather than teleports.
        auto* body = root->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    AddBox(*root, size, false)->SetMaterial(Bouncy());
    AddModelChild(*root, "Obstacle", METAL, size);
    // A knife's rebound is felt: the shake and the tap of the scene's GameFeel.
    root->AddComponent<Frameworks::Components::Utils::ColliderEventDispatcher>()->collisionCallback =
        &GameFeel::Rebound;
    return root;
}

GameObject* GameTemplates::MakeMultiplier(Vector3 size) {
    GameObject* root = GameObject::CreateTemplate("Multiplier");
    auto* multiplier = root->AddComponent<Multiplier>();
    AddBox(*root, size, true);
    AddModelChild(*root, "Multiplier", Color{0.3f, 0.85f, 1, 0.45f}, size);
    // The sign is opaque in the glass gate, so it reads from far off.
    AddModel(*Child(*root, "Label", {0, 0, 0}), "MultiplierLabel", Color::White(),
             {size.x * 0.6f, size.y * 0.42f, size.z * 0.5f});
    multiplier->passEffect = AddShot(*root, "PassEffect", {0.3f, 0.8f, 1}, {1, 1, 1}, 20, 4, 0.2f, 0.8f, 1);
    return root;
}

GameObject* GameTemplates::MakeCoin() {
    GameObject* root = GameObject::CreateTemplate("CoinItem");
    auto* coin = root->AddComponent<CoinItem>();
    coin->collider = AddBox(*root, {0.8f, 0.8f, 0.2f}, true);
    coin->renderer = AddModelChild(*root, "Coin", Color{1, 0.8f, 0.15f}, {0.7f, 0.7f, 0.1f});
    coin->coinEffect = AddShot(*root, "CoinEffect", {1, 0.85f, 0.2f}, {1, 1, 0.6f}, 16, 3, 0.2f, 0.8f, 1);
    return root;
}

GameObject* GameTemplates::MakeGoal(Vector3 size) {
    GameObject* root = GameObject::CreateTemplate("Goal");
    auto* goal = root->AddComponent<Goal>();
    AddBox(*root, size, true);
    AddModelChild(*root, "Goal", Color{0.3f, 0.9f, 0.35f}, size);
    goal->goalEffect = AddBurst(*root, "GoalEffect", {1, 0.9f, 0.2f}, {0.3f, 1, 0.4f}, 40, 8);
    return root;
}

GameObject* GameTemplates::MakeBreakable(Vector3 size) {
    GameObject* root = GameObject::CreateTemplate("Breakable");
    root->AddComponent<Breakable>();
    // A knife breaks the crate and flies on: the pieces are on a layer knives pass through.
    const int debris = engine::Layers::Register(DEBRIS_LAYER);
    engine::PhysicsWorld::For(engine::World::Current())
        .IgnoreLayerCollision(engine::Layers::Register(KNIFE_LAYER), debris);
    root->AddComponent<CrateBreaker>()->trigger = AddBox(*root, size, true);
    constexpr int COLUMNS = 3, ROWS = 2;
    const Vector3 piece{size.x / COLUMNS, size.y / ROWS, size.z};
    for (int row = 0; row < ROWS; ++row)
        for (int column = 0; column < COLUMNS; ++column) {
            const Vector3 at{(column + 0.5f) * piece.x - size.x / 2, (row + 0.5f) * piece.y - size.y / 2, 0};
            // Each piece's own box (added when the wall is made) is one unit, scaled to the piece.
            GameObject* g = Child(*root, "Piece", at);
            g->layer = debris;
            AddModel(*g, "Brick", Color{0.6f, 0.42f, 0.25f}, piece);
        }
    return root;
}
