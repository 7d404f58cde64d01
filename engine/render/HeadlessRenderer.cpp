#include "engine/render/HeadlessRenderer.h"
#include <memory>
#include <stdexcept>
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"

namespace engine {

namespace {

constexpr const char* HOLDER_NAME = "[HeadlessRenderer]";
constexpr std::size_t CAMERA_CAPACITY = 16;

// Keeps a world's renderer inside the world's asset store, so it is removed
// and freed when the world clears its assets at its end.
class RendererHolder : public Component {
public:
    explicit RendererHolder(World& world) : renderer(std::make_unique<HeadlessRenderer>(world)) {}
    RendererHolder(const RendererHolder&) = delete;
    RendererHolder& operator=(const RendererHolder&) = delete;

    std::unique_ptr<HeadlessRenderer> renderer;
};

} // namespace

HeadlessRenderer& HeadlessRenderer::For(World& world) {
    if (HeadlessRenderer* existing = Find(world)) return *existing;
    if (&world != World::CurrentOrNull())
        throw std::logic_error("[HeadlessRenderer] A renderer can only be made for the current world");
    GameObject* holder = GameObject::CreateTemplate(HOLDER_NAME);
    return *holder->AddComponent<RendererHolder>(world)->renderer;
}

HeadlessRenderer* HeadlessRenderer::Find(World& world) {
    for (const auto& t : world.assets().templates())
        if (t->name == HOLDER_NAME)
            if (auto* h = t->GetComponent<RendererHolder>()) return h->renderer.get();
    return nullptr;
}

HeadlessRenderer::HeadlessRenderer(World& world) : _world(world) {
    _cameras.reserve(CAMERA_CAPACITY);
    _world.AddSystem(this);
}

HeadlessRenderer::~HeadlessRenderer() { _world.RemoveSystem(this); }

void HeadlessRenderer::OnDraw() {
    ++_frames;
    _lastCameraCount = 0;
    Camera::GetAllCameras(_cameras);
    for (const Ref<Camera>& ref : _cameras) {
        // An earlier camera's hooks may have disabled or destroyed this one.
        Camera* camera = ref.Get();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        ++_lastCameraCount;
        RenderHooks::RenderCamera(*camera);
    }
}

} // namespace engine
