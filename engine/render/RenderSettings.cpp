/*
 * Backs the static accessors with a single Values record held in the current engine's registry.
 * Getters go through Read and setters through Write, and both ask State for the record again on
 * each call, so a change of current engine takes effect at the next access. Setters store what
 * they are given without range or consistency checks.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
RenderSettings::Values* State() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<RenderSettings::Values>() : nullptr;
}

// The fallback is a function-local static, so the returned reference stays valid when no engine is
// current. The accessors copy out of it, which keeps references into the registry from leaving
// this file.
const RenderSettings::Values& Read() {
    static const RenderSettings::Values defaults;
    RenderSettings::Values* s = State();
    return s ? *s : defaults;
}

// Runs `f` before returning or not at all, which is why the setters' lambdas may capture their
// parameters by reference.
template <class F>
void Write(F&& f) {
    if (RenderSettings::Values* s = State()) f(*s);
}
}  // namespace

std::shared_ptr<Material> RenderSettings::Skybox() {
    return Read().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> m) {
    Write([&](Values& v) { v.skybox = std::move(m); });
}
bool RenderSettings::Fog() {
    return Read().fog;
}
void RenderSettings::SetFog(bool on) {
    Write([&](Values& v) { v.fog = on; });
}
Color RenderSettings::FogColor() {
    return Read().fogColor;
}
void RenderSettings::SetFogColor(const Color& c) {
    Write([&](Values& v) { v.fogColor = c; });
}
FogMode RenderSettings::GetFogMode() {
    return Read().fogMode;
}
void RenderSettings::SetFogMode(engine::FogMode m) {
    Write([&](Values& v) { v.fogMode = m; });
}
float RenderSettings::FogDensity() {
    return Read().fogDensity;
}
void RenderSettings::SetFogDensity(float d) {
    Write([&](Values& v) { v.fogDensity = d; });
}
float RenderSettings::FogStartDistance() {
    return Read().fogStartDistance;
}
void RenderSettings::SetFogStartDistance(float d) {
    Write([&](Values& v) { v.fogStartDistance = d; });
}
float RenderSettings::FogEndDistance() {
    return Read().fogEndDistance;
}
void RenderSettings::SetFogEndDistance(float d) {
    Write([&](Values& v) { v.fogEndDistance = d; });
}
AmbientMode RenderSettings::GetAmbientMode() {
    return Read().ambientMode;
}
void RenderSettings::SetAmbientMode(engine::AmbientMode m) {
    Write([&](Values& v) { v.ambientMode = m; });
}
Color RenderSettings::AmbientLight() {
    return Read().ambientLight;
}
void RenderSettings::SetAmbientLight(const Color& c) {
    Write([&](Values& v) { v.ambientLight = c; });
}
Color RenderSettings::AmbientEquatorColor() {
    return Read().ambientEquatorColor;
}
void RenderSettings::SetAmbientEquatorColor(const Color& c) {
    Write([&](Values& v) { v.ambientEquatorColor = c; });
}
Color RenderSettings::AmbientGroundColor() {
    return Read().ambientGroundColor;
}
void RenderSettings::SetAmbientGroundColor(const Color& c) {
    Write([&](Values& v) { v.ambientGroundColor = c; });
}
float RenderSettings::AmbientIntensity() {
    return Read().ambientIntensity;
}
void RenderSettings::SetAmbientIntensity(float i) {
    Write([&](Values& v) { v.ambientIntensity = i; });
}
float RenderSettings::ReflectionIntensity() {
    return Read().reflectionIntensity;
}
void RenderSettings::SetReflectionIntensity(float i) {
    Write([&](Values& v) { v.reflectionIntensity = i; });
}
RenderSettings::Values RenderSettings::Get() {
    return Read();
}
// Replaces the whole record, so a caller changing one field should start from Get(): a fresh
// Values with only `fog` set also puts fogDensity back to 0.01 and fogEndDistance to 300. The
// skybox pointer is shared, not cloned.
void RenderSettings::Set(const Values& values) {
    Write([&](Values& v) { v = values; });
}

}  // namespace engine
