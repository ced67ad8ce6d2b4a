/*
 * Plays the experience panel's sequence frame by frame and checks what it shows and when.
 * ShowXPGained puts the bar at the XP held before the gain, waits, fills it and, on a level-up,
 * fills again for the new level and opens a popup that holds the sequence until it is closed; then
 * the done callback runs. Trace steps the engine and samples the panel after every frame, and its
 * helpers reduce the samples to the values and times the tests compare. Texts are installed before
 * the panel is built, and the chapter is set before Setup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/PayloadExperienceInfo.h"
#include "core/ui/controls/CanvasFader.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"
#include "meta/ui/ExperienceUI.h"
#include "session/data/DataCollectible.h"

namespace {

using meta::ExperienceUI;

engine::EngineOptions ExperienceOptions() {
    engine::EngineOptions o = engine::test::QuietOptions();
    // Twenty frames a second; the timing checks below allow for about one frame of error.
    o.frameSeconds = 0.05;
    return o;
}

// Fixes the two texts whose wording the tests compare. Other keys return their placeholder, so
// they need no entry here.
void ExperienceTexts() {
    auto lookup = [](const std::string& key, const std::string& placeholder) -> std::string {
        if (key == "NIRA_CHAPTER_LEVEL_UP") return "{0} reached level {1}!";
        if (key == "NIRA_POPUP_DISMISS") return "continue";
        return placeholder;
    };
    host::LocTranslations::SetSources(lookup, lookup);
}

// Without a chapter the level-up line has an empty name and no sprite is created, which the "no
// size" case relies on.
ExperienceUI* NewExperiencePanel(bool withChapter = true) {
    auto* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
    ExperienceUI* panel = ExperienceUI::Create(canvas->GetTransform());
    if (withChapter) {
        auto chapter = std::make_shared<session::DataCollectible>();
        chapter->FallbackName = "Kingdom";
        chapter->Texture = engine::Texture2D::Create(8, 4);
        panel->SetContext(chapter);
    }
    panel->Setup();
    return panel;
}

// The current XP already includes the gain, so the bar starts at current - gained: 80 and 30 start
// it at 50. A current above next means a level-up, with newNext as the size of the new level.
// Levels count from 0 here and are displayed one higher.
backend::PayloadExperienceInfo Gain(int level, int current, int next, int gained, int newNext = 0) {
    backend::PayloadExperienceInfo x;
    x.level = level;
    x.currentXP = current;
    x.nextLevelXP = next;
    x.gained = gained;
    x.newNextLevelXP = newNext;
    return x;
}

// The panel's XP, level and dismiss text each frame, with the game time.
struct Trace {
    struct Frame {
        double time;
        int level, xp, next;
        std::string dismiss;
    };
    std::vector<Frame> frames;
    int done = 0;
    double doneAt = -1;

    // Stops when the sequence ends or the game time runs out. A level-up keeps running until its
    // popup is closed, so there the time limit is what ends the loop. The frame on which the
    // sequence ends is still recorded.
    void Run(engine::Engine& e, ExperienceUI& panel, double seconds) {
        double end = e.GameTime() + seconds;
        while (e.GameTime() < end && panel.IsSequenceRunning()) {
            e.Step();
            frames.push_back({e.GameTime(), panel.Level(), panel.CurXP(), panel.NextLevelXP(),
                              panel.text_buttonDismissLevelUp->GetText()});
        }
    }
    // Game time of the first and of the last frame at which the XP changed within a level.
    std::pair<double, double> FillSpan(int level) const {
        double first = -1, last = -1;
        for (size_t i = 1; i < frames.size(); ++i) {
            // Skips frames without a change and the step from one level to the next, where the XP
            // drops back and would look like part of a fill.
            if (frames[i].level != level || frames[i - 1].level != level || frames[i].xp == frames[i - 1].xp) continue;
            // Takes the time of the frame before the first change, so the span covers that change
            // too; both ends stay -1 if the XP never moved.
            if (first < 0) first = frames[i - 1].time;
            last = frames[i].time;
        }
        return {first, last};
    }
    // Merges runs of equal values, so 50, 50, 51, 51 becomes 50, 51. The front and back are the
    // values the level started and ended on.
    std::vector<int> XpAt(int level) const {
        std::vector<int> out;
        for (const Frame& f : frames)
            if (f.level == level && (out.empty() || out.back() != f.xp)) out.push_back(f.xp);
        return out;
    }
    std::vector<std::string> DismissTexts() const {
        std::vector<std::string> out;
        for (const Frame& f : frames)
            if (out.empty() || out.back() != f.dismiss) out.push_back(f.dismiss);
        return out;
    }
};

TEST(ExperienceUI, AGainWithinTheLevelFillsFrom50To80InAtLeastTheShortestFill) {
    engine::Engine e(ExperienceOptions());
    ExperienceTexts();
    ExperienceUI* panel = NewExperiencePanel();
    Trace trace;
    panel->ShowXPGained(Gain(0, 80, 100, 30), [&] {
        ++trace.done;
        trace.doneAt = e.GameTime();
    });
    // Checked before any frame is stepped: the starting value, 80 - 30, is set by the call itself.
    EXPECT_EQ(panel->CurXP(), 50);
    EXPECT_EQ(panel->text_XP->GetText(), "xp 50 / <size=25>100</size>");
    trace.Run(e, *panel, 10);
    EXPECT_EQ(trace.done, 1);
    EXPECT_FALSE(panel->IsSequenceRunning());
    std::vector<int> xp = trace.XpAt(0);
    EXPECT_EQ(xp.front(), 50);
    EXPECT_EQ(xp.back(), 80);
    EXPECT_TRUE(std::is_sorted(xp.begin(), xp.end()));
    // A second's wait, then 30 of 100 at a quarter bar a second (1.2 s), then a quarter second.
    // The eased value stays on 50 and 80 for a frame at either end.
    auto [first, last] = trace.FillSpan(0);
    EXPECT_GT(first, 1.0);
    EXPECT_GT(last, 2.0);
    EXPECT_LE(last, 2.2 + 1e-6);
    // The three parts add up to 1 + 1.2 + 0.25 = 2.45 s; the tolerance is just over one frame.
    EXPECT_NEAR(trace.doneAt, 2.45, 0.06);
    EXPECT_EQ(panel->text_Level->GetText(), "1");
    // The full bar is 600 wide, so 80 of 100 gives 480.
    EXPECT_FLOAT_EQ(panel->rectTrans_XPFill->Rect().width, 600 * 0.8f);
    EXPECT_EQ(panel->text_XP->GetText(), "xp 80 / <size=25>100</size>");
}

TEST(ExperienceUI, ALevelUpFillsTwiceLightsTheNewStarAndWaitsForTheDismissal) {
    engine::Engine e(ExperienceOptions());
    ExperienceTexts();
    ExperienceUI* panel = NewExperiencePanel();
    Trace trace;
    // Starts at 120 - 50 = 70, fills to 100, and carries the remaining 20 into the next level,
    // whose size is 200.
    panel->ShowXPGained(Gain(0, 120, 100, 50, 200), [&] { ++trace.done; });
    trace.Run(e, *panel, 30);
    std::vector<int> first = trace.XpAt(0);
    EXPECT_EQ(first.front(), 70);
    EXPECT_EQ(first.back(), 100);
    std::vector<int> second = trace.XpAt(1);
    EXPECT_EQ(second.front(), 0);
    EXPECT_EQ(second.back(), 20);
    EXPECT_EQ(panel->NextLevelXP(), 200);
    EXPECT_EQ(panel->text_Level->GetText(), "2");
    EXPECT_EQ(panel->text_LevelUpXPGained->GetText(), "Kingdom reached level 2!");
    ASSERT_NE(panel->CreatedSprite(), nullptr);
    EXPECT_EQ(panel->image_LevelUpChapter->GetSprite(), panel->CreatedSprite());
    // The first star was lit before, the second lit by its flash; the rest stay unlit.
    EXPECT_EQ(panel->image_LevelUpStars[0]->GetColor(), panel->color_StarLit);
    EXPECT_EQ(panel->image_LevelUpStars[1]->GetColor(), panel->color_StarLit);
    for (int i = 2; i < 7; ++i) EXPECT_EQ(panel->image_LevelUpStars[i]->GetColor(), panel->color_StarUnlit);
    EXPECT_EQ(panel->image_LevelUpStars[1]->GetTransform()->ChildCount(), 0);  // the glow is gone

    // The countdown, then nothing until the popup is closed.
    std::vector<std::string> texts = trace.DismissTexts();
    ASSERT_GE(texts.size(), 4u);
    // Compares the last four texts alone, because whatever the button showed before the countdown
    // is recorded as well.
    EXPECT_EQ(std::vector<std::string>(texts.end() - 4, texts.end()),
              (std::vector<std::string>{"3...", "2...", "1...", "continue"}));
    EXPECT_TRUE(panel->PopupIsOpen());
    EXPECT_TRUE(panel->IsSequenceRunning());
    EXPECT_EQ(trace.done, 0);
    // The popup accepts input by the time the countdown has given way to the dismiss text.
    EXPECT_TRUE(panel->fader->GetSceneObject()->GetComponent<engine::CanvasGroup>()->Interactable());
    panel->ClosePopup();
    // Ten frames, half a second, let the sequence notice the closed popup, fade it out and call
    // back.
    e.Step(10);
    EXPECT_EQ(trace.done, 1);
    EXPECT_FALSE(panel->IsSequenceRunning());
    EXPECT_EQ(panel->popupFader_LevelUp->Alpha(), 0);
}

TEST(ExperienceUI, EdgeCases) {
    struct Row {
        const char* name;
        backend::PayloadExperienceInfo gain;
        bool chapter;
        // The first and last entries are what gets compared; values in between depend on the
        // frames.
        std::vector<int> xpLevelAfter;  // XP values seen at the final level
        int warnings;
    };
    // The final XP is current - next, capped at the new level's size: 500 - 100 = 400 is cut to
    // 300, 110 - 100 leaves 10, and 30 - 0 leaves 30.
    const Row rows[] = {
        // An over-cap beyond the next level's total fills only to that total.
        {"over-cap", Gain(1, 500, 100, 450, 300), true, {0, 300}, 0},
        // No star image for the eighth level: all lit, a warning, the popup still follows.
        {"level 8", Gain(7, 110, 100, 20, 100), true, {0, 10}, 1},
        // No level size: an empty bar, filled in the shortest time.
        {"no size", Gain(2, 30, 0, 10, 50), false, {0, 30}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The warnings are counted per engine, so a new one for each row keeps an earlier row's
        // warnings out of the count.
        engine::Engine e(ExperienceOptions());
        ExperienceTexts();
        ExperienceUI* panel = NewExperiencePanel(row.chapter);
        Trace trace;
        panel->ShowXPGained(row.gain, [&] { ++trace.done; });
        trace.Run(e, *panel, 30);
        std::vector<int> xp = trace.XpAt(row.gain.level + 1);
        ASSERT_FALSE(xp.empty());
        EXPECT_EQ(xp.front(), row.xpLevelAfter.front());
        EXPECT_EQ(xp.back(), row.xpLevelAfter.back());
        EXPECT_EQ(static_cast<int>(engine::test::LoggedWarnings(e).size()), row.warnings);
        EXPECT_TRUE(panel->PopupIsOpen());
        panel->ClosePopup();
        e.Step(10);
        EXPECT_EQ(trace.done, 1);
        if (!row.chapter) {
            // Gained at level 2, so the panel moves to level 3 and displays 4; the leading space
            // is what remains of the missing chapter name.
            EXPECT_EQ(panel->text_LevelUpXPGained->GetText(), " reached level 4!");
            EXPECT_EQ(panel->CreatedSprite(), nullptr);
        }
        if (row.gain.level >= 7) {
            for (auto& star : panel->image_LevelUpStars) EXPECT_EQ(star->GetColor(), panel->color_StarLit);
        }
    }
    // The "no size" bar stayed empty.
    {
        engine::Engine e(ExperienceOptions());
        ExperienceUI* panel = NewExperiencePanel();
        // A level size of zero must give an empty bar rather than a division by zero.
        panel->Initialize(0, 30, 0);
        EXPECT_EQ(panel->rectTrans_XPFill->Rect().width, 0);
    }
}

TEST(ExperienceUI, NoGainCallsDoneAtOnceAndCleanupStopsWithoutIt) {
    engine::Engine e(ExperienceOptions());
    ExperienceUI* panel = NewExperiencePanel();
    int done = 0;
    // With nothing gained the callback runs inside the call, before any frame, and no sequence is
    // started.
    panel->ShowXPGained(Gain(0, 50, 100, 0), [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(panel->IsSequenceRunning());

    panel->ShowXPGained(Gain(0, 120, 100, 50, 200), [&] { ++done; });
    // Past the one-second wait and the first fill, so Cleanup interrupts a level-up that is under
    // way.
    e.StepSeconds(5);
    ASSERT_TRUE(panel->IsSequenceRunning());
    panel->Cleanup();
    EXPECT_FALSE(panel->IsSequenceRunning());
    EXPECT_EQ(panel->CreatedSprite(), nullptr);
    e.StepSeconds(30);
    // Still 1 from the first call: Cleanup drops the pending callback instead of running it, and
    // nothing resumes in the 30 s after.
    EXPECT_EQ(done, 1);
}

}  // namespace
