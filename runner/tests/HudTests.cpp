/*
 * Steps a live engine by hand and checks what the run's on-screen widgets show: the start
 * countdown, the lives, level, points and metres, the combo panel, the levels-group screen and the
 * multiplier label. The tests build small object trees in code, set the widgets' fields directly
 * and step the engine once before using them. After that they call a widget, let game time pass
 * and read back texts, sprites and active flags. Widgets with timers are also called again while a
 * timer is pending, to see that the newer call wins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel3D.h"
#include "runner/hud/ComboStatus.h"
#include "runner/hud/CountdownUI.h"
#include "runner/hud/DashvaleUIController.h"
#include "runner/hud/LevelsGroupCompletedUI.h"
#include "runner/hud/MultiplierText.h"

namespace runner {
namespace {

// Parents the new object before adding the component, so T is set up under its final parent. The
// returned pointer is borrowed; no caller here deletes it.
template <class T>
T* UiChild(engine::Transform* parent, const std::string& name) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    o->GetTransform()->SetParent(parent, false);
    return o->AddComponent<T>();
}

struct CountdownFixture : ::testing::Test {
    engine::Engine engine;
    CountdownUI* countdown = nullptr;
    engine::Text* text = nullptr;
    // Game time and text at each change. Record merges equal neighbours, so a text held for many
    // frames appears once.
    std::vector<std::pair<double, std::string>> seen;
    int finished = 0;
    // Holds -1 until the callback has run.
    double finishedAt = -1;

    CountdownFixture() {
        engine::SceneObject* root = engine::SceneObject::CreateWith<engine::RectTransform>("Countdown");
        auto* group = UiChild<engine::CanvasGroup>(root->GetTransform(), "Panel");
        // The text shares the panel's object, so reading the text object's active flag also tells
        // whether the panel is on.
        text = group->GetSceneObject()->AddComponent<engine::Text>();
        countdown = root->AddComponent<CountdownUI>();
        countdown->_canvasGroup = group;
        countdown->_text = text;
        // The fields are set before this first step, so whatever the widget does on it finds them
        // filled.
        engine.Step();
    }
    // The callback captures the fixture, so it must not outlive it. It counts its runs and keeps
    // the time of the latest.
    engine::Delegate<void()> Done() {
        return [this] {
            ++finished;
            finishedAt = engine::Time::GameTime();
        };
    }
    // Samples before each step, so a text set by StartCountdown itself is caught before time
    // moves. Entries carry over from one call to the next unless the test clears `seen`.
    void Record(double seconds) {
        const double end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() < end) {
            if (seen.empty() || seen.back().second != text->GetText())
                seen.emplace_back(engine::Time::GameTime(), text->GetText());
            engine.Step();
        }
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& [time, t] : seen) out.push_back(t);
        return out;
    }
};

TEST_F(CountdownFixture, FiveStepsShowReadyThreeTwoOneGoAndFinishAfterThreeAndAHalfSeconds) {
    const double start = engine::Time::GameTime();
    countdown->StartCountdown(5, Done());
    EXPECT_TRUE(text->GetSceneObject()->ActiveSelf());
    // Half a second longer than the countdown, so a stray text after "Go!" or a second callback
    // would be noticed.
    Record(4);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Ready?", "3", "2", "1", "Go!"}));
    EXPECT_EQ(finished, 1);
    // The callback can come only on a step, so it may be late by a frame of 1/30 s, plus rounding.
    EXPECT_NEAR(finishedAt - start, 3.5, 1.0 / 30 + 1e-6);
    EXPECT_FALSE(text->GetSceneObject()->ActiveSelf());
}

TEST_F(CountdownFixture, OneStepShowsOnlyGo) {
    countdown->StartCountdown(1, Done());
    Record(1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Go!"}));
    EXPECT_EQ(finished, 1);
}

TEST_F(CountdownFixture, ARestartCountsAfreshAndAStopSuppressesTheCallback) {
    countdown->StartCountdown(5, Done());
    Record(1.5);
    countdown->StartCountdown(5, Done());
    // Cleared after the restart, so the list has to begin with "Ready?" again. A leftover of the
    // first timer, 1.5 s ahead, would disturb the sequence.
    seen.clear();
    Record(4);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Ready?", "3", "2", "1", "Go!"}));
    // One and not two: the restart dropped the first countdown's callback.
    EXPECT_EQ(finished, 1);
    countdown->StartCountdown(5, Done());
    Record(1);
    countdown->StopCountdown();
    // Longer than the 3.5 s of a whole countdown, so a callback that survived the stop would raise
    // the count to 2.
    Record(4);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(text->GetSceneObject()->ActiveSelf());
}

struct DisplayFixture : ::testing::Test {
    engine::Engine engine;
    DashvaleUIController* display = nullptr;
    engine::Text *lives = nullptr, *level = nullptr, *points = nullptr, *meters = nullptr;
    engine::Image* heart = nullptr;
    ComboStatus* combo = nullptr;
    engine::Text* comboResult = nullptr;
    // Compared by pointer, so four separate blank sprites are enough to tell indices 0 to 3 apart.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    DisplayFixture() {
        engine::SceneObject* hud = engine::SceneObject::CreateWith<engine::RectTransform>("Hud");
        engine::Transform* t = hud->GetTransform();
        lives = UiChild<engine::Text>(t, "Lives");
        // The level text gets an image object as its parent because ToggleLevelUI is checked on
        // that parent, not on the text.
        level = UiChild<engine::Text>(UiChild<engine::Image>(t, "LevelDisplay")->GetTransform(), "Level");
        points = UiChild<engine::Text>(t, "Points");
        meters = UiChild<engine::Text>(t, "Meters");
        heart = UiChild<engine::Image>(t, "Heart");
        combo = UiChild<ComboStatus>(t, "Combo");
        comboResult = UiChild<engine::Text>(combo->GetTransform(), "Result");
        combo->_resultText = comboResult;
        for (int i = 0; i < 4; ++i) sprites.push_back(std::make_shared<engine::Sprite>());
        display = hud->AddComponent<DashvaleUIController>();
        display->_livesText = lives;
        display->_levelText = level;
        display->_coinsText = points;
        display->_objectiveText = meters;
        display->_heartImage = heart;
        display->_healthSprites = sprites;
        display->_comboStatus = combo;
        engine.Step();
    }
};

TEST_F(DisplayFixture, LivesAreNeverNegativeAndTheHeartPictureStaysInRange) {
    struct Case {
        int lives;
        std::string text;
        int sprite;
    };
    // Text and picture are limited differently: 9 lives read "9" but use sprite 3, the last of
    // four, while -2 gives "0" and sprite 0.
    for (const Case& c : std::vector<Case>{{-2, "0", 0}, {0, "0", 0}, {2, "2", 2}, {3, "3", 3}, {9, "9", 3}}) {
        display->UpdateLives(c.lives);
        EXPECT_EQ(lives->GetText(), c.text) << c.lives;
        EXPECT_EQ(heart->GetSprite(), sprites[static_cast<size_t>(c.sprite)]) << c.lives;
    }
}

TEST_F(DisplayFixture, ResetShowsLevelOneAtLeastAndZeroPointsAndMeters) {
    // Level 0 is passed on purpose; the display raises it to 1.
    display->ResetValues(3, 0, false);
    EXPECT_EQ(level->GetText(), "Level 1");
    EXPECT_EQ(points->GetText(), "0");
    EXPECT_EQ(meters->GetText(), "0 meters");
    display->UpdateLevel(4);
    EXPECT_EQ(level->GetText(), "Level 4");
    display->ToggleLevelUI(false);
    EXPECT_FALSE(level->GetTransform()->Parent()->GetSceneObject()->ActiveSelf());
}

TEST_F(DisplayFixture, AComboCountCancelsThePendingHideOfAResult) {
    EXPECT_FALSE(combo->GetSceneObject()->ActiveSelf());
    display->ShowComboResult(false);
    EXPECT_EQ(comboResult->GetText(), "OOPS!");
    engine.StepSeconds(1);
    display->ShowComboCount(1, 3);
    // Now 2.5 s after the first result. A result's hide comes within 2.1 s, as the end of this
    // test shows, so one left pending would have struck by now.
    engine.StepSeconds(1.5);
    EXPECT_TRUE(combo->GetSceneObject()->ActiveSelf());
    display->ShowComboResult(true);
    EXPECT_EQ(comboResult->GetText(), "DONE!");
    engine.StepSeconds(2.1);
    EXPECT_FALSE(combo->GetSceneObject()->ActiveSelf());
}

TEST(LevelsGroupScreen, TheSecondGroupCountsOnFromTheFirstGroupsDistanceUntilReset) {
    engine::Engine engine;
    engine::SceneObject* root = engine::SceneObject::CreateWith<engine::RectTransform>("Screen");
    root->AddComponent<engine::CanvasGroup>();
    auto* distance = UiChild<engine::Text>(root->GetTransform(), "Distance");
    auto* screen = root->AddComponent<LevelsGroupCompletedUI>();
    screen->_distanceText = distance;
    engine.Step();
    // Returns the text as it stands right after ShowTween, before any frame, which is the number
    // the count starts from.
    auto showAndReadFirstText = [&](int meters) {
        screen->SetData({2, meters, 0, 100});
        screen->ShowTween();
        const std::string first = distance->GetText();
        // Eight times 0.4 s gives the count 3.2 s to reach its final value.
        for (int i = 0; i < 8; ++i) engine.StepSeconds(0.4);
        EXPECT_EQ(distance->GetText(), std::to_string(meters) + " meters");
        screen->Hide();
        // Switched on again so that the next call begins with an active screen.
        root->SetActive(true);
        return first;
    };
    EXPECT_EQ(showAndReadFirstText(300), "0 meters");
    // The count runs from 300, the previous total, to 650. After ResetValues it begins at 0 again.
    EXPECT_EQ(showAndReadFirstText(650), "300 meters");
    screen->ResetValues();
    EXPECT_EQ(showAndReadFirstText(280), "0 meters");
}

TEST(MultiplierTextTest, AShowWhileShownRestartsItsThreeSeconds) {
    engine::Engine engine;
    engine::SceneObject* root = engine::SceneObject::Create("Multiplier");
    engine::SceneObject* labelObject = engine::SceneObject::Create("Label");
    labelObject->GetTransform()->SetParent(root->GetTransform(), false);
    auto* label = labelObject->AddComponent<engine::TextLabel3D>();
    auto* text = root->AddComponent<MultiplierText>();
    text->_textLabel = label;
    text->_root = root->GetTransform();
    engine.Step();
    EXPECT_FALSE(labelObject->ActiveSelf());
    text->Show(2);
    EXPECT_EQ(label->GetText(), "x2");
    engine.StepSeconds(2);
    // Shown at 2 s, so the label is due to vanish at 5 s. The check at 4 s lies past the first
    // show's end at 3 s, and the last one at 5.1 s.
    text->Show(3);
    engine.StepSeconds(2);
    EXPECT_TRUE(text->IsShowing());
    EXPECT_EQ(label->GetText(), "x3");
    engine.StepSeconds(1.1);
    EXPECT_FALSE(text->IsShowing());
    EXPECT_FALSE(labelObject->ActiveSelf());
}

}  // namespace
}  // namespace runner
