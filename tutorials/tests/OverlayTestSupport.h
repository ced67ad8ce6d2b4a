/*
 * The fixture builds a canvas named "Screen" in SetUp; tests place elements on it with Element,
 * obtain a renderer from its template with Overlay, and press its buttons with Tap. Hook calls are
 * tallied behind a shared pointer, so a test can read on the original element what its copies went
 * through.
 */
#pragma once
// A screen canvas with elements on it and the overlays that present them, at the reference
// resolution so that screen and overlay units are the same.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tutorials/TutorialElement.h"

namespace tutorials::test {

// What the hooks of an element and all its copies saw.
struct HookCounts {
    int presents = 0;
    int dismisses = 0;
};

class TestElement : public TutorialElement {
public:
    std::string title = "Title";
    std::string text = "Text";
    // Copying an element copies this pointer, not the numbers, so a hook that runs on a copy is
    // visible through the original.
    std::shared_ptr<HookCounts> counts = std::make_shared<HookCounts>();

    std::string Title() const override { return title; }
    std::string Text() const override { return text; }

protected:
    void OnPresent() override { ++counts->presents; }
    void OnDismiss() override { ++counts->dismisses; }
};

class OverlayTest : public ::testing::Test {
protected:
    engine::Engine e{engine::test::QuietOptions()};
    engine::SceneObject* screen = nullptr;

    void SetUp() override {
        engine::Screen::SetResolution(750, 1334);
        screen = engine::SceneObject::CreateWith<engine::RectTransform>("Screen");
        core::PanelLayout::MakeCanvas(*screen, 0);
    }

    static engine::SceneObject* Box(engine::SceneObject* parent, const std::string& name, engine::Vector2 position,
                                    engine::Vector2 size = {100, 100}) {
        return core::PanelLayout::Box(parent->GetTransform(), name, position, size);
    }

    TestElement* Element(engine::SceneObject* parent, engine::Vector2 position, engine::Vector2 size = {200, 100}) {
        return Box(parent, "Element", position, size)->AddComponent<TestElement>();
    }

    // Gives null when the template yields no object or its root lacks a T, so tests assert on the
    // result before using it.
    template <class T>
    T* Overlay() {
        T::RegisterTemplate();
        engine::SceneObject* root = e.GetTemplates().Instantiate(T::TemplateName);
        return root ? root->GetComponent<T>() : nullptr;
    }

    static engine::RectTransform* RectOf(const engine::Component* c) {
        // The cast gives null for a plain transform, so null covers both a missing component and
        // one without a rect.
        return c ? dynamic_cast<engine::RectTransform*>(c->GetTransform()) : nullptr;
    }
    static void Tap(engine::Button* button) {
        // The click handlers are called directly, without hit testing. The active check stands in
        // for visibility: a hidden button ignores the tap.
        if (button && button->GetSceneObject()->ActiveInHierarchy()) button->onClick();
    }
};

// Positions come out of float transform arithmetic, so each axis may differ by up to 0.001.
inline void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace tutorials::test
