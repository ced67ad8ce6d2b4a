/*
 * Runs the UI shortcuts on real components and checks the values they leave behind. Each test
 * builds its objects with a RectTransform, starts the tweens together, steps frames of 1/30 s and
 * reads the components back. Snapping is also checked in the middle of its move.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

TEST(UiTweens, PanelShortcutsReachTheirEnds) {
    Engine e(test::QuietOptions());
    SceneObject* panel = SceneObject::CreateWith<RectTransform>("panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    // The cast is valid because CreateWith gave the object a RectTransform as its transform.
    auto* rect = static_cast<RectTransform*>(panel->GetTransform());
    rect->SetAnchoredPosition({0, -300});
    SceneObject* icon = SceneObject::CreateWith<RectTransform>("icon");
    auto* image = icon->AddComponent<Image>();
    SceneObject* label = SceneObject::CreateWith<RectTransform>("label");
    auto* text = label->AddComponent<Text>();

    UiTweens::Fade(*group, 0, 0.3f);
    // The last argument turns on snapping. OutBack overshoots: at frame 4 it is at about 1.06,
    // which puts y near 19 before it returns to 0.
    UiTweens::AnchoredMoveY(*rect, 0.4f, 0.3f, true)->SetEase(Ease::OutBack);
    UiTweens::Fade(*image, 0.25f, 0.3f);
    UiTweens::FillAmount(*image, 0.5f, 0.3f);
    UiTweens::ColorTo(*text, Color::Red(), 0.3f);
    EXPECT_TRUE(TweenManager::IsTweening(group));
    e.Step(4);
    float y = rect->AnchoredPosition().y;
    // Casting to int drops a fraction, so the two sides agree only for a whole number.
    EXPECT_EQ(y, static_cast<float>(static_cast<int>(y)));  // snapped to whole units
    e.Step(5);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_EQ(rect->AnchoredPosition().y, 0);  // 0.4 snaps to 0
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);
    // Fading an image changes its alpha only; red keeps its value.
    EXPECT_FLOAT_EQ(image->GetColor().r, 1);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    EXPECT_TRUE(text->GetColor() == Color::Red());
    EXPECT_EQ(TweenManager::TotalActiveTweens(), 0);
}

TEST(UiTweens, ScrollPositionTween) {
    Engine e(test::QuietOptions());
    SceneObject* view = SceneObject::CreateWith<RectTransform>("view");
    auto* viewRect = static_cast<RectTransform*>(view->GetTransform());
    viewRect->SetSizeDelta({100, 100});
    SceneObject* content = SceneObject::CreateWith<RectTransform>("content");
    auto* contentRect = static_cast<RectTransform*>(content->GetTransform());
    contentRect->SetParent(viewRect, false);
    // 400 units of content in a view 100 wide leave 300 to scroll. Without such a surplus a
    // normalized position would have no range to move through.
    contentRect->SetSizeDelta({400, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(contentRect);
    scroll->SetVertical(false);
    scroll->SetHorizontalNormalizedPosition(0);
    e.Step();
    UiTweens::HorizontalNormalizedPosition(*scroll, 1, 0.5f)->SetEase(Ease::Linear);
    e.Step(15);
    // 15 frames are the full 0.5 s, so the content has reached its far end.
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-4f);
    EXPECT_TRUE(test::LoggedErrors(e).empty());
}
