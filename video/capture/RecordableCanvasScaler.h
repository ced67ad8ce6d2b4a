#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace video {

// A canvas scaler for canvases that a recording camera renders into a texture of the
// recording's size: in the scale-with-screen-size mode the size is that of the world camera's
// target texture when it has one, else the screen's.
class RecordableCanvasScaler : public engine::CanvasScaler {
public:
    static constexpr float kLogBase = 2;

    // Recomputes the scale factor now, through the handling of the current scale mode.
    void Rescale() { Handle(); }

protected:
    void WhenEnabled() override;
    void HandleScaleWithScreenSize() override;

private:
    engine::Ref<engine::Canvas> canvas;
};

}  // namespace video
