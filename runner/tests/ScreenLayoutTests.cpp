// The runner's screens as the scene builds them, on the phone's screen: every text and picture
// shown lies on the canvas, the texts shown together never cover one another and each fits its
// box, and the distance reads as one label.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "runner/summary/PanelPointsAndCoins.h"
#include "engine/ui/Text.h"
#include "runner/hud/ComboStatus.h"
#include "runner/hud/DashvaleUIController.h"
#include "runner/hud/LevelsGroupCompletedUI.h"
#include "runner/scene/DashvaleScene.h"
#include "runner/summary/CollectibleCollectionFlowUIDashvale.h"
#include "runner/summary/GameSummaryUIDashvale.h"

namespace runner {
namespace {

// Builds the runner's screens in a quiet test engine, fills them with sample values and measures
// the resulting rectangles in world space. WorldBox turns a rect into a Box, so that bounds and
// overlap become plain comparisons of edges. ExpectLaidOut does the shared work for the fixture's
// tests: it advances the engine, forces the canvas layout, checks the graphics under a root and
// returns the readable texts, whose wording the tests then count with CountContaining. The last
// test stands outside the fixture: it loads the whole scene in an engine of its own and compares
// panel rectangles with the canvas.
struct Box {
    float left, bottom, right, top;
    // Slack loosens this check: each edge may stick out by up to that much. With slack 0.5 and an
    // outer left of 0, a left of -0.4 passes and -0.6 fails.
    bool Inside(const Box& outer, float slack) const {
        return left >= outer.left - slack && right <= outer.right + slack && bottom >= outer.bottom - slack &&
               top <= outer.top + slack;
    }
    // Slack here forgives shallow overlap, so boxes must intrude by more than it on both axes.
    // With slack 1, a right edge at 100 and a neighbour starting at 99.5 do not overlap, since
    // 99.5 is not below 99. The comparisons are strict, so boxes that merely touch are clear even
    // at slack 0.
    bool Overlaps(const Box& other, float slack) const {
        return left < other.right - slack && other.left < right - slack && bottom < other.top - slack &&
               other.bottom < top - slack;
    }
};

// Two opposite corners, 0 as left and bottom and 2 as right and top, describe the whole box only
// while the rect is not rotated.
Box WorldBox(const engine::RectTransform& rect) {
    std::array<engine::Vector3, 4> c;
    rect.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Climbs from the object to its root, putting each parent's name in front, so a failure message
// tells apart objects that share a name.
std::string PathOf(const engine::SceneObject* o) {
    std::string path = o->Name();
    for (const engine::Transform* t = o->GetTransform()->Parent(); t; t = t->Parent())
        path = t->GetSceneObject()->Name() + "/" + path;
    return path;
}

struct ScreenLayout : ::testing::Test {
    engine::Engine engine{engine::test::QuietOptions()};
    engine::SceneObject* canvas = nullptr;

    // The engine member is initialised before this body runs, so templates and scene objects are
    // created with an engine already in place.
    ScreenLayout() {
        DashvaleScene::RegisterTemplates();
        canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        core::PanelLayout::MakeCanvas(*canvas, 0);
    }

    // Every graphic shown under `root` lies on the canvas; the texts shown (with something to
    // read) fit their boxes and stay clear of one another, `seconds` on (tweens settled). Returns
    // the texts shown.
    std::vector<engine::Text*> ExpectLaidOut(engine::SceneObject* root, double seconds = 0) {
        // One frame passes even when `seconds` is 0. The canvases are updated last, so the rects
        // measured below reflect whatever the frames changed.
        engine.Step(1);
        if (seconds > 0) engine.StepSeconds(seconds);
        engine::Canvas::ForceUpdateCanvases();
        const Box screen = WorldBox(*core::PanelLayout::RectOf(canvas));
        // One 750th of the canvas's width in world units, so the tolerance scales with the canvas:
        // a width of 375 gives 0.5.
        const float pixel = (screen.right - screen.left) / 750;
        std::vector<engine::Text*> shown;
        for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>()) {
            auto* rect = core::PanelLayout::RectOf(g->GetSceneObject());
            // Hidden, disabled and zero-width graphics are skipped, so a root left inactive would
            // return no texts and check nothing. Callers must activate the screen first.
            if (!rect || !g->IsActiveAndEnabled() || rect->Rect().width <= 0) continue;
            // The full-screen backdrops and flashes are the canvas itself.
            EXPECT_TRUE(WorldBox(*rect).Inside(screen, pixel)) << PathOf(g->GetSceneObject()) << " leaves the screen";
            auto* text = dynamic_cast<engine::Text*>(g);
            if (!text || text->VisibleText().empty()) continue;
            // The height needed is the number of lines, wrapped to the box's width at the best-fit
            // size, times the line height. Three lines of 20 need 60, which a box 59.5 high still
            // passes through the 0.5 allowance.
            const int size = text->FontSizeUsedForBestFit();
            const float height =
                static_cast<float>(text->Lines(rect->Rect().width, size).size()) * text->LineHeight(size);
            EXPECT_LE(height, rect->Rect().height + 0.5f)
                << PathOf(g->GetSceneObject()) << " \"" << text->GetText() << "\" does not fit its box";
            shown.push_back(text);
        }
        // Compares each pair once. Whole rects are tested, not the glyphs, so two boxes that
        // overlap fail even where their letters would not touch.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(WorldBox(*core::PanelLayout::RectOf(shown[i]->GetSceneObject()))
                                 .Overlaps(WorldBox(*core::PanelLayout::RectOf(shown[j]->GetSceneObject())), pixel))
                    << "\"" << shown[i]->GetText() << "\" and \"" << shown[j]->GetText() << "\" cover each other";
        return shown;
    }

