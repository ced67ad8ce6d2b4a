#pragma once
#include <memory>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace core {

// The sky and fog of the older 3D scenes. While AR shows the camera feed the sky is left alone.
class BackgroundManager : public Singleton<BackgroundManager> {
public:
    // The sky uses the material and the main camera clears to it; nothing while AR is on.
    void SetBackground(std::shared_ptr<engine::Material> material);
    // Fog on with these settings (the exponential modes read c0 as density, the linear mode c0
    // and c1 as start and end distance); also while AR is on.
    void SetFog(engine::FogMode mode, const engine::Color& colour, float c0, float c1);
    // No sky, no fog, the remembered camera clearing to a plain colour; nothing while AR is on.
    void Clear();

private:
    static bool IsAROn();

    engine::Ref<engine::Camera> _cam;
};

}  // namespace core
