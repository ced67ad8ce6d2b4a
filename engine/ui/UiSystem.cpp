/*
 * Hooks the UI into the frame on the first Ui() call: canvases are placed in the input phase,
 * fades advance in the tween phase, and the full update runs in the render phase. Within that
 * update, layouts see placed canvases and aspect fitters see finished layouts. Loops walk copies
 * of the lists, so a callee may add or remove entries.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"

namespace engine::detail {

UiSystem& Ui() {
    Engine& e = Engine::Current();
    UiSystem& ui = e.GetRegistry().Get<UiSystem>();
    if (!ui.installed) {
        // Set before the hooks are added, so a nested Ui() call cannot install them twice.
        ui.installed = true;
        // Input first, so this frame's input is in place before the UI looks at the screen.
        Input::EnsureInstalled();
        UiSystem* s = &ui;
        e.AddPhaseHook(FramePhase::Input, [s] { s->UpdateCanvases(); });
        e.AddPhaseHook(FramePhase::Tweens, [s] { s->AdvanceFades(); });
        e.AddPhaseHook(FramePhase::Render, [s] { s->ForceUpdate(); });
    }
    return ui;
}

void UiSystem::UpdateCanvases() {
    // A call made from within a scaler or canvas update returns at once instead of recursing.
    if (updatingCanvases) return;
    updatingCanvases = true;
    std::vector<Ref<CanvasScaler>> s = scalers;
    for (auto& r : s)
        if (r && r->IsActiveAndEnabled()) r->Refresh();
    std::vector<Ref<Canvas>> c = canvases;
    for (auto& r : c)
        if (r) r->UpdatePlacement();
    updatingCanvases = false;
}

void UiSystem::UpdateAspectFitters() {
    std::vector<Ref<AspectRatioFitter>> list = aspectFitters;
    for (auto& r : list)
        if (r) r->UpdateRect();
}

void UiSystem::ForceUpdate() {
    UpdateCanvases();
    RebuildLayouts();
    UpdateAspectFitters();
    willRenderCanvases();
}

void UiSystem::AdvanceFades() {
    if (fading.empty()) return;
    Engine& e = Engine::Current();
    float dt = e.DeltaTime(), unscaled = e.UnscaledDeltaTime();
    std::vector<Ref<Graphic>> list = fading;
    for (auto& r : list)
        if (r) r->AdvanceFade(dt, unscaled);
    std::erase_if(fading, [](const Ref<Graphic>& r) { return !r || !r->IsFading(); });
}

}  // namespace engine::detail
