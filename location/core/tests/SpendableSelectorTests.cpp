/*
 * Drives the spendable bar in a running engine and checks which icons scroll or stand in the fixed
 * row, which takes focus, where a drag comes to rest, and how prompts, ring and labels follow. The
 * bar tests build icons under the content row, collect them in a table and show it through the
 * fixture, then step the engine where layout or animation must run. The bar's callbacks write into
 * one shared event list, cleared just before the part being measured. Thirty steps make one
 * second.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/math/Rect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "location/core/DetectTouch.h"
#include "location/core/RadialControl.h"
#include "location/core/SpendableAbilityIconHold.h"
#include "location/core/SpendableAbilityIconSwipeUp.h"
#include "location/core/SpendableAbilityIconTap.h"
#include "location/core/TapPromptUI.h"
#include "location/core/UIScroll.h"
#include "location/core/UISpendableSelector.h"
#include "location/core/tests/SpendableIds.h"

namespace location {
namespace {

// The list is 1000 wide and its icons 160 wide, 100 apart: icon i stands at 500 + 260 i in the
// content row, so the content at x = -260 i puts icon i in the middle.
constexpr float ListWidth = 1000;

// GoogleTest makes a new fixture for each test, so engine, bar and event list start fresh. The
// constructor fixes the list's width because the expected positions are worked out from it.
class SpendableSelector : public ::testing::Test {
public:
    engine::Engine e{engine::test::QuietOptions()};
    engine::Transform* canvas = nullptr;
    UISpendableSelector* selector = nullptr;
    std::vector<std::string> events;

    SpendableSelector() {
        engine::SceneObject* c = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        core::PanelLayout::MakeCanvas(*c, 0);
        canvas = c->GetTransform();
        selector = UISpendableSelector::Create(canvas);
        ScrollRect()->GetSceneObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({ListWidth, 240});
        selector->OnFocus = [this](const std::string& id) { events.push_back("focus " + id); };
        selector->OnUnfocus = [this](const std::string& id) { events.push_back("unfocus " + id); };
        selector->OnClick = [this](const std::string& id) { events.push_back("click " + id); };
        selector->OnSpendablesSet = [this] { events.push_back("set"); };
    }

    engine::ScrollRect* ScrollRect() { return selector->_uiScroll->GetComponent<engine::ScrollRect>(); }
    engine::RectTransform* Content() { return selector->_contentTransform.Get(); }

    // Hangs the new icon under the content row, even a shield or lens; moving those to the fixed
    // row is left to the bar. The count given here is the full amount the ring later measures
    // against.
    template <class T = SpendableAbilityIconTap>
    T* Icon(const std::string& id, int count) {
        // Built on a plain object, as the chapters' icon templates are.
        engine::SceneObject* o = engine::SceneObject::Create("Icon");
        T* icon = UISpendableIcon::Build<T>(*o);
        o->GetTransform()->SetParent(Content(), false);
        icon->Init(id, count, "name", true);
        return icon;
    }

    // The HUD's order for one showing of the bar.
    void Show(const SpendableIconTable& table) {
        selector->Cleanup();
        selector->SetSpendableIcons(table);
        selector->Setup();
        selector->Show();
    }

    std::vector<std::string> FixedRowIds() {
        std::vector<std::string> ids;
        engine::Transform* row = selector->FixedContentTransform();
        for (int i = 0; i < row->ChildCount(); ++i)
            if (auto* icon = row->GetChild(i)->GetSceneObject()->GetComponent<UISpendableIcon>())
                ids.push_back(icon->GetId());
        return ids;
    }

    // Calls the drag handler directly, without pointer input, so the drag ends wherever the test
    // has just put the content. The thirty frames give the snap a second to come to rest.
    void EndDrag() {
        engine::PointerEventData data;
        selector->_uiScroll->OnEndDrag(data);
        e.Step(30);
    }
};

// Shield and lens go to the fixed row only when the table holds something else as well. With just
// the two, both scroll and the row stays empty; with five icons the two stand apart and 5 - 2 = 3
// scroll.
TEST_F(SpendableSelector, ShieldAndLensStandApartOnlyBesideOtherIcons) {
    struct Case {
        std::vector<std::string> ids;
        std::vector<std::string> fixed;
        int scrolling;
    };
    const std::vector<Case> cases = {
        {{ShieldId, LensId}, {}, 2},
        {{ShieldId, FireballId, LensId, IceballId, BowArrowId}, {ShieldId, LensId}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids.size());
        SpendableIconTable table;
        for (const auto& id : c.ids) table.Set(id, Icon(id, 3));
        // Cleared after the icons are built and before the bar is shown, so the first entry
        // belongs to this showing.
        events.clear();
        Show(table);
        e.Step(1);
        EXPECT_EQ(FixedRowIds(), c.fixed);
        EXPECT_EQ(selector->_uiScroll->GetSpendableIconCount(), c.scrolling);
        // The fixed icons stand side by side, not over each other.
        std::vector<std::pair<float, float>> spans;
        for (const auto& id : c.fixed) {
            std::array<engine::Vector3, 4> corners;
            table.Find(id)->Get()->GetSceneObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
            spans.emplace_back(corners[0].x, corners[2].x);
        }
        for (size_t i = 1; i < spans.size(); ++i)
            EXPECT_GE(spans[i].first, spans[i - 1].second - 0.01f) << c.fixed[i] << " overlaps " << c.fixed[i - 1];
        EXPECT_EQ(events.front(), "set");
        // Fixed icons count as focused without being scrolled to the middle, and a click on one
        // reports its id.
        for (const auto& id : c.fixed) {
            auto* icon = dynamic_cast<UISpendableIcon*>(table.Find(id)->Get());
            EXPECT_TRUE(icon->GetIsFocus());
            engine::PointerEventData data;
            icon->OnPointerClick(data);
            EXPECT_EQ(events.back(), "click " + id);
        }
    }
}

// The first showing puts the shield in the fixed row and the fireball in the list. The empty one
// raises nothing, not even "set", and no icon counts as scrolling, but the shield remains a child
// of the fixed row: an empty table does not clear it.
TEST_F(SpendableSelector, AnEmptyTableLaysNothingOutAndRaisesNothing) {
    SpendableIconTable table;
    table.Set(ShieldId, Icon(ShieldId, 1));
    table.Set(FireballId, Icon(FireballId, 1));
    Show(table);
    e.Step(1);
    events.clear();
    Show({});
    e.Step(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(selector->_uiScroll->GetSpendableIconCount(), 0);
    EXPECT_EQ(FixedRowIds(), std::vector<std::string>{ShieldId});
}

// Focus begins at an amount of exactly 0.9. An event is raised only when the state flips, so the
// second 0.9 leaves the count at two.
TEST_F(SpendableSelector, TheThresholdFocusesAndARepeatedAmountChangesNothing) {
    UISpendableIcon* icon = Icon(FireballId, 5);
    SpendableIconTable table;
    table.Set(FireballId, icon);
    Show(table);
    EXPECT_TRUE(icon->GetIsFocus());  // alone in the middle
    struct Step {
        float amount;
        bool focused;
        size_t events;
    };
    events.clear();
    for (Step s : {Step{0.899f, false, 1}, Step{0.9f, true, 2}, Step{0.9f, true, 2}, Step{0.5f, false, 3}}) {
        icon->SetFocusAmount(s.amount);
        EXPECT_EQ(icon->GetIsFocus(), s.focused) << s.amount;
        EXPECT_EQ(events.size(), s.events) << s.amount;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"unfocus " + std::string(FireballId),
                                                "focus " + std::string(FireballId),
                                                "unfocus " + std::string(FireballId)}));
}

// Three icons rest at content x 0, -260 and -520. From -130 the first two are both 130 away and
// the earlier wins; from -131 the second is nearer, 129 against 131. From -400 the third is 120
// away and the second 140; from -390 both are 130 away, so the second wins.
TEST_F(SpendableSelector, TheEndOfADragSnapsTheNearestIconAndTheEarlierOnATie) {
    SpendableIconTable table;
    for (const char* id : {FireballId, IceballId, BowArrowId}) table.Set(id, Icon(id, 1));
    Show(table);
    e.Step(1);
    ASSERT_FLOAT_EQ(Content()->Rect().width, ListWidth + 520);
    struct Case {
        float contentX;
        float snappedX;
    };
    for (Case c : {Case{-130, 0}, Case{-131, -260}, Case{-400, -520}, Case{-390, -260}}) {
        Content()->SetAnchoredPosition({c.contentX, 0});
        EndDrag();
        EXPECT_NEAR(Content()->AnchoredPosition().x, c.snappedX, 0.01f) << c.contentX;
    }
    // The last case came to rest at -260, the second icon's place, so reordering the cases would
    // change the id expected here.
    const UISpendableIcon* focused = dynamic_cast<UISpendableIcon*>(selector->GetFocusedSpendable());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->GetId(), IceballId);
}

// With one icon the content is exactly as wide as the list, so the scrollable distance is 1000 -
// 1000 = 0 and a position given as a fraction of it would divide by zero. The expected result is
// the start, 0.
TEST_F(SpendableSelector, AListAsWideAsItsContentSnapsToItsStart) {
    SpendableIconTable table;
    table.Set(FireballId, Icon(FireballId, 1));
    Show(table);
    e.Step(1);
    ASSERT_FLOAT_EQ(Content()->Rect().width, ListWidth);
    Content()->SetAnchoredPosition({-40, 0});
    EndDrag();
    EXPECT_EQ(ScrollRect()->HorizontalNormalizedPosition(), 0);
    EXPECT_EQ(Content()->AnchoredPosition().x, 0);
}

// The width is taken away before the bar is shown; the icon must then stay unfocused and at scale
// 0.
TEST_F(SpendableSelector, AListWithoutWidthFocusesNothing) {
    ScrollRect()->GetSceneObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({0, 240});
    UISpendableIcon* icon = Icon(FireballId, 1);
    SpendableIconTable table;
    table.Set(FireballId, icon);
    Show(table);
    e.Step(2);
    EXPECT_FALSE(icon->GetIsFocus());
    EXPECT_EQ(icon->GetTransform()->LocalScale().x, 0);
}

TEST_F(SpendableSelector, JumpToPlacesTheIconInTheMiddleOrWarns) {
    SpendableIconTable table;
    for (const char* id : {FireballId, IceballId, BowArrowId}) table.Set(id, Icon(id, 1));
    Show(table);
    e.Step(1);
    selector->JumpTo(BowArrowId);
    // Icon 2 belongs at -260 * 2 = -520. No frame has run since the jump, so the position must
    // change at once; the focus is checked only after two more frames.
    EXPECT_EQ(Content()->AnchoredPosition().x, -520);
    e.Step(2);
    EXPECT_EQ(dynamic_cast<UISpendableIcon*>(selector->GetFocusedSpendable())->GetId(), BowArrowId);
    e.Log().ClearRecent();
    selector->JumpTo("nothing");
    EXPECT_EQ(Content()->AnchoredPosition().x, -520);
    EXPECT_EQ(e.Log().Recent().back().second, "Could not find spendable with id: nothing");
}

TEST_F(SpendableSelector, ATapPromptShowsOnATapIconWithStockOrWhenTheCountIsIgnored) {
    auto* fire = Icon(FireballId, 0);
    auto* bow = Icon<SpendableAbilityIconHold>(BowArrowId, 4);
    SpendableIconTable table;
    table.Set(FireballId, fire);
    table.Set(BowArrowId, bow);
    Show(table);
    // A prompt being hidden stays enabled while it shrinks, so being enabled is not enough; the
    // speed must also be positive, which means it is growing.
    auto prompting = [](UISpendableIcon* icon) {
        auto* prompt = dynamic_cast<TapPromptUI*>(icon->PromptTap());
        return prompt->Enabled() && prompt->_speed > 0;
    };
    // The fireball has no stock and its count is not ignored, so nothing shows. The bow has four,
    // yet as a hold icon it gets no prompt even with the count ignored. Only the last call meets
    // both conditions.
    selector->ShowTapPromptOnSpendable(FireballId, false);
    EXPECT_FALSE(prompting(fire));
    selector->ShowTapPromptOnSpendable(BowArrowId, true);
    EXPECT_FALSE(prompting(bow));
    e.Log().ClearRecent();
    selector->ShowTapPromptOnSpendable("nothing", true);
    EXPECT_EQ(e.Log().Recent().back().second, "Could not find spendable with id: nothing");
    selector->ShowTapPromptOnSpendable(FireballId, true);
    EXPECT_TRUE(prompting(fire));
}

TEST_F(SpendableSelector, TheRingShowsTheRemainingFraction) {
    struct Case {
        int start;
        int now;
        float fill;
    };
    // The fill is the present count over the count the icon was made with, so 998 of 999 gives
    // about 0.999. A start of 0 must give an empty ring, not zero divided by zero.
    for (Case c : {Case{999, 999, 1}, Case{999, 998, 998.0f / 999.0f}, Case{0, 0, 0}}) {
        auto* icon = Icon(FireballId, c.start);
        SpendableIconTable table;
        table.Set(FireballId, icon);
        Show(table);
        icon->SetCount(c.now);
        EXPECT_FLOAT_EQ(selector->_radialControl->GetComponent<engine::Image>()->FillAmount(), c.fill)
            << c.start << " " << c.now;
    }
}

TEST_F(SpendableSelector, AHiddenTapPromptReversesFromItsSizeAndStopsAtNothing) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>("Prompt");
    auto* prompt = o->AddComponent<TapPromptUI>();
    e.Step(1);
    EXPECT_FALSE(prompt->Enabled());
    prompt->ShowTapPrompt();
    e.Step(5);  // 1/6 s: half grown
    const float grown = o->GetTransform()->LocalScale().x;
    EXPECT_GT(grown, 0.5f);
    prompt->HideTapPrompt();
    // After one frame the prompt is smaller but still enabled: hiding runs back from the present
    // size instead of jumping. It disables itself on reaching scale 0, while a fully grown prompt
    // stays enabled.
    e.Step(1);
    EXPECT_LT(o->GetTransform()->LocalScale().x, grown);
    EXPECT_TRUE(prompt->Enabled());
    e.Step(10);
    EXPECT_EQ(o->GetTransform()->LocalScale().x, 0);
    EXPECT_FALSE(prompt->Enabled());
    prompt->ShowTapPrompt();
    e.Step(15);
    EXPECT_FLOAT_EQ(o->GetTransform()->LocalScale().x, 1);
    EXPECT_TRUE(prompt->Enabled());
}

// The bar's strip clips what lies beyond it: a focused icon's name and count stay inside, each on
// its plate, shown and hidden with it.
TEST_F(SpendableSelector, AFocusedIconsNameAndCountLieInsideTheStripEachOnItsPlate) {
    UISpendableIcon* icon = Icon(FireballId, 120);
    SpendableIconTable table;
    table.Set(FireballId, icon);
    Show(table);
    e.Step(30);
    ASSERT_TRUE(icon->GetIsFocus());
    auto bounds = [](engine::Component* c) {
        std::array<engine::Vector3, 4> corners;
        c->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    };
    auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        return inner.XMin() >= outer.XMin() - 1e-3f && inner.XMax() <= outer.XMax() + 1e-3f &&
               inner.YMin() >= outer.YMin() - 1e-3f && inner.YMax() <= outer.YMax() + 1e-3f;
    };
    const engine::Rect strip = bounds(ScrollRect());
    const std::pair<engine::Text*, engine::Image*> labels[] = {{icon->_textName.Get(), icon->_imageNameBack.Get()},
                                                               {icon->_textCount.Get(), icon->_imageCountBack.Get()}};
    for (const auto& [label, plate] : labels) {
        // Ends the test if the plate is absent, because bounds dereferences it.
        ASSERT_NE(plate, nullptr);
        EXPECT_TRUE(inside(bounds(label), strip)) << label->GetText();
        EXPECT_TRUE(inside(bounds(label), bounds(plate))) << label->GetText();
        EXPECT_FLOAT_EQ(label->GetColor().a, 1);
        EXPECT_FLOAT_EQ(plate->GetColor().a, 1);
    }
    // Below the 0.9 threshold the icon loses focus, and both plates must fade out within a second.
    icon->SetFocusAmount(0.5f);
    e.Step(30);
    for (const auto& [label, plate] : labels) EXPECT_FLOAT_EQ(plate->GetColor().a, 0) << label->GetText();
}

}  // namespace
}  // namespace location
