/*
 * Puts Dear ImGui's own windows and the engine's debug GUI commands into one ImGui frame and draws
 * it through OpenGL. BeginFrame opens that frame, DrawCommands adds to it and EndFrame draws it;
 * calls made out of this order, or while the layer is not ready, return without effect. Engine
 * textures are mirrored by a cache that holds one GL texture for each and uploads the pixels again
 * when the version differs. Without KNIFELINE_HAVE_IMGUI the same methods are empty stubs, so
 * callers need no conditions of their own.
 */
#include "engine/backends/sdl/ImGuiLayer.h"
#include <SDL.h>
#include <epoxy/gl.h>
#include <cstdint>
#include "engine/core/Log.h"
#include "engine/debuggui/DebugGuiCommand.h"
#include "engine/render/Texture2D.h"
#if defined(KNIFELINE_HAVE_IMGUI)
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#endif

namespace engine {

ImGuiLayer::~ImGuiLayer() { Shutdown(); }

#if defined(KNIFELINE_HAVE_IMGUI)

bool ImGuiLayer::Init(SDL_Window* window, void* glContext, bool gles) {
    // Makes a second Init start afresh; on a layer that is not ready this returns at once.
    Shutdown();
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // With no file name ImGui neither reads nor writes its window layout on disk.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        Log::Error("[ImGuiLayer] The SDL side of the GUI could not start");
        ImGui::DestroyContext();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core")) {
        Log::Error("[ImGuiLayer] The OpenGL side of the GUI could not start");
        // _ready is still false here, so Shutdown would skip the work: a failed Init has to undo
        // its own steps, last one first.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    _ready = true;
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!_ready) return;
    // The ids belong to the GL context, which must still be current.
    for (const CachedTexture& t : _textures) glDeleteTextures(1, &t.id);
    _textures.clear();
    // A frame left open is ended without being drawn, so it does not count in _frames.
    if (_inFrame) ImGui::EndFrame();
    _inFrame = false;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    _ready = false;
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) { return _ready && ImGui_ImplSDL2_ProcessEvent(&event); }

bool ImGuiLayer::wantsPointer() const { return _ready && ImGui::GetIO().WantCaptureMouse; }

void ImGuiLayer::BeginFrame() {
    if (!_ready || _inFrame) return;
    // Both backends go first: ImGui::NewFrame works from the display size and input that the SDL
    // side has just filled in.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    _inFrame = true;
}

unsigned int ImGuiLayer::TextureFor(const Texture2D& texture) {
    CachedTexture* slot = nullptr;
    for (CachedTexture& t : _textures)
        if (t.texture.Get() == &texture) slot = &t;
    if (!slot) {
        _textures.push_back({Ref<const Texture2D>(texture), 0, 0});
        // Taken after push_back, which may move the elements; the pointer is good for this call
        // only.
        slot = &_textures.back();
        glGenTextures(1, &slot->id);
        glBindTexture(GL_TEXTURE_2D, slot->id);
        // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so the texture
        // would be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (slot->version != texture.version()) {
        glBindTexture(GL_TEXTURE_2D, slot->id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Allocates the storage anew, so a texture that changed size keeps its id.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.GetPixels32().data());
        // Unpack alignment is state of the whole context, so GL's default of 4 is put back for
        // other uploads.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        slot->version = texture.version();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return slot->id;
}

void ImGuiLayer::DropDeadTextures() {
    std::erase_if(_textures, [](const CachedTexture& t) {
        if (t.texture.IsAlive()) return false;
        // The GL texture has to go before its entry does, since the entry holds the only record of
        // the id.
        glDeleteTextures(1, &t.id);
        return true;
    });
}

void ImGuiLayer::DrawCommands(std::span<const DebugGuiCommand> commands) {
    if (!_ready || !_inFrame) return;
    DropDeadTextures();
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const ImGuiIO& io = ImGui::GetIO();
    // Commands are in drawable pixels; ImGui draws in window units.
    const float sx = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1;
    const float sy = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1;
    for (const DebugGuiCommand& c : commands) {
        // At a scale of 2, a rect at x 200 and 100 wide runs from 100 to 150 in window units.
        const ImVec2 min{c.rect.x / sx, c.rect.y / sy};
        const ImVec2 max{(c.rect.x + c.rect.width) / sx, (c.rect.y + c.rect.height) / sy};
        const ImU32 color = ImGui::ColorConvertFloat4ToU32(ImVec4(c.color.r, c.color.g, c.color.b, c.color.a));
        const float size = c.fontSize > 0 ? c.fontSize / sy : ImGui::GetFontSize();
        const char* text = c.text.c_str();
        const char* end = text + c.text.size();
        switch (c.kind) {
        case DebugGuiCommand::Kind::Label: list->AddText(ImGui::GetFont(), size, min, color, text, end); break;
        case DebugGuiCommand::Kind::Button: {
            list->AddRectFilled(min, max, IM_COL32(40, 44, 52, 200), 4);
            list->AddRect(min, max, color, 4);
            // Measuring stops at the button's width, so a long label starts near the left edge
            // rather than outside it. A label 40 wide in a button from 10 to 110 starts at 10 +
            // (100 - 40) * 0.5 = 40.
            const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, max.x - min.x, 0, text, end);
            const ImVec2 at{min.x + (max.x - min.x - extent.x) * 0.5f, min.y + (max.y - min.y - extent.y) * 0.5f};
            list->AddText(ImGui::GetFont(), size, at, color, text, end);
            break;
        }
        case DebugGuiCommand::Kind::Texture:
            // A command whose texture is gone draws nothing.
            if (const Texture2D* texture = c.texture.Get()) {
                const auto id = static_cast<std::uintptr_t>(TextureFor(*texture));
                // Texture rows run from the bottom: flip to the top-down GUI.
                list->AddImage(reinterpret_cast<ImTextureID>(id), min, max, ImVec2(0, 1), ImVec2(1, 0), color);
            }
            break;
        }
    }
}

void ImGuiLayer::EndFrame() {
    if (!_ready || !_inFrame) return;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    _inFrame = false;
    ++_frames;
}

#else

// Returning false leaves _ready unset, so available() stays false.
bool ImGuiLayer::Init(SDL_Window*, void*, bool) { return false; }
void ImGuiLayer::Shutdown() {}
void ImGuiLayer::DrawCommands(std::span<const DebugGuiCommand>) {}
bool ImGuiLayer::ProcessEvent(const SDL_Event&) { return false; }
bool ImGuiLayer::wantsPointer() const { return false; }
void ImGuiLayer::BeginFrame() {}
void ImGuiLayer::EndFrame() {}

#endif

} // namespace engine
