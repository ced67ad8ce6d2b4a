#pragma once
// The per-engine bookkeeping of the canvas: what is enabled, what needs laying out, which
// colours are fading. Internal to engine/ui.
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class CanvasScaler;
class AspectRatioFitter;
class RectTransform;
class Graphic;
class EventSystem;
class BaseRaycaster;
}  // namespace engine

namespace engine::detail {

struct UiSystem {
    UiSystem() = default;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<CanvasScaler>> scalers;
    std::vector<Ref<AspectRatioFitter>> aspectFitters;
    std::vector<Ref<RectTransform>> dirtyLayouts;
    std::vector<Ref<Graphic>> fading;
    std::vector<Ref<EventSystem>> eventSystems;
    std::vector<Ref<BaseRaycaster>> raycasters;
    Delegate<void()> willRenderCanvases;
    bool performingLayout = false;
    bool updatingCanvases = false;
    int nextRenderOrder = 1;
    bool installed = false;

    // Scalers, then the placement of every root canvas.
    void UpdateCanvases();
    // Pending layout rebuilds, outermost first.
    void RebuildLayouts();
    void UpdateAspectFitters();
    // UpdateCanvases, RebuildLayouts, UpdateAspectFitters, then the will-render event.
    void ForceUpdate();
    void AdvanceFades();

    template <class T>
    static void Add(std::vector<Ref<T>>& list, T* item) {
        for (auto& r : list)
            if (r.Get() == item) return;
        list.emplace_back(item);
    }
    template <class T>
    static void Remove(std::vector<Ref<T>>& list, T* item) {
        std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
    }
};

// The current engine's UI bookkeeping; installs the UI's frame steps on first use.
UiSystem& Ui();

}  // namespace engine::detail
