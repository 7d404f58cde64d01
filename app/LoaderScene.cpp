#include "app/LoaderScene.h"
#include "app/CanvasBuilder.h"
#include "app/MainScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIProgress.h"
#include "game/Loader.h"

using engine::Color;
using engine::GameObject;
using CB = CanvasBuilder;

namespace {

constexpr Color BACKDROP{0.16f, 0.18f, 0.32f, 1};
constexpr Color OUTLINE_COLOR{1, 1, 1, 0.9f};
constexpr Color TRACK{0.05f, 0.06f, 0.15f, 1};
constexpr Color FILL{1, 0.69f, 0.12f, 1};

Frameworks::UI::Components::UIProgress* BuildBar(GameObject* canvas) {
    const engine::Vector2 anchor{0.5f, 0.3f};
    GameObject* bar =
        CB::Rect("ProgressBar", canvas, CB::At(anchor, {0, 0}, {LoaderScene::BAR_WIDTH, LoaderScene::BAR_HEIGHT}));
    auto* progress = bar->AddComponent<Frameworks::UI::Components::UIProgress>();
    const float outer = 2 * LoaderScene::OUTLINE;
    progress->outline = CB::Image(
        "Outline", bar, CB::At({0.5f, 0.5f}, {0, 0}, {LoaderScene::BAR_WIDTH + outer, LoaderScene::BAR_HEIGHT + outer}),
        OUTLINE_COLOR);
    progress->bg = CB::Image("Bg", bar, CB::Stretch(), TRACK);
    // The fill hangs from the bar's left edge, so its x scale grows it to the right.
    CB::Place fillPlace{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {LoaderScene::BAR_WIDTH, LoaderScene::BAR_HEIGHT}};
    progress->fill = CB::Image("Fill", bar, fillPlace, FILL);
    progress->fill->transform().SetLocalScale({0, 1, 1});
    return progress;
}

} // namespace

void LoaderScene::Build(engine::Scene&) {
    // The canvas hangs under the loader, so the loading screen survives the
    // scene change with it and goes when the loader hands over.
    GameObject* loaderObject = GameObject::Create("Loader");
    // Everything is wired before any creation step runs.
    loaderObject->SetActive(false);
    GameObject* canvas = GameObject::Create("LoaderCanvas", loaderObject);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0;
    canvas->AddComponent<engine::Canvas>()->sortingOrder = SORTING_ORDER;
    CB::Image("Background", canvas, CB::Stretch(), BACKDROP);
    auto* bar = BuildBar(canvas);
    engine::Text* version =
        CB::Label("VersionText", canvas, CB::At({0.5f, 0}, {0, 80}, {600, 60}), "", 32, {1, 1, 1, 0.7f});

    auto* loader = loaderObject->AddComponent<Games::Loader>();
    loader->MainSceneName = MainScene::NAME;
    loader->progressUI = bar;
    loader->versionText = version;
    loader->showVersion = true;
    loaderObject->SetActive(true);
}

void LoaderScene::Register(engine::World& world) {
    world.RegisterScene(NAME, [](engine::Scene& scene) { Build(scene); });
}

void LoaderScene::Start(engine::World& world) { world.LoadScene(NAME); }
