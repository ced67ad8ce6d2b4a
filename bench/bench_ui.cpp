// UI hit-testing: a tap on a canvas of 2,000 graphics (40 panels of 49 items plus the panels).
// Canvas placement: a frame of 200 canvases nested one in the next, beside 200 canvases side by
// side under one root canvas (the same count with nothing to look up far above).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
engine::EngineOptions Quiet() {
    engine::EngineOptions o;
    o.echoLog = false;
    return o;
}

engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Rect r) {
    auto* o = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    auto* rt = static_cast<engine::RectTransform*>(o->GetTransform());
    rt->SetParent(parent, false);
    rt->Set({0, 0}, {0, 0}, {0, 0}, r.Position(), r.Size());
    o->AddComponent<engine::Image>();
    return rt;
}

struct Scene {
    engine::Engine e{Quiet()};
    engine::EventSystem* events = nullptr;
    engine::SceneObject* target = nullptr;

    Scene() {
        events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        int count = 0;
        for (int p = 0; p < 40; ++p) {
            // Panels overlap, so the point is covered many times over and sorting matters.
            engine::RectTransform* panel =
                Box("Panel" + std::to_string(p), canvas->GetTransform(),
                    {static_cast<float>(p % 4) * 200, static_cast<float>(p / 4) * 150, 700, 700});
            panel->GetSceneObject()->AddComponent<engine::CanvasGroup>();
            ++count;
            for (int i = 0; i < 49; ++i, ++count) {
                engine::RectTransform* item =
                    Box("Item" + std::to_string(i), panel,
                        {static_cast<float>(i % 7) * 100, static_cast<float>(i / 7) * 100, 90, 90});
                if (i % 2 == 0) item->GetSceneObject()->AddComponent<engine::Button>();
                if (p == 20 && i == 24) target = item->GetSceneObject();
            }
        }
        benchmark::DoNotOptimize(count);
        e.Step();
    }
};

void RaycastAllOn2000Graphics(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        auto hits = s.events->RaycastAll(engine::Vector2(745, 1045));
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(RaycastAllOn2000Graphics)->Unit(benchmark::kMicrosecond);

void TapOn2000Graphics(benchmark::State& state) {
    Scene s;
    for (auto _ : state) benchmark::DoNotOptimize(s.events->Tap(*s.target));
}
BENCHMARK(TapOn2000Graphics)->Unit(benchmark::kMicrosecond);

// 200 canvases, each a child of the one before (nested) or all children of the first (flat).
void CanvasesFrame(benchmark::State& state, bool nested) {
    engine::Engine e{Quiet()};
    engine::Transform* root = nullptr;
    engine::Transform* last = nullptr;
    for (int i = 0; i < 200; ++i) {
        auto* o = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas" + std::to_string(i));
        o->AddComponent<engine::Canvas>();
        if (last) o->GetTransform()->SetParent(nested ? last : root, false);
        if (!root) root = o->GetTransform();
        last = o->GetTransform();
    }
    e.Step();
    for (auto _ : state) e.Step();
    auto* deepest = last->GetSceneObject()->GetComponent<engine::Canvas>();
    state.counters["rootIsFirst"] = deepest->RootCanvas()->GetTransform() == root;
}
void Frame200NestedCanvases(benchmark::State& state) {
    CanvasesFrame(state, true);
}
void Frame200FlatCanvases(benchmark::State& state) {
    CanvasesFrame(state, false);
}
BENCHMARK(Frame200FlatCanvases)->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame200NestedCanvases)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
