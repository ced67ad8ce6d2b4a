#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "runner/villain/DashvaleVillainBase.h"

namespace engine {
class AudioSource;
class Slider;
class Transform;
}  // namespace engine

namespace runner {

class RickshawProjectile;

// The rickshaw villain: it drives in, throws projectiles along the lanes in three ever faster
// sequences for its duration, then drives off and is defeated. Every villain already defeated in
// the run makes the attack longer and the projectiles faster.
class RickshawVillain : public DashvaleVillainBase {
public:
    RickshawVillain() = default;
    // A copy keeps the scene values, not the run it was attacking in.
    RickshawVillain(const RickshawVillain& other);

    float _duration = 25;
    float _durationIncreasePerEncounter = 0.25f;
    std::vector<std::string> _projectilesTemplates;  // template keys of RickshawProjectiles
    engine::Ref<engine::Transform> _projectilesSpawnPosition;
    float _projectilesSpawnSpeed = 3;
    float _projectilesSpawnMaxSpeed = 7;
    float _projectilesSpawnSpeedIncreasePerEncounter = 0.25f;
    engine::Ref<engine::Slider> _objectiveSlider;
    engine::Ref<engine::AudioSource> _audioSource;

    void Init(DashvaleGameController* gameController) override;
    void Stop() override;

    // What the attack is doing, for tests and the display.
    bool IsAttacking() const { return _attacking; }
    // 'A', 'B', 'C', 'O' (outro), or 0 before the first sequence.
    char CurrentSequence() const { return _sequence; }
    float StepTime() const;
    const std::vector<engine::Ref<RickshawProjectile>>& Projectiles() const { return _projectiles; }

    void WhenDestroyed() override;

private:
    float Elapsed() const;
    void Move(float x, float duration);
    void WanderDepth();
    void BeginAttack();
    void SpawnProjectile();
    int PlayerLane() const;
    void Outro();
    engine::Routine AttackSequenceA();
    engine::Routine AttackSequenceB();
    engine::Routine AttackSequenceC();
    engine::Routine OutroRoutine();

    engine::Ref<DashvaleGameController> _gameController;
    std::vector<engine::Ref<RickshawProjectile>> _projectiles;
    engine::Vector3 _startPosition;
    bool _attacking = false;
    double _startTime = 0;
    int _encounter = 0;
    char _sequence = 0;
    bool _reportedNoThrow = false;
};

}  // namespace runner
