#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace location {

// The electric arcs and stars of a stunned character: each line jitters away from its rest shape
// along the noise curve and starts again after a random duration, until the show ends.
class ElectrifiedFXController : public engine::Component {
public:
    class Arc {
    public:
        Arc(engine::LineRenderer* line, float duration);
        void Update(double time, const engine::AnimationCurve& curve, float noiseScale);
        bool ReadyForReset() const { return _phase >= 1; }
        void Reset(float duration);
        bool enabled() const;
        void set_enabled(bool on);
        float Phase() const { return _phase; }

    private:
        void Write();
        engine::Ref<engine::LineRenderer> _line;
        std::vector<engine::Vector3> _positions;
        std::vector<engine::Vector3> _originalPositions;
        std::vector<engine::Vector3> _moveDir;
        double _startTime = 0;
        double _endTime = 0;
        float _phase = 0;
    };

    engine::Ref<engine::ParticleSystem> _particlesStars;
    std::vector<engine::Ref<engine::LineRenderer>> _lines;
    engine::AnimationCurve _curveNoiseAlongPath;
    float _noiseScale = 1;
    float _durationArcMin = 0.25f;
    float _durationArcMax = 0.75f;

    // Shows the arcs and stars until `duration` from now; a second show only moves the end.
    void Show(float duration);
    void ShowStars();
    void HideStars();
    bool IsShowing() const { return _showing; }
    const std::vector<Arc>& Arcs() const { return _arcs; }

protected:
    void WhenStarted() override;
    void EachFrame() override;

private:
    float _randomDuration() const;
    double _endTime = 0;
    bool _showing = false;
    std::vector<Arc> _arcs;
};

}  // namespace location
