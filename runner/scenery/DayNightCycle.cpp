/*
 * Blends a theme's live materials, fog and sky in place towards their night look and back. Init
 * keeps the live materials and takes copies of their day look; EachFrame gathers time and runs
 * LerpStep at intervals, which blends and decides when a phase ends. Because the live materials
 * themselves change, Clear has to copy the day look back, and it also does so when the component
 * is disabled. StopCycle only halts the blending and leaves the materials as they are.
 */
#include "runner/scenery/DayNightCycle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "runner/data/DashvaleEnvironmentData.h"

namespace runner {

namespace {
std::shared_ptr<engine::Material> CopyOf(const std::shared_ptr<engine::Material>& m) {
    return m ? std::make_shared<engine::Material>(*m) : nullptr;
}
}  // namespace

// Carries over only the interval; the materials and day copies stay behind, so a copy needs its
// own Init before it can blend.
DayNightCycle::DayNightCycle(const DayNightCycle& other)
    : engine::Component(other), _updateInterval(other._updateInterval) {}

void DayNightCycle::Init(std::optional<MaterialList> materials, std::optional<MaterialList> nightMaterials,
                         std::shared_ptr<engine::Material> fogMaterial,
                         std::shared_ptr<engine::Material> fogNightMaterial,
                         std::shared_ptr<engine::Material> skyboxMaterial,
                         std::shared_ptr<engine::Material> skyboxNightMaterial, float duration, bool infiniteCycle) {
    _duration = duration;
    _infiniteCycle = infiniteCycle;
    // Reset before the early return, so that a failed Init leaves nothing for LerpStep or Clear to
    // touch.
    _isSetUp = _isFogUsed = _isSkyboxUsed = false;
    if (!materials || !nightMaterials) {
        engine::Debug::LogWarning("Failed to initialize DayNightCycle due to missing materials.");
        return;
    }
    _materials = std::move(*materials);
    _nightMaterials = std::move(*nightMaterials);
    _alteredDuration = _duration * _durationMultiplier;
    _dayMaterials.clear();
    // The copies record the materials as they are now, so Init must run while they still show
    // their day look. A null entry stays null, which keeps the indices of both lists aligned.
    for (const auto& m : _materials) _dayMaterials.push_back(CopyOf(m));
    _fogMaterial = std::move(fogMaterial);
    _fogNightMaterial = std::move(fogNightMaterial);
    // Fog, like the sky below, takes part only when both its day and night materials exist.
    _isFogUsed = _fogMaterial && _fogNightMaterial;
    _fogDayMaterial = _isFogUsed ? CopyOf(_fogMaterial) : nullptr;
    _skyboxMaterial = std::move(skyboxMaterial);
    _skyboxNightMaterial = std::move(skyboxNightMaterial);
    _isSkyboxUsed = _skyboxMaterial && _skyboxNightMaterial;
    _skyboxDayMaterial = _isSkyboxUsed ? CopyOf(_skyboxMaterial) : nullptr;
    _isSetUp = true;
}

void DayNightCycle::Init(const DashvaleEnvironmentData& data) {
    Init(DashvaleEnvironmentData::Materials(data.OriginalMaterials), DashvaleEnvironmentData::Materials(data.NightMaterials),
         DashvaleEnvironmentData::MaterialOf(data.OriginalFogMaterial),
         DashvaleEnvironmentData::MaterialOf(data.FogNightMaterial),
         DashvaleEnvironmentData::MaterialOf(data.OriginalSkyboxMaterial),
         DashvaleEnvironmentData::MaterialOf(data.NightSkyboxMaterial), data.Duration, data.InfiniteCycle);
}

void DayNightCycle::StartCycle() { StartLerpToNight(); }

void DayNightCycle::StartLerpToNight() {
    _elapsedTime = 0;
    _isLerpToNight = true;
    _isActive = true;
}

void DayNightCycle::StartLerpToDay() {
    _elapsedTime = 0;
    _isLerpToNight = false;
    _isActive = true;
}

void DayNightCycle::StopCycle() {
    _elapsedTime = 0;
    _isActive = false;
}

void DayNightCycle::Clear() {
    _elapsedTime = 0;
    _isActive = false;
    if (!_isSetUp) return;
    // Entries are paired by index; surplus or null ones are skipped.
    const size_t n = std::min(_materials.size(), _dayMaterials.size());
    for (size_t i = 0; i < n; ++i)
        if (_materials[i] && _dayMaterials[i]) _materials[i]->CopyPropertiesFromMaterial(*_dayMaterials[i]);
    if (_isFogUsed) {
        _fogMaterial->CopyPropertiesFromMaterial(*_fogDayMaterial);
        engine::RenderSettings::SetFogColor(_fogMaterial->GetColor());
    }
    if (_isSkyboxUsed) {
        _skyboxMaterial->CopyPropertiesFromMaterial(*_skyboxDayMaterial);
        engine::RenderSettings::SetSkybox(_skyboxMaterial);
    }
}

void DayNightCycle::WhenDisabled() { Clear(); }

// Key 3 pauses and resumes without touching the elapsed time, so the phase goes on where it was;
// keys 1 and 2 start a phase from zero.
void DayNightCycle::HandleKeys() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Alpha1))
        StartLerpToNight();
    else if (Input::GetKeyDown(KeyCode::Alpha2))
        StartLerpToDay();
    else if (Input::GetKeyDown(KeyCode::Alpha3))
        _isActive = !_isActive;
    else if (Input::GetKeyDown(KeyCode::Alpha4))
        Clear();
}

