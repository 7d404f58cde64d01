/*
 * Builds the scene that piece tests share: a tagged main camera, a canvas, inert piece templates
 * and holders that are given such a template. Projected computes where a world point should land
 * on the canvas, and the small static readers with Near2 compare that against what a piece really
 * did. SetUp must have run before Holder or Projected is used, as they need the canvas and the
 * camera.
 */
#pragma once
#include <cmath>
#include <string>
#include "support/CanvasFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIPiece.h"
#include "framework/ui/UIPieceHolder.h"

// CanvasFixture plus a main camera at the origin looking along +z, a canvas,
// and helpers for piece templates and holders below the canvas.
class PieceFixture : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        engine::GameObject* c = engine::GameObject::Create("Main Camera");
        // The tag is what marks this camera as the main one for code that looks it up.
        c->tag = engine::Camera::MAIN_CAMERA_TAG;
        camera = c->AddComponent<engine::Camera>();
        canvas = MakeCanvas();
    }

    // A template piece of type T whose own scale is `scale`.
    template <class T = Frameworks::UI::Utils::UIPiece>
    T* Template(float scale = 1, const std::string& name = "Piece") {
        // Made as a template, so it serves as the prefab for a holder and is not itself a piece in
        // the scene.
        engine::GameObject* g = engine::GameObject::CreateTemplate(name);
        auto* rt = g->AddComponent<engine::RectTransform>();
        auto* group = g->AddComponent<engine::CanvasGroup>();
        T* piece = g->AddComponent<T>();
        piece->rectTransform = rt;
        piece->canvasGroup = group;
        g->transform().SetLocalScale(engine::Vector3(scale, scale, scale));
        return piece;
    }

    // The object stays inactive until the prefab and the amount are set, because adding a
    // component to an active object would run its creation with both still unset.
    Frameworks::UI::Utils::UIPieceHolder* Holder(Frameworks::UI::Utils::UIPiece* prefab, int amount = 5) {
        engine::GameObject* g = MakeRect("Holder", canvas, Stretch());
        g->SetActive(false);
        auto* h = g->AddComponent<Frameworks::UI::Utils::UIPieceHolder>();
        h->piecePrefab = prefab;
        h->amount = amount;
        g->SetActive(true);
        return h;
    }

    // The canvas position the pieces give a world point.
    engine::Vector2 Projected(engine::Vector3 world) const {
        // Viewport coordinates run from 0 to 1, while canvas positions are measured from the
        // centre of 1080 x 2340. The viewport point (0.5, 0.5) becomes (0, 0) and (1, 1) becomes
        // (540, 1170).
        const engine::Vector3 v = camera->WorldToViewportPoint(world);
        return {v.x * 1080 - 540, v.y * 2340 - 1170};
    }

    static engine::Vector2 Anchored(const Frameworks::UI::Utils::UIPiece& p) {
        return p.rectTransform->anchoredPosition();
    }
    // Reads x alone, which is enough as long as the scale is uniform, as Template makes it.
    static float Scale(const Frameworks::UI::Utils::UIPiece& p) { return p.transform().localScale().x; }
    static float Alpha(const Frameworks::UI::Utils::UIPiece& p) { return p.canvasGroup->alpha; }
    static bool Active(const Frameworks::UI::Utils::UIPiece& p) { return p.gameObject().activeSelf(); }

    engine::Camera* camera = nullptr;
    engine::GameObject* canvas = nullptr;
};

// The tolerance applies to each axis separately and includes its limit. A NaN coordinate fails,
// since comparisons with it are false.
inline ::testing::AssertionResult Near2(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 0.01f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << "), expected (" << expected.x << ", "
                                         << expected.y << ")";
}
