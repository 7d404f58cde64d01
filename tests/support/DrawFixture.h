/*
 * Renders a small scene into an offscreen window and reads the pixels back, so drawing tests can
 * compare colours at chosen points. SetUp opens the window and places the camera, the Add helpers
 * fill the world, Draw renders it and stores the pixels, and At and Centre read that stored copy.
 * Draw must therefore run before a pixel is read, and again after the scene changes. TearDown
 * closes the backend before the world is taken down.
 */
#pragma once
// An offscreen window of WIDTH x HEIGHT pixels for the drawing tests of the
// window backend and the GL renderer.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "support/WorldFixture.h"
#include "engine/backends/sdl/WindowBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace drawtest {

using namespace engine;

inline constexpr int WIDTH = 120;
inline constexpr int HEIGHT = 260;

// One pixel's colour, 0 to 255 per channel when read back; alpha is dropped.
struct Rgb {
    int r, g, b;
};

// Each channel is checked by itself, limits included: with tolerance 2, (10, 0, 255) matches (12,
// 0, 253) but not (13, 0, 255).
inline ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not within " << tolerance << " of (" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ")";
}

// An offscreen window drawing a small scene: a camera ten units in front of
// the origin with a blue background, and helpers for boxes, canvas images
// and the read-back pixels. Skips where no GL context can be made.
class DrawFixture : public WorldFixture {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment. This has to precede opening
        // the window, as SDL reads the variable when its video part starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WorldFixture::SetUp();
        WindowBackend::Options options;
        options.width = WIDTH;
        options.height = HEIGHT;
        // Keeps one window unit equal to one pixel, as the indexing in At assumes.
        options.highDpi = false;
        options.api = Api();
        auto opened = backend.Open(options);
        // The macro returns from SetUp, so camera stays null; gtest then leaves out the test body
        // but still calls TearDown.
        if (!opened) GTEST_SKIP() << opened.Error();
        GameObject* g = GameObject::Create("Camera");
        g->transform().SetPosition({0, 0, -10});
        camera = g->AddComponent<Camera>();
        camera->backgroundColor = Color::Blue();
    }
    void TearDown() override {
        backend.Close();
        WorldFixture::TearDown();
    }
    // Override this to run on a particular API; SetUp reads it before opening the window.
    virtual WindowBackend::Api Api() const { return WindowBackend::Api::Auto; }

    GameObject* AddBox(Color color, Vector3 at = {0, 0, 0}, float size = 3) {
        GameObject* g = GameObject::Create("Box");
        g->transform().SetPosition(at);
        g->transform().SetLocalScale({size, size, size});
        g->AddComponent<MeshFilter>("Box");
        // Each box has its own material, so its colour does not affect the others.
        auto material = Material::Create("Paint");
        material->color = color;
        g->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        return g;
    }
    GameObject* AddCanvas() {
        GameObject* g = GameObject::Create("Canvas");
        g->AddComponent<RectTransform>();
        g->AddComponent<Canvas>();
        return g;
    }
    // Pixels from the screen's bottom-left corner; a full-screen rect when size is zero.
    GameObject* AddImage(GameObject* parent, Color color, Vector2 position = {}, Vector2 size = {}) {
        GameObject* g = GameObject::Create("Image", parent);
        auto* rt = g->AddComponent<RectTransform>();
        // Only the width decides: at 0 the image fills its parent, and position is ignored.
        if (size.x == 0) {
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetSizeDelta({0, 0});
        } else {
            rt->SetAnchors({0, 0}, {0, 0});
            // With anchor and pivot both at the lower left, position {10, 20} and size {30, 40}
            // cover x 10 to 40 and y 20 to 60.
            rt->SetPivot({0, 0});
            rt->SetAnchoredPosition(position);
            rt->SetSizeDelta(size);
        }
        g->AddComponent<Image>()->color = color;
        return g;
    }
    void Draw() {
        backend.Render(*world);
        pixels = backend.ReadPixels();
    }
    Rgb At(int x, int y) const {
        // Four bytes per pixel in rows of WIDTH: At(60, 130) starts at (130 * 120 + 60) * 4 =
        // 62640. Nothing checks the range, so x and y must lie inside the window.
        const std::size_t i = (static_cast<std::size_t>(y) * WIDTH + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Rgb Centre() const { return At(WIDTH / 2, HEIGHT / 2); }

    WindowBackend backend;
    Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
};

} // namespace drawtest

using drawtest::DrawFixture;
using drawtest::HEIGHT;
using drawtest::Near;
using drawtest::Rgb;
using drawtest::WIDTH;
