/*
 * Builds the playable scene object by object, with each field a component needs filled in by code.
 * Register hands the world a builder that holds its own copies of the options and the levels,
 * Start asks for the scene by name, and the world then runs Build. Build goes in dependency order:
 * meshes and sprites first, then stage, camera, managers and screens, and after them the guide,
 * the icon row and the controller, which take pointers to what came before. Most groups are
 * switched off while they are wired and switched on once complete, so their components start with
 * the references in place. Commands and music come near the end, when the objects of the flow
 * exist.
 */
#include "app/MainScene.h"
#include <string_view>
#include "app/Bot.h"
#include "app/CameraShaker.h"
#include "app/EffectTemplates.h"
#include "app/GameClips.h"
#include "app/GameFeel.h"
#include "app/GameMeshes.h"
#include "app/GameSprites.h"
#include "app/GameMusic.h"
#include "app/GameTemplates.h"
#include "app/LevelBuilder.h"
#include "app/ScreenLayout.h"
#include "game/screens/UIHolder.h"
#include "framework/components/ScreenRectFollower.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "framework/components/CameraFOVAdjuster.h"
#include "framework/components/CameraRig.h"
#include "framework/components/GameCamera.h"
#include "game/commands/DoContinueLevel.h"
#include "game/commands/DoNextLevel.h"
#include "game/commands/DoReset.h"
#include "game/commands/DoStartHome.h"
#include "game/commands/DoStartLevel.h"
#include "game/commands/OnContinueButtonClick.h"
#include "game/commands/OnDied.h"
#include "game/commands/OnGameLaunch.h"
#include "game/commands/OnLevelClear.h"
#include "game/commands/OnPlayButtonClick.h"
#include "game/commands/OnRetryButtonClick.h"
#include "framework/managers/AdjustNetwork.h"
#include "framework/managers/AdsManager.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/BGMPlayer.h"
#include "framework/managers/DummyMediator.h"
#include "framework/managers/EffectBase.h"
#include "framework/managers/EffectManager.h"
#include "framework/managers/FacebookNetwork.h"
#include "framework/managers/GameAnalyticsNetwork.h"
#include "framework/managers/InputManager.h"
#include "framework/managers/LevelManager.h"
#include "framework/managers/OrvaneNetwork.h"
#include "framework/managers/PlayerDataManager.h"
#include "framework/managers/PoolManager.h"
#include "framework/managers/QualityManager.h"
#include "framework/managers/SocialManager.h"
#include "framework/managers/LeaderboardData.h"
#include "framework/managers/SoundManager.h"
#include "framework/managers/TenjinNetwork.h"
#include "framework/managers/VerloNetwork.h"
#include "game/GameController.h"
#include "game/Knife.h"
#include "game/KnifeGuide.h"
#include "game/KnifeIcon.h"
#include "game/KnifeIconHolder.h"
#include "game/Level.h"

using engine::GameObject;
namespace M = Frameworks::Managers;

