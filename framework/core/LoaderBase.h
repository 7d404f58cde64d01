#pragma once
#include <memory>
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

namespace Frameworks::Core {

// The loading scene's component. It waits a second, loads MainSceneName in
// the background with activation held back (showing half the load's
// progress), lets the scene activate, animates the shown progress to 1 over
// coolingDown seconds of game time, then destroys its object and calls
// OnLoaderComplete. It survives the scene change and draws a two-pixel white
// bar along the bottom of the screen in the immediate-mode step.
class LoaderBase : public engine::Behaviour {
public:
    struct Events {
        // Declared for listeners; nothing raises it.
        static inline engine::StaticEvent<> OnLoadComplete{"LoaderBase.Events.OnLoadComplete"};
    };

    // Properties (scene values).
    std::string MainSceneName;
    // Seconds of game time over which the shown progress rises to 1 after the load.
    float coolingDown = 3;
    bool showUnderProgressBar = true;
    // Writes the app's version text into versionText while drawing.
    bool showVersion = false;
    // Off: the loader stays after the animation and never hands over by itself.
    bool autoDestroyLoader = true;
    // Components.
    engine::Ref<engine::Text> versionText;

    // The hand-over callback, called after the loader's object is destroyed;
    // assigning replaces any earlier one.
    engine::Callback<> OnLoaderComplete;

    // The shown progress, 0 to 1.
    float shownProgress() const { return progress; }
    bool hasStartedLoading() const { return loadingStarted; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnImmediateGui() override;

protected:
    // Starts the loading routine once; later calls do nothing.
    void StartLoading();
    // Shows a progress value; the base shows nothing beyond the bottom bar.
    virtual void SetProgress(float value);
    // Called when the progress animation completes.
    virtual void OnLoadingCompleteHandler();
    // Destroys the loader's object (at the end of the frame), then calls OnLoaderComplete.
    virtual void DestroyLoader();

    float progress = 0;
    bool loadingStarted = false;
    // 1 x 1 opaque white, made at creation; shared by copies until they make their own.
    std::shared_ptr<engine::Texture2D> whiteTexture;

private:
    engine::Routine LoadingRoutine();

private:
    int _tracedTenth = -1;
};

} // namespace Frameworks::Core
