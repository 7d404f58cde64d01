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
constexpr Color TITLE{1, 1, 1, 1};
constexpr Color TITLE_SHADOW{0.05f, 0.06f, 0.15f, 0.8f};
constexpr Color STEEL{0.86f, 0.89f, 0.94f, 1};
constexpr Color STEEL_EDGE{0.62f, 0.66f, 0.73f, 1};
constexpr Color GOLD{1, 0.80f, 0.16f, 1};
constexpr Color HANDLE{0.62f, 0.27f, 0.14f, 1};

// The game's mark over the bar: a knife flying to the right above the name.
void BuildTitle(GameObject* canvas) {
    const engine::Vector2 anchor{0.5f, 0.56f};
    GameObject* title = CB::Rect("Title", canvas, CB::At(anchor, {0, 0}, {960, 420}));
    GameObject* knife = CB::Rect("TitleKnife", title, CB::At({0.5f, 1}, {0, -90}, {640, 90}));
    auto part = [&](const char* name, float x, float width, float height, Color color, float angle = 0) {
        engine::Image* image = CB::Image(name, knife, CB::At({0.5f, 0.5f}, {x, 0}, {width, height}), color);
        image->transform().SetLocalEulerAngles({0, 0, angle});
    };
    part("Handle", -220, 170, 48, HANDLE);
    part("Pommel", -314, 26, 60, GOLD);
    part("Guard", -126, 26, 96, GOLD);
    part("Blade", 60, 340, 64, STEEL);
    // A square turned half a right angle, half under the blade's end, makes the point.
    part("Point", 230, 45.25f, 45.25f, STEEL, 45);
    part("Spine", 50, 300, 10, STEEL_EDGE);
    const engine::Vector2 name{0, -70};
    CB::Label("TitleShadow", title, CB::At({0.5f, 0.5f}, name + engine::Vector2{6, -8}, {960, 200}), "KNIFELINE", 170,
              TITLE_SHADOW);
    CB::Label("TitleText", title, CB::At({0.5f, 0.5f}, name, {960, 200}), "KNIFELINE", 170, TITLE);
}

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
    BuildTitle(canvas);
    auto* bar = BuildBar(canvas);
    engine::Text* version =
        CB::Label("VersionText", canvas, CB::At({0.5f, 0}, {0, 80}, {600, 60}), "", 32, {1, 1, 1, 0.7f});

    auto* loader = loaderObject->AddComponent<Games::Loader>();
    loader->MainSceneName = MainScene::NAME;
    loader->progressUI = bar;
    loader->versionText = version;
    loader->showVersion = true;
    // The bar above shows the progress; a second strip along the screen's
    // bottom edge would only read as a stray line there.
    loader->showUnderProgressBar = false;
    loaderObject->SetActive(true);
}

void LoaderScene::Register(engine::World& world) {
    world.RegisterScene(NAME, [](engine::Scene& scene) { Build(scene); });
}

void LoaderScene::Start(engine::World& world) { world.LoadScene(NAME); }
