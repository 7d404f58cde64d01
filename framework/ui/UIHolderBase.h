#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/ui/BlockerUI.h"
#include "framework/ui/FaderUI.h"
#include "framework/ui/UIComponent.h"

namespace Frameworks::UI::Components {

// The one scene object that knows every UIComponent of the loaded scenes and
// owns the two overlays of screen transitions: the black cover (faderUI) and
// the input blocker (blockerUI), both required scene content.
class UIHolderBase : public engine::Behaviour {
public:
    // Whether the black cover is opaque when the holder is created.
    bool startWithBlack = false;
    engine::Ref<FaderUI> faderUI;
    engine::Ref<BlockerUI> blockerUI;
    // Every UIComponent of the loaded scenes at creation, in enumeration order;
    // fixed from then on.
    std::vector<engine::Ref<UIComponent>> components;

    // 1 minus the cover's alpha.
    float brightness() const;
    void SetBrightness(float value);
    // The blocker object's own active flag.
    bool isBlocked() const;

    // Reset on every listed component, in list order.
    void Reset();
    // Writes alpha 0 on every listed component: no fade, no Hide, no OnClosed;
    // fades still running keep writing.
    void HideAll();
    void Block();
    void Unblock();

    // Collects the components (templates and objects outside named scenes
    // left out), shows each once so it runs its own creation step, switches
    // the cover on, blocks, and sets the cover to startWithBlack. Subclasses
    // call it first.
    void OnCreate() override;
};

} // namespace Frameworks::UI::Components