namespace {

// Puts the game-wide services on one object, with children for those that need an object of their
// own. The children are made under the inactive parent, so they too wait for the final
// SetActive(true).
void AddManagers(const std::vector<LevelData>& levels) {
    GameObject* managers = GameObject::Create("Managers");
    // Configured while inactive, so every setting is in place at creation.
    managers->SetActive(false);
    managers->AddComponent<M::PlayerDataManager>();
    auto* levelManager = managers->AddComponent<M::LevelManager>();
    LevelBuilder builder;
    // Each level becomes a template whose Level component is stored in list order, so the order of
    // the data is the order of the manager's levels. An empty list leaves the manager without
    // levels.
    for (const LevelData& data : levels)
        levelManager->levels.emplace_back(builder.BuildTemplate(data)->GetComponent<Level>());
    managers->AddComponent<M::InputManager>();
    managers->AddComponent<M::Sounds::SoundManager>()->soundClipSources = GameClips::MakeAll();
    // The effect and pool managers keep their instances as children of their
    // own objects (and clear whatever else is there), so each has one.
    GameObject* effectsObject = GameObject::Create("EffectManager", managers);
    auto* effects = effectsObject->AddComponent<M::EffectManager>();
    effects->effectPrefabs.emplace_back(EffectTemplates::MakeMetalHitEffect()->GetComponent<M::EffectBase>());
    effects->effectPrefabs.emplace_back(EffectTemplates::MakeCoinGetEffect()->GetComponent<M::EffectBase>());
    GameObject::Create("PoolManager", managers)->AddComponent<M::PoolManager>();
    auto* analytics = managers->AddComponent<M::AnalyticsManager>();
    GameObject* networks = GameObject::Create("AnalyticsNetworks", managers);
    // The list holds pointers to components on the child object, so that object has to live as
    // long as the analytics manager that uses them. Sharing the Managers parent ties the two
    // together.
    analytics->analyticsNetworks = {
        networks->AddComponent<M::AdjustNetwork>(), networks->AddComponent<M::FacebookNetwork>(),
        networks->AddComponent<M::GameAnalyticsNetwork>(), networks->AddComponent<M::VerloNetwork>(),
        networks->AddComponent<M::OrvaneNetwork>()};
    networks->AddComponent<M::TenjinNetwork>();
    auto* quality = managers->AddComponent<M::QualityManager>();
    // Each row reads quality, whether the resolution is forced, and the resolution. Low gives a
    // forced 1280 and Medium a forced 1920, while Best carries 1920 with forcing off.
    for (auto [level, force, height] :
         {std::tuple{M::GameQuality::Low, true, 1280}, std::tuple{M::GameQuality::Medium, true, 1920},
          std::tuple{M::GameQuality::Best, false, 1920}}) {
        // A new profile is made on each pass, because the manager stores shared pointers: one
        // profile reused would leave all three entries with the values of the last row.
        auto profile = std::make_shared<M::QualityDataBase>();
        profile->quality = level;
        profile->forceResolution = force;
        profile->resolution = height;
        quality->qualityDatas.push_back(profile);
    }
    auto* social = managers->AddComponent<M::SocialManager>();
    auto board = std::make_shared<M::LeaderboardData>();
    board->name = "Best Level";
    // Both stores use the same board id, so a change here changes it for both.
    board->appstoreID = board->playstoreID = "knifeline.level";
    social->leaderboardDatas.push_back(board);
    social->achievementId = "knifeline.first-clear";
    social->appstoreLink = "https://apps.example.com/knifeline";
    social->playstoreLink = "https://play.example.com/knifeline";
    auto* ads = managers->AddComponent<M::AdsManager>();
    ads->adsMediator = GameObject::Create("AdsMediator", managers)->AddComponent<M::DummyMediator>();
    // Switching on here lets the components start with levels, clips, effects, networks, profiles
    // and mediator already assigned. Settings added below this line would come after that start.
    managers->SetActive(true);
}

namespace C = Frameworks::Components::Cameras;
namespace U = Frameworks::Components::Utils;

// Knife icons, in heights of their strip on the play screen.
constexpr float KNIFE_ICON_SPACING = 0.24f;

// The rig stands behind the thrower; the camera looks down the range.
constexpr engine::Color SKY{0.80f, 0.92f, 1.0f};
// Used for the top of the sky alone. SKY serves as horizon, fog and camera background at once, so
// distant things fade into the same colour that lies behind them.
constexpr engine::Color SKY_TOP{0.33f, 0.62f, 1.0f};
// Every other square of the floor, and the squares' size.
constexpr engine::Color FLOOR_CHECK{0.54f, 0.81f, 0.60f};
constexpr float FLOOR_SQUARE = 2.5f;

// The ground the level stands on and the sky behind it, fading into fog.
void AddStage() {
    // The name does three jobs: it names the object, picks the mesh and begins the material's
    // name, as in "FloorMaterial". The meshes must therefore be registered before this runs, which
    // Build sees to.
    for (auto [name, z] : {std::pair{"Floor", 30.0f}, std::pair{"Backdrop", 80.0f}}) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition({0, 0, z});
        g->AddComponent<engine::MeshFilter>(name);
        auto* renderer = g->AddComponent<engine::MeshRenderer>();
        // Each object gets a material of its own, so the sky's queue and the floor's checker
        // settings stay off the other one.
        auto material = engine::Material::Create(std::string(name) + "Material");
        material->color = engine::Color::White(); // the mesh keeps its own colours
        // The sky is drawn after everything in front of it, only where it shows.
        if (std::string_view(name) == "Backdrop") material->renderQueue = engine::Material::BACKGROUND_QUEUE;
        // Drawn by the renderer across one sheet, not as a thousand tiles.
        if (std::string_view(name) == "Floor") {
            // The checker colour covers the alternate squares; the rest show the mesh's own
            // colour, which the white material leaves unchanged.
            material->SetFloat(engine::Material::CHECKER_SIZE_PROPERTY, FLOOR_SQUARE);
            material->SetColor(engine::Material::CHECKER_COLOR_PROPERTY, FLOOR_CHECK);
        }
        renderer->SetSharedMaterial(material);
    }
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::RenderSettings::FogMode::Linear;
    engine::RenderSettings::fogColor = SKY;
    // Linear fog begins at 30 and is complete at 95. Something 62.5 away is half fogged, since
    // (62.5 - 30) / 65 = 0.5.
    engine::RenderSettings::fogStartDistance = 30;
    engine::RenderSettings::fogEndDistance = 95;
    // The sky fades into the fog at the horizon; a warm sun from behind the
    // thrower's left shoulder, wrapped so the shaded sides stay soft.
    engine::RenderSettings::sky = true;
    engine::RenderSettings::skyHorizonColor = SKY;
    engine::RenderSettings::skyTopColor = SKY_TOP;
    engine::RenderSettings::lightWrap = 0.5f;
    // Shadows on the floor, under everything the templates give a picture.
    engine::RenderSettings::shadows = true;
    engine::RenderSettings::shadowColor = {0.10f, 0.22f, 0.18f, 0.45f};
    // The shadows lie on height 0, the height AddStage gives the floor object. Moving the floor up
    // or down means moving this plane with it.
    engine::RenderSettings::shadowPlaneHeight = 0;
    engine::RenderSettings::shadowFadeHeight = 5;
}

