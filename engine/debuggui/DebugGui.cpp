/*
 * Turns immediate-mode GUI calls into a per-frame list of commands in screen pixels, and answers
 * button clicks within the call itself. OnPointerFrame empties the list and resets the drawing
 * state; after that, layout calls take a row and hand it to the rect-based calls, which all go
 * through Record. The GUI is owned by a component on a template object in the world's assets, and
 * Find reaches it through a one-entry cache before scanning the templates.
 */
#include "engine/debuggui/DebugGui.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr const char* HOLDER_NAME = "DebugGui";
constexpr std::size_t COMMAND_CAPACITY = 64;

// Keeps a world's GUI alive inside the world's asset store, so it is removed
// and freed when the world clears its assets at its end.
class DebugGuiHolder : public Component {
public:
    explicit DebugGuiHolder(World& world) : _world(world), gui(std::make_unique<DebugGui>(world)) {
        _world.AddSystem(gui.get());
    }
    // Runs before the gui member is freed, so the world drops its pointer while the system still
    // exists.
    ~DebugGuiHolder() override { _world.RemoveSystem(gui.get()); }
    DebugGuiHolder(const DebugGuiHolder&) = delete;
    DebugGuiHolder& operator=(const DebugGuiHolder&) = delete;

private:
    World& _world;

public:
    std::unique_ptr<DebugGui> gui;
};

// The last world asked for, so the per-frame lookups skip the asset scan. The
// holder's handle goes stale when that world ends, so a later world that
// happens to live at the same address is never taken for it.
struct LastFound {
    const World* world = nullptr;
    Ref<DebugGuiHolder> holder;
};
LastFound lastFound;
} // namespace

DebugGui& DebugGui::For(World& world) {
    if (DebugGui* gui = Find(world)) return *gui;
    // CreateTemplate is given no world, so a new holder can only be made for the current one. An
    // existing GUI is returned above whichever world is current.
    if (&World::Current() != &world) throw std::logic_error("DebugGui::For: the world is not the current one");
    GameObject* holder = GameObject::CreateTemplate(HOLDER_NAME);
    return *holder->AddComponent<DebugGuiHolder>(world)->gui;
}

DebugGui* DebugGui::Find(World& world) {
    if (lastFound.world == &world)
        if (DebugGuiHolder* h = lastFound.holder.Get()) return h->gui.get();
    for (const auto& t : world.assets().templates())
        if (t->name == HOLDER_NAME)
            if (auto* h = t->GetComponent<DebugGuiHolder>()) {
                lastFound = {&world, Ref<DebugGuiHolder>(h)};
                return h->gui.get();
            }
    // A miss is not cached, so lookups scan the templates until a GUI has been made.
    return nullptr;
}

DebugGui& DebugGui::Current() { return For(World::Current()); }

DebugGui::DebugGui(World& world) : _world(world) {
    _commands.resize(COMMAND_CAPACITY);
    _layoutArea = Rect(0, 0, static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight()));
}

void DebugGui::OnPointerFrame() {
    // Only the count is reset; the slots and their string storage stay for reuse.
    _count = 0;
    _matrix = Matrix4x4::Identity();
    _color = Color::White();
    BeginLayout(Rect(0, 0, static_cast<float>(_world.screenWidth()), static_cast<float>(_world.screenHeight())));
}

Rect DebugGui::ToScreen(Rect rect) const {
    const Vector3 a = _matrix.MultiplyPoint3x4({rect.x, rect.y, 0});
    const Vector3 b = _matrix.MultiplyPoint3x4({rect.x + rect.width, rect.y, 0});
    const Vector3 c = _matrix.MultiplyPoint3x4({rect.x, rect.y + rect.height, 0});
    const Vector3 d = _matrix.MultiplyPoint3x4({rect.x + rect.width, rect.y + rect.height, 0});
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    // With a scale of 2, (10, 20, 100, 30) becomes (20, 40, 200, 60).
    const float minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
    const float minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

DebugGuiCommand& DebugGui::Record(DebugGuiCommand::Kind kind, Rect rect, std::string_view text) {
    // The 65th command grows the list to 128 slots and may move them, so references from earlier
    // calls must not be kept.
    if (_count == _commands.size()) _commands.resize(_commands.size() * 2);
    DebugGuiCommand& c = _commands[_count++];
    c.kind = kind;
    c.rect = ToScreen(rect);
    c.color = _color;
    c.text.assign(text); // keeps the slot's capacity from earlier frames
    const Vector3 up = _matrix.MultiplyVector({0, 1, 0});
    // The length of the transformed up vector is the vertical scale, whatever the rotation: a
    // scale of 2 gives 14 * 2 = 28.
    c.fontSize = FONT_SIZE * std::sqrt(up.x * up.x + up.y * up.y);
    c.texture = nullptr;
    c.clicked = false;
    return c;
}

void DebugGui::Label(Rect rect, std::string_view text) { Record(DebugGuiCommand::Kind::Label, rect, text); }

bool DebugGui::Button(Rect rect, std::string_view text) {
    DebugGuiCommand& c = Record(DebugGuiCommand::Kind::Button, rect, text);
    const PointerState& pointer = _world.pointer();
    if (pointer.releasedThisFrame) {
        // The pointer counts from the bottom-left, y up; the GUI from the top-left, y down.
        const float x = pointer.position.x;
        const float y = static_cast<float>(_world.screenHeight()) - pointer.position.y;
        // Right and bottom edges are excluded, so a release on the shared edge of two adjoining
        // buttons clicks just one.
        c.clicked = x >= c.rect.x && x < c.rect.XMax() && y >= c.rect.y && y < c.rect.YMax();
    }
    return c.clicked;
}

void DebugGui::DrawTexture(Rect rect, const Texture2D& texture) {
    // Set after Record, which clears the slot's texture.
    Record(DebugGuiCommand::Kind::Texture, rect, {}).texture = Ref<const Texture2D>(texture);
}

void DebugGui::BeginLayout(Rect area) {
    _layoutArea = area;
    _layoutCursor = area.y;
}

Rect DebugGui::NextRow(float height) {
    const Rect row(_layoutArea.x, _layoutCursor, _layoutArea.width, height);
    // From a top of 0, a label takes 0 to 22 and the next row starts at 26.
    _layoutCursor += height + LAYOUT_SPACING;
    return row;
}

void DebugGui::LayoutLabel(std::string_view text) { Label(NextRow(LAYOUT_LABEL_HEIGHT), text); }

bool DebugGui::LayoutButton(std::string_view text) { return Button(NextRow(LAYOUT_BUTTON_HEIGHT), text); }

} // namespace engine