    // Counts texts, not occurrences: a label holding the part twice counts once. The match is
    // case-sensitive.
    static int CountContaining(const std::vector<engine::Text*>& texts, const std::string& part) {
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const engine::Text* t) {
            return t->GetText().find(part) != std::string::npos;
        }));
    }
};

TEST_F(ScreenLayout, TheHudBeforeTheStartWhileRunningAndWithItsBannersLiesOnTheScreen) {
    DashvaleUIController* hud = DashvaleScene::BuildDisplay(canvas->GetTransform());
    // The display waits, hidden, for a run.
    EXPECT_FALSE(hud->GetSceneObject()->ActiveSelf());

    SCOPED_TRACE("before the start, for a guest");
    hud->ResetValues(3, 12, true);
    hud->UpdatePoints(123456);
    hud->UpdateObjectiveProgress(0);
    std::vector<engine::Text*> shown = ExpectLaidOut(hud->GetSceneObject());
    EXPECT_EQ(CountContaining(shown, "Start"), 1);
    EXPECT_EQ(CountContaining(shown, "Log in"), 1);
    EXPECT_EQ(CountContaining(shown, "meters"), 1);
    EXPECT_EQ(CountContaining(shown, "Level 12"), 1);
    EXPECT_EQ(CountContaining(shown, "123456"), 1);
    // The objective's progress shows as a track whose fill grows with it.
    engine::Slider* objective = hud->_objectiveSlider.Get();
    // An ASSERT ends the test here, because the lines below dereference the slider.
    ASSERT_NE(objective, nullptr);
    EXPECT_TRUE(objective->GetSceneObject()->ActiveInHierarchy());
    EXPECT_NE(objective->GetSceneObject()->GetComponent<engine::Image>(), nullptr);
    ASSERT_NE(objective->FillRect(), nullptr);
    EXPECT_NE(objective->FillRect()->GetSceneObject()->GetComponent<engine::Image>(), nullptr);
    hud->UpdateObjectiveProgress(0.5f);
    engine::Canvas::ForceUpdateCanvases();
    const Box track = WorldBox(*core::PanelLayout::RectOf(objective->GetSceneObject()));
    const Box fill = WorldBox(*objective->FillRect());
    // At progress 0.5 the fill must span half the track, give or take 1: a track 400 wide needs a
    // fill of 199 to 201.
    EXPECT_NEAR(fill.right - fill.left, (track.right - track.left) / 2, 1);

    // Earlier traces stay in scope until the test ends, so a failure from here on lists them too;
    // the latest one names the stage.
    SCOPED_TRACE("the countdown");
    hud->ResetValues(3, 1, false);
    hud->StartCountdown(5);
    shown = ExpectLaidOut(hud->GetSceneObject());
    EXPECT_EQ(CountContaining(shown, "Ready?"), 1);

    SCOPED_TRACE("running, with the banners and the combo");
    // No run is started here, so the running look is put together by hand: the countdown is
    // stopped and the start button hidden before the texts are counted.
    hud->StopCountdown();
    hud->_startButton.Get()->GetSceneObject()->SetActive(false);
    hud->PlayLevelUpAnimation();
    hud->PlayHighScoreAnimation();
    hud->ShowComboCount(2, 3);
    // The banners grow in from 1.8 times their size and settle within 0.7 s.
    shown = ExpectLaidOut(hud->GetSceneObject(), 0.8);
    EXPECT_EQ(CountContaining(shown, "Level up!"), 1);
    EXPECT_EQ(CountContaining(shown, "High score!"), 1);
    EXPECT_EQ(CountContaining(shown, "2/3"), 1);
    EXPECT_EQ(CountContaining(shown, "meters"), 1);
    // The exact total also catches a stray text that the wording checks above would miss.
    EXPECT_EQ(shown.size(), 8u);  // points, lives, level, metres, two banners, the combo's two lines
}

