/*
 * Builds the game's whole user interface as one canvas and returns pointers to the parts that
 * other code wires up. Build makes the canvas, switches it off, adds the screens and overlays in
 * drawing order, connects them to a UIHolder, localises the labels and switches the canvas on
 * last. Each screen comes from a helper that creates it hidden, fills in its fields and returns
 * its component. Later siblings are drawn over earlier ones, so the order of the calls decides
 * what covers what. Object names matter too, because the localising step finds its labels by name.
 */
#include "app/ScreenLayout.h"
#include <filesystem>
#include "engine/core/Log.h"
#include "framework/texts/GameTextCatalog.h"
#include <stdexcept>
#include <string>
#include "app/CanvasBuilder.h"
#include "app/CanvasParticles.h"
#include "app/ScreenPalette.h"
#include "app/SettingsLayout.h"
#include "app/SettingsUI.h"
#include "engine/core/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BlockerUI.h"
#include "framework/ui/CanvasRatioMatcher.h"
#include "framework/ui/FaderUI.h"
#include "framework/ui/TintUI.h"
#include "framework/ui/UIPieceHolder.h"
#include "game/screens/TutorialDrag.h"
#include "game/screens/UIHolder.h"
#include "game/screens/UIPieceOpponentName.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using CB = CanvasBuilder;
namespace UIC = Frameworks::UI::Components;
namespace UIU = Frameworks::UI::Utils;

