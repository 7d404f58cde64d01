#pragma once
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Frameworks::Androids {

// Shows the toast that is on screen now (PlatformServices::toasts(), real
// time) in the text element on its object, with an optional backdrop; both
// are hidden while there is none. Creation fails with "There is no Text
// component." when the object has no text element.
class ToastView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> background;

    void OnCreate() override;
    void OnFrame() override;

private:
    void Show(bool visible);
    std::string _shownMessage;
    double _shownAt = -1;
    bool _visible = true;
};

} // namespace Frameworks::Androids
