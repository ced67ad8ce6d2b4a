#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class Material;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace chapters {

// The iceball's frost look: an ice trail that opens over its first quarter second, snowflakes
// handing over from idle to flight, and an impact burst played when the iceball ends.
class IceFXController : public engine::Component {
public:
    // Scales an emitter's constant emission rate by a phase.
    class PhasingEmissionConfig {
    public:
        PhasingEmissionConfig() = default;
        PhasingEmissionConfig(engine::ParticleSystem* ps, bool setToZero);
        float EmissionPhase() const;
        void SetEmissionPhase(float value);

    private:
        engine::Ref<engine::ParticleSystem> ps;
        float baseEmissionRate = 0;
    };

    float TrailPhase = 0;
    engine::Ref<engine::ParticleSystem> emitter_Snowflakes;
    PhasingEmissionConfig emission_SnowFlakes;
    engine::Ref<engine::ParticleSystem> emitter_IdleSnowflakes;
    PhasingEmissionConfig emission_IdleSnowFlakes;
    engine::Ref<engine::ParticleSystem> emitter_Condensation;
    PhasingEmissionConfig emission_Condensation;
    engine::Ref<engine::ParticleSystem> emitter_Impact;
    engine::Ref<engine::TrailRenderer> renderer_Trail;
    std::shared_ptr<engine::Material> material_Trail;
    float trail_ColorRemapMinX = -4.0f;
    float trail_ColorRemapMaxX = 0.6f;
    engine::Vector4 trail_ColorRemap;
    engine::AnimationCurve trail_OpeningCurve;
    float TrailOpeningDuration = 0.25f;

    // Detaches the impact burst and plays it with its children.
    void Explode();

protected:
    void WhenStarted() override;
    void EachFrame() override;

private:
    engine::Vector3 oldPos;
};

}  // namespace chapters