namespace {

// The game's own texts follow the language: each label gets the text set of
// the same role from assets/texts, in the font that covers the language.
void LocaliseTexts(engine::GameObject& canvas) {
    // Loaded on the first call and kept for the life of the program, so building the screens again
    // does not read the folder again.
    static const auto catalog = [] {
        auto c = std::make_shared<Frameworks::GameTexts::GameTextCatalog>();
        // A folder beside the running program's working directory wins; otherwise the path of the
        // source tree, fixed at compile time, is used.
        const std::string folder = std::filesystem::is_directory("assets/texts")
            ? std::string("assets/texts")
            : std::string(KNIFELINE_SOURCE_DIR) + "/assets/texts";
        // Each refusal is logged and the build goes on, so a bad text file does not stop the game
        // from opening.
        for (const std::string& refusal : c->LoadFolder(folder)) engine::Log::Error(refusal);
        return c;
    }();
    // One row ties an object's name to a text set and says whether the text is put in capitals.
    struct Entry {
        const char* object;
        const char* textSet;
        bool upperCase;
    };
    // The names must match those given where the labels are made. Renaming a label without its row
    // leaves it with the English text it was built with, and no error is raised. Labels without a
    // row, such as "Title" and "ScoreText", are not touched here.
    static constexpr Entry ENTRIES[] = {
        {"Hint", "HomeHint", false},
        {"TutorialText", "TutorialHint", true},
        {"PlayButtonLabel", "PlayButton", true},
        {"ContinueButtonLabel", "ContinueButton", true},
        {"RetryButtonLabel", "RetryButton", true},
        {"CompleteTitle", "CompleteTitle", true},
        {"FailTitle", "FailTitle", true},
        {"FailText", "FailText", false},
        {"ScoreLabel", "ScoreLabel", true},
        {"SettingsTitle", "SettingsTitle", true},
        {"SoundLabel", "SoundLabel", false},
        {"VibrationLabel", "VibrationLabel", false},
        {"LanguageLabel", "LanguageLabel", false},
        {"LanguageButtonLabel", "LanguageName", false},
    };
    // The argument true takes in inactive objects. It is needed because the canvas and its screens
    // are switched off at this point, and without it their labels would be skipped.
    for (engine::Text* text : canvas.GetComponentsInChildren<engine::Text>(true))
        for (const Entry& e : ENTRIES)
            if (text->gameObject().name == e.object) catalog->Localise(*text, e.textSet, "Default", e.upperCase);
}

constexpr Color WHITE = ScreenPalette::WHITE;
constexpr Color INK = ScreenPalette::INK;
constexpr Color TEAL = ScreenPalette::TEAL;
constexpr Color SUN = ScreenPalette::SUN;
constexpr Color LEAF = ScreenPalette::LEAF;
constexpr Color CORAL = ScreenPalette::CORAL;
constexpr Color PINK = ScreenPalette::PINK;
constexpr Color SKY = ScreenPalette::SKY;
constexpr Color DIM = ScreenPalette::DIM;
constexpr Color SKIN = ScreenPalette::SKIN;

// Anchors are fractions of the parent, with y running from 0 at the bottom to 1 at the top.
// Offsets from TOP are therefore negative to move down, and those from BOTTOM positive to move up.
constexpr Vector2 TOP{0.5f, 1};
constexpr Vector2 MIDDLE{0.5f, 0.5f};
constexpr Vector2 BOTTOM{0.5f, 0};

// A full-screen screen object, switched off at alpha 0 until the holder shows it once.
template <class T>
T* MakeScreen(const std::string& name, GameObject* canvas) {
    // T needs a canvasGroup field. The object is switched off before the component is added, so
    // the caller can fill in the remaining fields of the returned screen before it starts.
    GameObject* g = CB::Rect(name, canvas, CB::Stretch());
    g->SetActive(false);
    auto* group = g->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    T* screen = g->AddComponent<T>();
    screen->canvasGroup = group;
    return screen;
}

// Makes a coloured pill with a stretched label inside and links the label to the tag. "LEVEL 1" is
// a placeholder, and the label's object takes the tag's name plus "Text".
LevelTag* MakeLevelTag(const std::string& name, GameObject* parent, const CB::Place& place, float fontSize) {
    engine::Image* pill = CB::Image(name, parent, place, TEAL);
    auto* tag = pill->gameObject().AddComponent<LevelTag>();
    tag->levelText = CB::Label(name + "Text", &pill->gameObject(), CB::Stretch(), "LEVEL 1", fontSize, WHITE);
    return tag;
}

// Title and level tag hang from the top edge while the button and hint stand on the bottom edge,
// so a taller screen widens the gap between them instead of moving them off their edges.
HomeUI* BuildHome(GameObject* canvas) {
    auto* home = MakeScreen<HomeUI>("HomeUI", canvas);
    GameObject* g = &home->gameObject();
    CB::Label("Title", g, CB::At(TOP, {0, -260}, {960, 200}), "KNIFELINE", 150, INK);
    home->levelTag = MakeLevelTag("HomeLevelTag", g, CB::At(TOP, {0, -470}, {520, 130}), 80);
    home->playButton = CB::Button("PlayButton", g, CB::At(BOTTOM, {0, 600}, {640, 220}), SUN, "PLAY", 110);
    CB::Label("Hint", g, CB::At(BOTTOM, {0, 380}, {960, 100}), "Drag to aim, release to throw", 56, INK);
    return home;
}

// Unlike the screens, this layer stays switched on and is hidden by alpha 0. It does not block
// raycasts, so a drag made over the hint still reaches what lies beneath.
Tutorial* BuildTutorial(GameObject* parent) {
    GameObject* g = CB::Rect("Tutorial", parent, CB::Stretch());
    auto* group = g->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* tutorial = g->AddComponent<Tutorial>();
    tutorial->canvasGroup = group;
    auto* drag = g->AddComponent<TutorialDrag>();
    // A pointing hand: a soft press mark under the fingertip, the raised
    // finger with its round tip, and the palm.
    engine::Image* hand = CB::Image("TutorialHand", g, CB::At(BOTTOM, {150, 620}, {150, 190}), Color::Clear());
    // The parts hang under one clear image, so moving that single rect moves the whole hand. They
    // are drawn in the order made, which puts the press mark under the finger.
    GameObject* h = &hand->gameObject();
    CB::Image("TutorialFingertip", h, CB::At(TOP, {0, 0}, {96, 96}), Color{1, 1, 1, 0.55f})->sprite = "Circle";
    CB::Image("TutorialFinger", h, CB::At(TOP, {0, -55}, {54, 110}), SKIN);
    // The circle is 54 across, the same as the finger's width, so it rounds off the finger's end.
    CB::Image("TutorialFingerTip", h, CB::At(TOP, {0, 0}, {54, 54}), SKIN)->sprite = "Circle";
    CB::Image("TutorialPalm", h, CB::At(BOTTOM, {0, 60}, {150, 120}), SKIN)->sprite = "Circle";
    // The drag animation is given the parent rect and not the separate parts, so the hand moves as
    // one piece.
    drag->hand = hand->gameObject().GetComponent<engine::RectTransform>();
    CB::Label("TutorialText", g, CB::At(BOTTOM, {0, 840}, {900, 100}), "DRAG TO AIM", 70, INK);
    tutorial->tutorial = drag;
    return tutorial;
}

// Builds four discs stacked in the same place, one for each step of the countdown. Showing them
// one at a time is left to the Counter, which gets each disc's rect.
Counter* BuildCounter(GameObject* parent) {
    GameObject* g = CB::Rect("Counter", parent, CB::At(MIDDLE, {0, 200}, {400, 400}));
    auto* counter = g->AddComponent<Counter>();
    const char* marks[] = {"3", "2", "1", "GO"};
    const Color colours[] = {CORAL, SUN, LEAF, SKY};
    // Pointers to the counter's own fields let the loop fill them by index. The three arrays must
    // keep the same order: index 3 gives the mark "GO", the colour SKY and the field go, on an
    // object named "CountGO".
    engine::Ref<engine::RectTransform>* slots[] = {&counter->three, &counter->two, &counter->one, &counter->go};
    for (int i = 0; i < 4; ++i) {
        engine::Image* disc = CB::Image(std::string("Count") + marks[i], g, CB::Stretch(), colours[i]);
        disc->sprite = "Circle";
        CB::Label(std::string("Count") + marks[i] + "Text", &disc->gameObject(), CB::Stretch(), marks[i], 200, WHITE);
        *slots[i] = disc->gameObject().GetComponent<engine::RectTransform>();
    }
    return counter;
}

// Besides returning the screen, it writes the knife strip's rect into iconArea. MainScene needs
// that rect to hold its icon row over the strip.
PlayUI* BuildPlay(GameObject* canvas, engine::Ref<engine::RectTransform>& iconArea) {
    auto* play = MakeScreen<PlayUI>("PlayUI", canvas);
    GameObject* g = &play->gameObject();
    play->levelTag = MakeLevelTag("PlayLevelTag", g, CB::At(TOP, {0, -200}, {420, 110}), 66);
    // The knife icons are drawn in the world, held over this strip. It has
    // no fill of its own: dark on the light floor they read alone, and a
    // panel would stand empty while the last knife is in the hand.
    GameObject* area = CB::Rect("KnifeIconArea", g, {{0, 0}, {0, 0}, {0, 0}, {40, 60}, {440, 170}});
    // The strip is 440 by 170, set 40 in and 60 up from the bottom left corner. The icon spacing
    // in MainScene is measured in heights of this strip, so resizing it changes how the row fits.
    iconArea = area->GetComponent<engine::RectTransform>();
    play->tutorial = BuildTutorial(g);
    play->counter = BuildCounter(g);
    auto* rank = CB::Rect("Rank", g, CB::At({1, 1}, {-150, -200}, {220, 110}))->AddComponent<Rank>();
    // Starts out empty, so nothing shows in the corner until a rank is written.
    rank->text = CB::Label("RankText", &rank->gameObject(), CB::Stretch(), "", 70, WHITE);
    play->rank = rank;
    return play;
}

// Streamers that flutter down over the whole screen, over the panel: the
// emitter stands above the top edge facing down (its particles move along
// its +z), and the pieces are drawn by the canvas, after everything before them.
engine::ParticleSystem* MakeRibbons(GameObject* parent) {
    GameObject* g = CB::Rect("RibbonFallingEffect", parent, CB::At(TOP, {0, 60}, {1080, 10}));
    g->layer = engine::Layers::UI;
    // A quarter turn about x points the emitter's +z straight down the screen.
    g->transform().SetLocalEulerAngles({90, 0, 0});
    auto* ribbons = g->AddComponent<engine::ParticleSystem>();
    // Keeps the streamers from starting as soon as the object is switched on; CompleteUI receives
    // the system and can play it at its own moment.
    ribbons->main.playOnAwake = false;
    ribbons->main.startLifetime = engine::MinMaxFloat::Between(4.5f, 6.5f);
    // With no gravity the speed stays as drawn. The shortest fall is 300 * 4.5 = 1350 units and
    // the longest 480 * 6.5 = 3120.
    ribbons->main.startSpeed = engine::MinMaxFloat::Between(300, 480);
    ribbons->main.startSize = engine::MinMaxFloat::Between(0.8f, 1.3f);
    ribbons->main.gravityModifier = 0;
    ribbons->main.maxParticles = 160;
    // At 28 a second and a mean life of 5.5 seconds about 154 pieces are alive at once, just under
    // the limit of 160. Raising the rate or the lifetime calls for a higher limit as well.
    ribbons->emission.rateOverTime = 28;
    ribbons->shape.shapeType = engine::ParticleSystem::ShapeType::Box;
    // The box is wider than the 1080 of its rect, so pieces also start a little beyond both sides
    // and the edges do not look bare.
    ribbons->shape.boxSize = {1200, 1, 10};
    // The pieces are drawn by a separate, unrotated rect that covers the parent, since the
    // emitter's own rect is turned on its side.
    auto* pieces = CB::Rect("RibbonPieces", parent, CB::Stretch())->AddComponent<CanvasParticles>();
    pieces->system = ribbons;
    pieces->palette = {PINK, SUN, SKY, LEAF, CORAL, TEAL};
    return ribbons;
}

// Two crossed strips on each upper corner of a panel.
void AddRibbons(GameObject* panel) {
    // The right corner mirrors the left: x offsets and angles change sign, as with 40 and 35
    // degrees against -40 and -35. Change the strips in pairs to keep the panel even.
    const struct {
        Vector2 anchor;
        Vector2 position;
        float angle;
        Color color;
    } strips[] = {{{0, 1}, {40, -20}, 35, PINK},
                  {{0, 1}, {90, -50}, -20, SUN},
                  {{1, 1}, {-40, -20}, -35, SKY},
                  {{1, 1}, {-90, -50}, 20, LEAF}};
    int i = 0;
    for (const auto& s : strips) {
        engine::Image* strip =
            CB::Image("Ribbon" + std::to_string(i++), panel, CB::At(s.anchor, s.position, {260, 56}), s.color);
        strip->transform().SetLocalEulerAngles({0, 0, s.angle});
    }
}

// The shade comes first, then the panel with its contents, then the falling streamers, which so
// pass over the panel. The strips are added before the labels, so text that meets a strip stays on
// top.
CompleteUI* BuildComplete(GameObject* canvas) {
    auto* complete = MakeScreen<CompleteUI>("CompleteUI", canvas);
    GameObject* g = &complete->gameObject();
    CB::Image("CompleteShade", g, CB::Stretch(), DIM);
    engine::Image* panel = CB::Image("CompletePanel", g, CB::At(MIDDLE, {0, 40}, {880, 1100}), WHITE);
    GameObject* p = &panel->gameObject();
    // The screen gets the panel's rect alone, so it can move or scale the panel without touching
    // the shade or the streamers.
    complete->holder = p->GetComponent<engine::RectTransform>();
    AddRibbons(p);
    complete->levelTag = MakeLevelTag("CompleteLevelTag", p, CB::At(TOP, {0, -150}, {460, 120}), 72);
    CB::Label("CompleteTitle", p, CB::At(TOP, {0, -340}, {800, 170}), "COMPLETE!", 130, SUN);
    CB::Label("ScoreLabel", p, CB::At(MIDDLE, {0, 20}, {600, 80}), "SCORE", 60, INK);
    complete->scoreText = CB::Label("ScoreText", p, CB::At(MIDDLE, {0, -90}, {600, 140}), "0", 120, INK);
    complete->continueButton =
        CB::Button("ContinueButton", p, CB::At(BOTTOM, {0, 170}, {600, 190}), LEAF, "CONTINUE", 90);
    complete->ribbonFallingEffect = MakeRibbons(g);
    return complete;
}

// Follows the same plan as the complete screen, with a shade under a white panel, but without
// score, strips or streamers.
FailUI* BuildFail(GameObject* canvas) {
    auto* fail = MakeScreen<FailUI>("FailUI", canvas);
    GameObject* g = &fail->gameObject();
    CB::Image("FailShade", g, CB::Stretch(), DIM);
    engine::Image* panel = CB::Image("FailPanel", g, CB::At(MIDDLE, {0, 40}, {880, 900}), WHITE);
    GameObject* p = &panel->gameObject();
    fail->levelTag = MakeLevelTag("FailLevelTag", p, CB::At(TOP, {0, -150}, {460, 120}), 72);
    CB::Label("FailTitle", p, CB::At(TOP, {0, -330}, {800, 160}), "FAILED", 130, CORAL);
    CB::Label("FailText", p, CB::At(MIDDLE, {0, -40}, {760, 90}), "Out of knives!", 64, INK);
    fail->retryButton = CB::Button("RetryButton", p, CB::At(BOTTOM, {0, 160}, {600, 190}), CORAL, "RETRY", 90);
    return fail;
}

// Finishes a piece template and makes the holder that uses it. The template gets its rect, group
// and label here, so the holder's prefab is complete before the holder can copy it. The piece must
// already have a RectTransform, which MakePieceTemplate adds.
UIU::UIPieceHolder* MakePieceHolder(const std::string& name, GameObject* parent, UIU::UIPieceText* piece, Color color) {
    GameObject& t = piece->gameObject();
    piece->rectTransform = t.GetComponent<engine::RectTransform>();
    piece->canvasGroup = t.AddComponent<engine::CanvasGroup>();
    piece->textmesh = CB::Label(t.name + "Text", &t, CB::Stretch(), "", 72, color);
    GameObject* g = CB::Rect(name, parent, CB::Stretch());
    auto* holder = g->AddComponent<UIU::UIPieceHolder>();
    holder->piecePrefab = piece;
    return holder;
}

// P has to derive from UIPieceText, because the result goes to MakePieceHolder. The size of 360 by
// 110 also sets the label's size, since the label stretches over the piece.
template <class P>
P* MakePieceTemplate(const std::string& name) {
    GameObject* t = GameObject::CreateTemplate(name);
    auto* rt = t->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({360, 110});
    return t->AddComponent<P>();
}

// Prepares three kinds of short floating text, each with its own template, holder and colour. The
// group on the screen lets hits through for all of them, so a piece passing over a button does not
// block it.
PieceUI* BuildPieces(GameObject* canvas) {
    auto* pieces = MakeScreen<PieceUI>("PieceUI", canvas);
    GameObject* g = &pieces->gameObject();
    pieces->canvasGroup->blocksRaycasts = false;
    pieces->numberPieceHolder =
        MakePieceHolder("NumberPieceHolder", g, MakePieceTemplate<UIU::UIPieceText>("NumberPiece"), SUN);
    pieces->rankPieceHolder =
        MakePieceHolder("RankPieceHolder", g, MakePieceTemplate<UIU::UIPieceText>("RankPiece"), WHITE);
    pieces->opponentNamePieceHolder = MakePieceHolder(
        "OpponentNamePieceHolder", g, MakePieceTemplate<UIPieceOpponentName>("OpponentNamePiece"), PINK);
    return pieces;
}

// Full-screen, never catching hits (the cover and the flash sit over the buttons).
engine::CanvasGroup* MakeOverlay(const std::string& name, GameObject* canvas, Color color, float alpha) {
    // The colour is set on the image and the visibility on the group, so fading changes the
    // group's alpha and leaves the colour alone.
    engine::Image* image = CB::Image(name, canvas, CB::Stretch(), color);
    auto* group = image->gameObject().AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
    group->blocksRaycasts = false;
    return group;
}

} // namespace