// The camera hangs under a rig at the origin, so the rig can be moved while the camera keeps its
// own offset. The returned GameCamera is what the controller uses, and the icon row reaches the
// engine camera through it.
C::GameCamera* AddCamera() {
    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform().SetPosition({0, 0, 0});
    auto* cameraRig = rig->AddComponent<C::CameraRig>();
    GameObject* camera = GameObject::Create("MainCamera", rig);
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0, 9, -9});
    // From height 9 to 1.5 over 20 units of depth is a drop of 7.5, so the view tilts down by
    // about 21 degrees.
    camera->transform().LookAt({0, 1.5f, 11});
    camera->SetActive(false);
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->fieldOfView = 60;
    cam->backgroundColor = SKY;
    camera->AddComponent<C::CameraFOVAdjuster>();
    // The canvas draws its own particles (the complete screen's ribbons);
    // the world camera leaves the UI layer to it.
    cam->cullingMask &= ~engine::Layers::MaskOf(engine::Layers::UI);
    auto* gameCamera = camera->AddComponent<C::GameCamera>();
    gameCamera->cameraRig = cameraRig;
    // The shaker works through the GameCamera, so that component has to be added first and its
    // pointer set before the camera is switched on.
    camera->AddComponent<CameraShaker>()->gameCamera = gameCamera;
    camera->SetActive(true);
    return gameCamera;
}

// The music loops from the start, silent until the launch fades it in.
M::Sounds::BGMPlayer* AddMusic() {
    // The source is given its clip, loop and zero volume before the player with autoPlay is
    // switched on, so playback cannot begin with the clip unset or at an audible volume.
    GameObject* g = GameObject::Create("Music");
    g->SetActive(false);
    auto* source = g->AddComponent<engine::AudioSourceComponent>();
    source->source().SetClip(GameMusic::Make());
    source->source().SetLoop(true);
    source->source().SetVolume(0);
    auto* player = g->AddComponent<M::Sounds::BGMPlayer>();
    player->autoPlay = true;
    g->SetActive(true);
    return player;
}

