/*
 * Loads the main scene in the background while showing progress and, if wanted, the version.
 * StartLoading launches one routine, which feeds the first part of the progress from the load and
 * leaves the rest to a tween; the tween's end leads to DestroyLoader and the completion callback.
 * The progress field is the link between the two sides: routine and tween write it, and
 * OnImmediateGui reads it.
 */
#include "framework/core/LoaderBase.h"
#include "engine/core/Trace.h"
#include <cmath>
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/platform/PlatformServices.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "framework/utils/TextureUtils.h"

namespace Frameworks::Core {

namespace {

// Nearest integer, halves to the even neighbour.
float RoundHalfToEven(float v) {
    // 2.5 has an even floor and gives 2; 3.5 has an odd floor and gives 4.
    const float floor = std::floor(v);
    const float rest = v - floor;
    if (rest > 0.5f) return floor + 1;
    if (rest < 0.5f) return floor;
    return std::fmod(floor, 2.0f) == 0 ? floor : floor + 1;
}

} // namespace

void LoaderBase::OnCreate() {
    whiteTexture = std::make_shared<engine::Texture2D>(1, 1);
    Utils::TextureUtils::Fill(*whiteTexture, engine::Color32(255, 255, 255, 255), true);
    // Clears a scale left from earlier, such as the 0 of a paused game.
    engine::Time::SetTimeScale(1);
    if (engine::Text* label = versionText.Get()) label->SetText("");
    // The loader must survive the switch to the main scene, since its tween and callback run after
    // activation is allowed.
    engine::World::Current().MarkPersistent(gameObject());
}

void LoaderBase::OnFirstFrame() { StartLoading(); }

void LoaderBase::StartLoading() {
    // The flag is not cleared here, so further calls cannot start a second load.
    if (loadingStarted) return;
    loadingStarted = true;
    engine::World::Current().routines().StartRoutine(*this, LoadingRoutine());
}

engine::Routine LoaderBase::LoadingRoutine() {
    co_await engine::WaitForSeconds{1};
    std::shared_ptr<engine::AsyncOperation> load = engine::World::Current().LoadSceneAsync(MainSceneName);
    // An unknown scene is logged by the world; the loader then never hands over.
    if (!load) co_return;
    load->allowSceneActivation = false;
    // The scene is held back until the load is done or reaches 0.9. Progress is halved, so a load
    // at 0.6 shows 0.3 and this stage stays below 0.45.
    while (!load->isDone() && load->progress() < 0.9f) {
        progress = load->progress() * 0.5f;
        co_await engine::WaitForEndOfFrame{};
    }
    engine::Log::Info("[Loader] Loading complete");
    load->allowSceneActivation = true;
    // Carries the progress from where the load left it to 1 over coolingDown, while the scene is
    // free to activate.
    engine::Tweens::To(
        *this, [](LoaderBase& l) { return l.progress; }, [](LoaderBase& l, float v) { l.progress = v; }, 1.0f,
        coolingDown)
        .SetEase(engine::Ease::Linear)
        .OnComplete(engine::Callback<>([this] { OnLoadingCompleteHandler(); }));
}

void LoaderBase::SetProgress(float) {}

void LoaderBase::OnLoadingCompleteHandler() {
    // Without autoDestroyLoader the completion callback waits until DestroyLoader is called from
    // elsewhere.
    if (autoDestroyLoader) DestroyLoader();
}

void LoaderBase::DestroyLoader() {
    // The callback member is still used after this call, so the code relies on destruction being
    // deferred.
    engine::Destroy(&gameObject());
    OnLoaderComplete();
}

void LoaderBase::OnImmediateGui() {
    SetProgress(progress);
    // The shown progress goes to the trace at every tenth it passes (and at the start).
    if (const int tenth = static_cast<int>(progress * 10.0f + 1e-4f); tenth > _tracedTenth) {
        // Only a higher tenth is traced, and a jump from 0.42 to 0.63 writes one entry. The small
        // addend lets 0.699999 count as 7 tenths instead of 6.
        _tracedTenth = tenth;
        engine::Trace::Write("loader", {{"progress", progress}});
    }
    if (showUnderProgressBar && whiteTexture) {
        engine::DebugGui& gui = engine::DebugGui::Current();
        const float w = static_cast<float>(engine::World::Current().screenWidth());
        const float h = static_cast<float>(engine::World::Current().screenHeight());
        gui.SetColor(engine::Color::White());
        // A strip 2 high along the bottom edge; half of a 1081 wide screen is 540.5, drawn as 540.
        gui.DrawTexture(engine::Rect(0, h - 2, RoundHalfToEven(progress * w), 2), *whiteTexture);
    }
    if (showVersion) {
        const std::string& version = engine::PlatformServices::deviceInfo().VersionText();
        // Only a change is written, so the label is not laid out again every frame.
        if (engine::Text* label = versionText.Get(); label && label->text() != version) label->SetText(version);
    }
}

} // namespace Frameworks::Core
