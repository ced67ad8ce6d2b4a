#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"

namespace video {

// One clip of a composite: the MP4 file, the stretch to read of it, and the picture on the same
// object that shows it (a raw image, kept at the clip's aspect by an aspect-ratio fitter).
class RenderCompositorInput : public engine::Component {
public:
    std::string videoPath;
    float startTime = 0;
    // Seconds; negative reads to the end.
    float duration = -1;

    engine::RawImage* GetRawImage() const;
    engine::AspectRatioFitter* AspectFitter() const;
};

}  // namespace video
