#pragma once
#include <cstdint>
#include <span>
#include <vector>
#include "engine/core/Ref.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct DebugGuiCommand;
class Texture2D;

// The immediate-mode GUI's place in the frame: Dear ImGui over SDL2 and
// OpenGL 3 (or ES 3). BeginFrame opens an ImGui frame before the engine's
// immediate-mode GUI pass and EndFrame draws what that pass built, over the
// scene and the canvas, with the engine's DebugGui commands of that frame
// (labels, buttons, textures) on top. Without the library in the build, or
// when its GL side cannot start, every call does nothing and available()
// is false.
class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Needs the window's GL context current.
    bool Init(SDL_Window* window, void* glContext, bool gles);
    void Shutdown();
    bool available() const { return _ready; }

    // True when the GUI used the event (it still goes to the game unless
    // wantsPointer says the GUI holds the pointer).
    bool ProcessEvent(const SDL_Event& event);
    bool wantsPointer() const;
    void BeginFrame();
    // Inside a frame: adds the commands (screen pixels, top-left origin) to
    // what EndFrame draws. Textures are uploaded when new or changed.
    void DrawCommands(std::span<const DebugGuiCommand> commands);
    void EndFrame();
    bool inFrame() const { return _inFrame; }
    std::int64_t frames() const { return _frames; }

private:
    struct CachedTexture {
        Ref<const Texture2D> texture;
        unsigned int id = 0;
        std::uint64_t version = 0;
    };
    unsigned int TextureFor(const Texture2D& texture);
    void DropDeadTextures();

    std::vector<CachedTexture> _textures;
    bool _ready = false;
    bool _inFrame = false;
    std::int64_t _frames = 0;
};

} // namespace engine