void DayNightCycle::EachFrame() {
    // Read before the active check, so that the keys can also restart a halted cycle.
    HandleKeys();
    if (!_isActive) return;
    const float dt = engine::Engine::Current().DeltaTime();
    _elapsedTime += dt;
    _updateTime += dt;
    if (_updateTime < _updateInterval) return;
    // Time beyond the interval is dropped: with an interval of 0.1, a frame of 0.25 gives one
    // step, not two. The blend factor is unaffected, as it comes from _elapsedTime.
    _updateTime = 0;
    LerpStep();
}

void DayNightCycle::LerpList(const MaterialList& live, const MaterialList& targets, float t) {
    const size_t n = std::min(live.size(), targets.size());
    // Each step starts from the current look, so steps compound: factors of 0.1 and then 0.2 leave
    // 0.9 × 0.8 = 0.72 of the way to the target.
    for (size_t i = 0; i < n; ++i)
        if (live[i] && targets[i]) live[i]->Lerp(*live[i], *targets[i], t);
}

void DayNightCycle::LerpStep() {
    // An unset cycle has nothing to blend but still keeps its phases.
    const float t = _alteredDuration > 0 ? _elapsedTime / _alteredDuration : 1;
    if (_isSetUp) {
        LerpList(_materials, _isLerpToNight ? _nightMaterials : _dayMaterials, t);
        if (_isFogUsed) {
            _fogMaterial->Lerp(*_fogMaterial, _isLerpToNight ? *_fogNightMaterial : *_fogDayMaterial, t);
            // The fog colour is handed over as a colour, so it is set again after each blend.
            engine::RenderSettings::SetFogColor(_fogMaterial->GetColor());
        }
        if (_isSkyboxUsed)
            _skyboxMaterial->Lerp(*_skyboxMaterial, _isLerpToNight ? *_skyboxNightMaterial : *_skyboxDayMaterial, t);
    }
    // A phase ends at a fifth of the altered duration: with 50 seconds, at the first step from 10
    // seconds on. An infinite cycle then turns round; otherwise blending halts and the materials
    // keep their last look until Clear.
    if (t < 0.2f) return;
    if (_infiniteCycle) {
        _elapsedTime = 0;
        _isLerpToNight = !_isLerpToNight;
    } else {
        _isActive = false;
    }
}

}  // namespace runner