// Throws std::logic_error if new objects do not land in the given scene. On success the canvas is
// switched on and the returned pointers refer to objects that belong to the scene.
ScreenLayout::Screens ScreenLayout::Build(engine::Scene& scene) {
    GameObject* canvas = GameObject::Create(CANVAS_NAME);
    // New objects go to whichever scene is being built at the moment, not to the one passed in.
    // The check catches a call made at the wrong time, and the canvas is destroyed first so that
    // no stray object stays behind in the other scene.
    if (canvas->scene() != &scene) {
        engine::World::Current().DestroyImmediate(canvas);
        throw std::logic_error("[ScreenLayout] Objects are made in another scene than the one to build.");
    }
    // Everything is wired before any creation step runs.
    canvas->SetActive(false);
    canvas->AddComponent<engine::RectTransform>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    const engine::World& world = engine::World::Current();
    // Sets the match for the present screen size at once, so the first layout is right before the
    // ratio matcher added below has run.
    scaler->matchWidthOrHeight = UIU::CanvasRatioMatcher::MatchFor(world.screenWidth(), world.screenHeight());
    Screens s;
    s.canvas = canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<UIU::CanvasRatioMatcher>()->canvasScaler = scaler;

    // The pieces are made first and so lie under the other screens; settings and coins come after
    // the fail screen and lie over it.
    s.pieceUI = BuildPieces(canvas);
    s.homeUI = BuildHome(canvas);
    s.playUI = BuildPlay(canvas, s.knifeIconArea);
    s.completeUI = BuildComplete(canvas);
    s.faiUI = BuildFail(canvas);
    // The settings are built into both the canvas and the home screen, so BuildHome has to come
    // first.
    s.settingsUI = SettingsLayout::Build(*canvas, *s.homeUI);
    GameObject* coin = CB::Rect("CoinUI", canvas, CB::At({1, 1}, {-170, -90}, {260, 100}));
    s.coinUI = coin->AddComponent<CoinUI>();

    engine::CanvasGroup* tintGroup = MakeOverlay("TintUI", canvas, WHITE, 0);
    // The tint starts switched off as well as clear, while the cover made next starts switched on
    // at alpha 1. The first thing seen is therefore a black screen.
    tintGroup->gameObject().SetActive(false);
    s.tintUI = tintGroup->gameObject().AddComponent<UIC::TintUI>();
    s.tintUI->canvasGroup = tintGroup;
    engine::CanvasGroup* coverGroup = MakeOverlay("FaderUI", canvas, Color::Black(), 1);
    s.faderUI = coverGroup->gameObject().AddComponent<UIC::FaderUI>();
    s.faderUI->canvasGroup = coverGroup;
    engine::Image* blocker = CB::Image("BlockerUI", canvas, CB::Stretch(), Color::Clear());
    // A clear image shows nothing but still takes hits, and being made after the screens and
    // overlays it lies over them. While it is on, no button below it can be pressed.
    blocker->raycastTarget = true;
    s.blockerUI = blocker->gameObject().AddComponent<UIC::BlockerUI>();

    // Last, so the blocker has switched itself off before the holder blocks.
    auto* holder = GameObject::Create("UIHolder", canvas)->AddComponent<UIHolder>();
    // Agrees with the cover, which is made at alpha 1. If one changes, the other has to follow.
    holder->startWithBlack = true;
    holder->faderUI = s.faderUI;
    holder->blockerUI = s.blockerUI;
    holder->pieceUI = s.pieceUI;
    holder->homeUI = s.homeUI;
    holder->coinUI = s.coinUI;
    holder->playUI = s.playUI;
    holder->faiUI = s.faiUI;
    holder->completeUI = s.completeUI;
    holder->tintUI = s.tintUI;
    s.uiHolder = holder;

    // Runs when the last label has been made, as it walks the finished tree, and before the canvas
    // is switched on, so the English placeholders are replaced before they can be seen.
    LocaliseTexts(*canvas);
    canvas->SetActive(true);
    return s;
}
