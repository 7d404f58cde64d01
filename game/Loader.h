#pragma once
#include "engine/core/Ref.h"
#include "framework/core/LoaderBase.h"
#include "framework/ui/UIProgress.h"

namespace Games {

// The game's loader: shows the loading progress on a bar of images as well.
class Loader : public Frameworks::Core::LoaderBase {
public:
    // Optional: without a bar only the bottom line shows the progress.
    engine::Ref<Frameworks::UI::Components::UIProgress> progressUI;

protected:
    void SetProgress(float value) override;
};

} // namespace Games
