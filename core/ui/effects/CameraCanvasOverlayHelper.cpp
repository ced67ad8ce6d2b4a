/*
 * Switches an overlay raycaster off and on as the input priority moves to the camera view and
 * back, and tells subscribers through a delegate that all instances under one engine share.
 * Separately, each start runs a routine that fits the canvas's camera to the raycaster's object.
 */
#include "core/ui/effects/CameraCanvasOverlayHelper.h"

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"

namespace core {

namespace {
struct Statics {
    CameraCanvasOverlayHelper::PriorityHandler onCameraCanvasPriority;
};
// The delegate lives in the current engine's registry, so it is looked up on each use. Without an
// engine this gives null, and adding, removing and raising then do nothing.
Statics* Find() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<Statics>() : nullptr;
}
}  // namespace

CameraCanvasOverlayHelper::CameraCanvasOverlayHelper(const CameraCanvasOverlayHelper& other) = default;

void CameraCanvasOverlayHelper::AddOnCameraCanvasPriority(PriorityHandler::HandlerType handler) {
    if (Statics* s = Find()) s->onCameraCanvasPriority += std::move(handler);
}

void CameraCanvasOverlayHelper::RemoveOnCameraCanvasPriority(const PriorityHandler::HandlerType& handler) {
    if (Statics* s = Find()) s->onCameraCanvasPriority -= handler;
}

void CameraCanvasOverlayHelper::Raise(bool cameraHasPriority) {
    Statics* s = Find();
    if (s && s->onCameraCanvasPriority) s->onCameraCanvasPriority(cameraHasPriority);
}

void CameraCanvasOverlayHelper::GetPriorityForCamera() {
    // The raycaster changes before the handlers run, so they already see the new state. A missing
    // raycaster does not hold back the event.
    if (engine::BaseRaycaster* raycaster = _overlayRaycaster.Get()) raycaster->SetEnabled(false);
    Raise(true);
}

void CameraCanvasOverlayHelper::ReleasePriorityToOverlay() {
    if (engine::BaseRaycaster* raycaster = _overlayRaycaster.Get()) raycaster->SetEnabled(true);
    Raise(false);
}

void CameraCanvasOverlayHelper::WhenStarted() {
    StartRoutine(MatchCamera());
}

engine::Routine CameraCanvasOverlayHelper::MatchCamera() {
    co_await engine::NextFrame{};
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    engine::Camera* camera = canvas ? canvas->WorldCamera() : nullptr;
    engine::BaseRaycaster* raycaster = _overlayRaycaster.Get();
    if (!camera || !raycaster) co_return;
    engine::Transform* t = camera->GetTransform();
    t->SetLocalPosition(raycaster->GetTransform()->LocalPosition());
    // Orthographic size is half the view height: a local y of 540 shows 1080 units, while 0 or a
    // negative y falls back to 1.
    camera->SetOrthographicSize(engine::Mathf::Max(1.0f, t->LocalPosition().y));
}

}  // namespace core
