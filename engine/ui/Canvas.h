#pragma once
#include <cstdint>
#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasScaler;

// The root of a UI tree, drawn over the whole screen (screen-space overlay).
// It owns the pose of its object: the object sits at the screen centre,
// unrotated, scaled by the scale factor, so world positions of everything
// below it are screen pixels (origin bottom-left, y up). Canvases draw and
// catch hits in ascending sortingOrder; equal orders keep creation order.
// A Canvas below another Canvas is laid out as a plain element of the outer one.
class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    // Pixels per canvas unit: the CanvasScaler's factor on this object, else 1.
    float scaleFactor() const;
    // The canvas's extent in canvas units: the screen size over the scale factor.
    Vector2 size() const;
    // The screen in pixels: (0, 0, width, height).
    Rect pixelRect() const;
    // True when no Canvas sits on an ancestor object.
    bool isRootCanvas() const;
    // Puts the object at the screen centre with the current scale factor.
    void UpdateTransform() const;
    // Brings every rect transform below the canvas up to date (anchors,
    // parent sizes, pending Transform writes): for drawing.
    void SyncLayout() const;

    void OnCreate() override;

private:
    // The CanvasScaler on this object, looked up again only when the object's
    // components change. A copy starts without one and looks its own up.
    struct ScalerLookup {
        ObjectHandle scaler;
        std::uint32_t version = 0;
        bool valid = false;
        ScalerLookup() = default;
        ScalerLookup(const ScalerLookup&) {}
        ScalerLookup& operator=(const ScalerLookup&) { return *this; }
    };
    const CanvasScaler* Scaler() const;
    mutable ScalerLookup _scalerLookup;
};

} // namespace engine
