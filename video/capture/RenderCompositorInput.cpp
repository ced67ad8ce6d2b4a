/*
 * Looks up the sibling raw image and aspect fitter through the component's own object on each
 * call, caching neither.
 */
#include "video/capture/RenderCompositorInput.h"

#include "engine/core/SceneObject.h"

namespace video {

engine::RawImage* RenderCompositorInput::GetRawImage() const { return GetComponent<engine::RawImage>(); }

engine::AspectRatioFitter* RenderCompositorInput::AspectFitter() const {
    return GetComponent<engine::AspectRatioFitter>();
}

}  // namespace video