TEST_F(ScreenLayout, TheSummaryOfALongRunAndOfAGuestsPreviewLiesOnTheScreen) {
    auto* flow = CollectibleCollectionFlowUIDashvale::Create(canvas->GetTransform());
    flow->Setup();
    GameSummaryUIDashvale* summary = flow->_gameSummaryUI.Get();
    ASSERT_NE(summary, nullptr);
    summary->GetSceneObject()->SetActive(true);
    GameSummaryUIDashvale::GameSummaryParameters run;
    // 35 points at 100 a coin make no whole coin, so the text about more points is expected.
    run.PointsCollected = 35;
    run.PointsRequiredForOneCoin = 100;
    run.LevelReached = 12;
    run.MetersRun = 123456;
    run.WasHighScore = true;

    SCOPED_TRACE("a run that ended with its last life, no coin yet");
    summary->Init(run, false);
    std::vector<engine::Text*> shown = ExpectLaidOut(summary->GetSceneObject());
    EXPECT_EQ(CountContaining(shown, "Well Done!"), 1);
    EXPECT_EQ(CountContaining(shown, "You reached level 12!"), 1);
    EXPECT_EQ(CountContaining(shown, "123456 meters run"), 1);
    EXPECT_EQ(CountContaining(shown, "meters"), 1);
    EXPECT_EQ(CountContaining(shown, "more points"), 1);
    // The player's picture stands clear of the points earned under it.
    EXPECT_FALSE(WorldBox(*core::PanelLayout::RectOf(summary->_playerIcon.Get()->GetSceneObject()))
                     .Overlaps(WorldBox(*core::PanelLayout::RectOf(
                                   summary->_panelPointsAndCoins.Get()->_textPointsEarnedAmount.Get()->GetSceneObject())),
                               0));

    SCOPED_TRACE("left with the back button, with coins earned");
    // 98765 points at 100 a coin give 987 coins, the remaining 65 being dropped. The other fields
    // keep their values from the first run, so the title has to change to "Game Over" although
    // WasHighScore is still true.
    run.PointsCollected = 98765;
    run.DidQuitWithBackButton = true;
    summary->Init(run, false);
    shown = ExpectLaidOut(summary->GetSceneObject());
    EXPECT_EQ(CountContaining(shown, "Game Over"), 1);
    EXPECT_EQ(CountContaining(shown, "987 Zarvo coins"), 1);

    SCOPED_TRACE("a guest's preview");
    // The same summary object is filled a third time, so this also covers what the earlier Init
    // calls left behind.
    summary->Init(run, true);
    shown = ExpectLaidOut(summary->GetSceneObject());
    EXPECT_EQ(CountContaining(shown, "meters"), 1);
}

TEST_F(ScreenLayout, TheLevelsGroupScreenLiesOnTheScreen) {
    engine::SceneObject* created =
        engine.GetTemplates().Instantiate(DashvaleScene::LevelsGroupTemplate, canvas->GetTransform());
    ASSERT_NE(created, nullptr);
    auto* screen = created->GetComponent<LevelsGroupCompletedUI>();
    ASSERT_NE(screen, nullptr);
    // Activated before the layout check, which passes over inactive graphics.
    created->SetActive(true);
    screen->SetData({13, 123456, 35, 100});
    std::vector<engine::Text*> shown = ExpectLaidOut(created);
    EXPECT_EQ(CountContaining(shown, "meters"), 1);
}

}  // namespace
}  // namespace runner

namespace runner {
namespace {

// The scene's UI root and the panels made under it cover the canvas, so the summary's and the
// other panels' backdrops hide the display and the pages beneath them.
TEST(DashvaleSceneLayout, TheSceneUIAndItsPanelsCoverTheCanvas) {
    engine::Engine engine{engine::test::QuietOptions()};
    DashvaleScene::Register();
    engine.Scenes().LoadScene("Dashvale");
    engine.Step(1);
    engine::Canvas::ForceUpdateCanvases();
    engine::SceneObject* canvas = engine::SceneObject::Find("DashvaleSceneController/DashvaleCanvas");
    ASSERT_NE(canvas, nullptr);
    const Box screen = WorldBox(*core::PanelLayout::RectOf(canvas));
    engine::SceneObject* ui = engine::SceneObject::Find("DashvaleSceneController/DashvaleCanvas/DashvaleSceneUI");
    ASSERT_NE(ui, nullptr);
    // The UI root goes through the same check as the panels found under it.
    std::vector<engine::SceneObject*> panels{ui};
    for (const char* name : {"BlackOut", "Splash", "CollectibleCollectionFlowUIDashvale",
                             "CollectibleCollectionFlowUIDashvale/GameSummaryUIDashvale", "HomepageUI"}) {
        engine::Transform* found = ui->GetTransform()->Find(name);
        ASSERT_NE(found, nullptr) << name;
        panels.push_back(found->GetSceneObject());
    }
    for (engine::SceneObject* panel : panels) {
        const Box box = WorldBox(*core::PanelLayout::RectOf(panel));
        // Containment both ways means equal edges within 0.5. A panel 10 short at one side fails
        // the first half, and one sticking out by 10 fails the second.
        EXPECT_TRUE(screen.Inside(box, 0.5f) && box.Inside(screen, 0.5f)) << PathOf(panel) << " does not cover the canvas";
    }
}

}  // namespace
}  // namespace runner
