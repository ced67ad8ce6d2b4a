#pragma once
// How a camera draws into a target; internal to the engine's renderer and canvas.
#include <vector>

#include "engine/render/Rasterizer.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

namespace engine::detail {

// Clears and draws everything the camera sees into `target` (meshes, then its canvases).
void DrawCamera(Camera& camera, RenderTexture& target);

// The screen's pixels while `Screenshot` renders; null otherwise. Cameras without a target
// texture draw here.
RenderTexture* ScreenCaptureTarget();
void SetScreenCaptureTarget(RenderTexture* target);

// Draws the world-space text labels `camera` shows into the target, after its meshes: a label is
// left out when `depth` (the meshes' depth, `depthSide` samples per pixel side; null when no mesh
// was drawn) shows a mesh in front of it. Defined with the label (engine/ui/TextLabel3D.cpp).
void PaintLabels3D(const Camera& camera, RasterTarget& target, const std::vector<float>* depth, int depthSide);

// Draws the canvases that `camera` shows (null: the overlay canvases) into the target. Defined
// with the canvas (engine/ui/CanvasPainter.cpp).
void PaintCanvases(const Camera* camera, RasterTarget& target);

}  // namespace engine::detail
