#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

// The scene's global lighting and environment: skybox, fog and ambient light. One set per engine
// (static accessors reach the current engine's; without an engine they read defaults and
// writes are dropped).
class RenderSettings {
public:
    static std::shared_ptr<Material> Skybox();
    static void SetSkybox(std::shared_ptr<Material> material);

    static bool Fog();
    static void SetFog(bool enabled);
    static Color FogColor();
    static void SetFogColor(const Color& c);
    static engine::FogMode GetFogMode();
    static void SetFogMode(engine::FogMode mode);
    static float FogDensity();
    static void SetFogDensity(float density);
    static float FogStartDistance();
    static void SetFogStartDistance(float d);
    static float FogEndDistance();
    static void SetFogEndDistance(float d);

    static engine::AmbientMode GetAmbientMode();
    static void SetAmbientMode(engine::AmbientMode mode);
    // The flat ambient colour (the sky colour of the gradient).
    static Color AmbientLight();
    static void SetAmbientLight(const Color& c);
    static Color AmbientSkyColor() { return AmbientLight(); }
    static void SetAmbientSkyColor(const Color& c) { SetAmbientLight(c); }
    static Color AmbientEquatorColor();
    static void SetAmbientEquatorColor(const Color& c);
    static Color AmbientGroundColor();
    static void SetAmbientGroundColor(const Color& c);
    static float AmbientIntensity();
    static void SetAmbientIntensity(float intensity);
    static float ReflectionIntensity();
    static void SetReflectionIntensity(float intensity);

    // The values as one record (for saving and restoring a scene's look).
    struct Values {
        std::shared_ptr<Material> skybox;
        bool fog = false;
        Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
        engine::FogMode fogMode = engine::FogMode::ExponentialSquared;
        float fogDensity = 0.01f;
        float fogStartDistance = 0.0f;
        float fogEndDistance = 300.0f;
        engine::AmbientMode ambientMode = engine::AmbientMode::Skybox;
        Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
        Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
        Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
        float ambientIntensity = 1.0f;
        float reflectionIntensity = 1.0f;
    };
    static Values Get();
    static void Set(const Values& values);
};

}  // namespace engine
