#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace runner {

class DashvaleEnvironmentData;

// The theme's slow blend of its live materials, fog and sky from day to night and back. Each
// blend step moves the current state a growing fraction of the remaining way, every 0.5 s; a
// phase lasts 20 x Duration seconds. The run resets it to day at every set-up.
class DayNightCycle : public engine::Component {
public:
    using MaterialList = std::vector<std::shared_ptr<engine::Material>>;
    static constexpr float _durationMultiplier = 100;

    DayNightCycle() = default;
    // A copy blends the same shared materials but starts unset and inactive.
    DayNightCycle(const DayNightCycle& other);

    float _updateInterval = 0.5f;

    // Absent lists leave the cycle unset (warned): it then never changes anything. Fog and the
    // sky take part only when both of their materials are given.
    void Init(std::optional<MaterialList> materials, std::optional<MaterialList> nightMaterials,
              std::shared_ptr<engine::Material> fogMaterial, std::shared_ptr<engine::Material> fogNightMaterial,
              std::shared_ptr<engine::Material> skyboxMaterial, std::shared_ptr<engine::Material> skyboxNightMaterial,
              float duration, bool infiniteCycle);
    // The same with a theme's day and night materials, fog and sky, duration and endless flag.
    void Init(const DashvaleEnvironmentData& data);
    void StartCycle();
    void StopCycle();
    // Back to day at once, inactive.
    virtual void Clear();
    void Pause() { _isActive = false; }
    void Resume() { _isActive = true; }
    void StartLerpToNight();
    void StartLerpToDay();

    bool IsActive() const { return _isActive; }
    bool IsLerpToNight() const { return _isLerpToNight; }
    float ElapsedTime() const { return _elapsedTime; }
    float AlteredDuration() const { return _alteredDuration; }
    bool IsSetUp() const { return _isSetUp; }
    bool IsFogUsed() const { return _isFogUsed; }
    bool IsSkyboxUsed() const { return _isSkyboxUsed; }

    void EachFrame() override;
    void WhenDisabled() override;

private:
    void HandleKeys();
    void LerpStep();
    // Moves `live` toward `target` by t, entry by entry, over the entries both lists have.
    static void LerpList(const MaterialList& live, const MaterialList& targets, float t);

    MaterialList _materials;
    MaterialList _dayMaterials;
    MaterialList _nightMaterials;
    std::shared_ptr<engine::Material> _fogMaterial, _fogDayMaterial, _fogNightMaterial;
    std::shared_ptr<engine::Material> _skyboxMaterial, _skyboxDayMaterial, _skyboxNightMaterial;
    bool _infiniteCycle = true;
    bool _isActive = false;
    bool _isSetUp = false;
    bool _isFogUsed = false;
    bool _isSkyboxUsed = false;
    bool _isLerpToNight = false;
    float _elapsedTime = 0;
    float _duration = 0;
    float _alteredDuration = 0;
    float _updateTime = 0;
};

}  // namespace runner
