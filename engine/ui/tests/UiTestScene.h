#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/tests/TestEngine.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

// Records the pointer events its object receives as "<object>:<event>".
struct PressLog : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    void Add(const char* what) {
        if (log) log->push_back(GetSceneObject()->Name() + ":" + what);
    }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
};

// Also takes drags.
struct DragLog : PressLog, IBeginDragHandler, IDragHandler, IEndDragHandler {
    void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
};

// A fresh engine with an event system and an overlay canvas covering the 1080 x 1920 screen.
struct UiScene : ::testing::Test {
    Engine e{QuietOptions()};
    EventSystem* events = nullptr;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        BuildCanvas();
    }

    // (Re)makes the canvas, dropping whatever was on the old one.
    void BuildCanvas() {
        if (canvasObject) DestroyImmediate(canvasObject);
        canvasObject = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
    }

    RectTransform* CanvasRect() const { return static_cast<RectTransform*>(canvasObject->GetTransform()); }

    // An object under `parent` covering `pixels` of the parent's rect (from its lower-left).
    RectTransform* Box(const std::string& name, Transform* parent, Rect pixels, bool withImage = true) {
        SceneObject* o = SceneObject::CreateWith<RectTransform>(name);
        auto* rt = static_cast<RectTransform*>(o->GetTransform());
        rt->SetParent(parent, false);
        rt->Set(Vector2::Zero(), Vector2::Zero(), Vector2::Zero(), pixels.Position(), pixels.Size());
        if (withImage) o->AddComponent<Image>();
        return rt;
    }

    template <class L = PressLog>
    L* Log(SceneObject* o) {
        auto* l = o->AddComponent<L>();
        l->log = &log;
        return l;
    }

    // A finger tap: down one frame, up the next.
    void TapAt(Vector2 p) {
        InputInjector::Tap(0, p);
        e.Step(2);
    }

    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
};

}  // namespace engine::test
