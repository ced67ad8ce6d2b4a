#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/math/Vector2Int.h"
#include "engine/render/Texture2D.h"
#include "video/capture/RenderCompositorInput.h"

namespace video {

// Renders several MP4 clips together through a camera into one new MP4 file: each clip is decoded
// frame by frame onto its input's raw image, the first camera on this object or its children
// films the scene, and every filmed frame is encoded (30 fps, no sound). The layout comes from
// the scene. The composite ends with the shortest input and takes the first input's timestamps.
//
// It runs on the main thread between engine frames, `commitsPerFrame` frames between short waits.
// The task ends with the written file's path (a temporary name in the persistent-data folder), or
// faults with the first error: no inputs, no camera, an odd or empty output size, an encoder that
// could not be made, or the compositor destroyed meanwhile. Its readers, textures and render
// target are cleaned up on every path. One composite at a time.
class RenderCompositor : public engine::Component {
public:
    engine::Vector2Int outputSize{1280, 720};
    int commitsPerFrame = 2;

    static constexpr int FrameRate = 30;
    static constexpr int VideoBitRate = 5909760;
    static constexpr int KeyFrameInterval = 3;

    // Every RenderCompositorInput on this object and its active children.
    engine::Task<std::string> Composite();
    engine::Task<std::string> Composite(std::vector<RenderCompositorInput*> inputs);
    engine::Task<std::string> Composite(std::vector<RenderCompositorInput*> inputs, engine::Vector2Int size,
                                        int commitsPerFrame);

    // RGBA32 without mips; 16 x 16 until a composite sizes it.
    const std::shared_ptr<engine::Texture2D>& ReadbackTexture() const { return readbackTexture; }

    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    std::shared_ptr<engine::Texture2D> readbackTexture;
    bool _compositing = false;
};

}  // namespace video