// The commands are components of one object and need no references from here. Build calls this
// after the managers, screens and controller have been switched on, so those are there when a
// command first runs.
void AddCommands() {
    GameObject* commands = GameObject::Create("Commands");
    commands->AddComponent<Commands::OnGameLaunch>();
    commands->AddComponent<Commands::DoReset>();
    commands->AddComponent<Commands::DoStartHome>();
    commands->AddComponent<Commands::UI::Home::OnPlayButtonClick>();
    commands->AddComponent<Commands::DoStartLevel>();
    commands->AddComponent<Commands::OnLevelClear>();
    commands->AddComponent<Commands::OnDied>();
    commands->AddComponent<Commands::UI::Complete::OnContinueButtonClick>();
    commands->AddComponent<Commands::UI::Fail::OnRetryButtonClick>();
    commands->AddComponent<Commands::DoNextLevel>();
    commands->AddComponent<Commands::DoContinueLevel>();
}

} // namespace

// Each step relies on the ones before it, so keep the order when adding to it. The stage names
// meshes, the icon row needs the camera and the screens' strip, and the controller needs the
// guide, the row, the camera and the UI holder.
void MainScene::Build(engine::Scene& scene, const AppOptions& options, const std::vector<LevelData>& levels) {
    GameMeshes::Register();
    GameSprites::Register();
    AddStage();
    C::GameCamera* gameCamera = AddCamera();
    AddManagers(levels);
    ScreenLayout::Screens screens = ScreenLayout::Build(scene);

    KnifeGuide* guide = GameTemplates::MakeKnifeGuide(nullptr);
    // The height of 1.5 is also the height of the point the camera looks at.
    guide->transform().SetPosition({0, 1.5f, 0});
    GameObject* icons = GameObject::Create("KnifeIconHolder");
    icons->SetActive(false);
    auto* iconHolder = icons->AddComponent<KnifeIconHolder>();
    iconHolder->knifeIconPrefab = GameTemplates::MakeKnifeIcon()->GetComponent<KnifeIcon>();
    // One unit is the strip's height: ten icons side by side across it.
    iconHolder->iconSpacing = {KNIFE_ICON_SPACING, 0, 0};
    // Keeps the icon row over the strip that ScreenLayout reserves on the play screen, as seen by
    // the main camera. That strip is 440 by 170, about 2.59 of its heights wide, and the nine gaps
    // between ten icons take 9 * 0.24 = 2.16, so the row fits.
    auto* follower = icons->AddComponent<U::ScreenRectFollower>();
    follower->target = screens.knifeIconArea;
    follower->camera = gameCamera->GetComponent<engine::Camera>();
    icons->SetActive(true);

    GameObject* root = GameObject::Create("GameController");
    root->SetActive(false);
    auto* controller = root->AddComponent<GameController>();
    controller->knifePrefab = GameTemplates::MakeKnife()->GetComponent<Knife>();
    controller->knifeGuide = guide;
    controller->knifeIconHolder = iconHolder;
    controller->gameCamera = gameCamera;
    controller->uiHolder = screens.uiHolder;
    root->SetActive(true);
    AddCommands();
    // The right side of an assignment is evaluated first, so the Music object is made before the
    // GameFeel object that receives its player.
    GameObject::Create("GameFeel")->AddComponent<GameFeel>()->music = AddMusic();

    if (options.bot) GameObject::Create("Bot")->AddComponent<Bot>()->levels = options.levels;
}

// The builder outlives this call, so it keeps a copy of the options and takes over the level list
// by move. It reads them without changing them, so the scene can be built again from the same
// data.
void MainScene::Register(engine::World& world, const AppOptions& options, std::vector<LevelData> levels) {
    world.RegisterScene(NAME,
                        [options, levels = std::move(levels)](engine::Scene& scene) { Build(scene, options, levels); });
}

// The options were captured by Register and are not needed here. Register must have run first, or
// the world has no builder under this name.
void MainScene::Start(engine::World& world, const AppOptions&) { world.LoadScene(NAME); }
