/*
 * Checks two demo components against a small dictionary with English, French and German. One
 * cycles a label through localized strings by game time, and the other lists the languages in a
 * dropdown and switches when one is chosen. The current language is static state of LocDictionary,
 * so a test can change it directly and then look at what the component shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "devtools/tests/DropdownLanguageChangeDemo.h"
#include "devtools/tests/LocStringDemo.h"
#include "devtools/debugconsole/tests/ThreeLanguages.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace devtools {
namespace {

using host::LocDictionary;

class LocalizationDemo : public ::testing::Test {
protected:
    // Members are initialized before the constructor body runs, so the engine already exists when
    // the dictionary is made.
    LocalizationDemo() { dictionary = test::MakeThreeLanguages(); }

    engine::Engine e{engine::test::QuietOptions()};
    LocDictionary* dictionary = nullptr;
};

TEST_F(LocalizationDemo, LocStringDemoShowsEachStringForHalfASecondInTurn) {
    engine::Text* label = engine::SceneObject::Create("Label")->AddComponent<engine::Text>();
    auto* demo = label->GetSceneObject()->AddComponent<LocStringDemo>();
    // MISSING has no translation, so its default text is used and {0} is filled with the argument,
    // giving "Placeholder 7".
    demo->keyDefs = {{"YES", "y", {}}, {"NO", "n", {}}, {"MISSING", "Placeholder {0}", {"7"}}};

    // The game time each frame ends at, and the string that frame shows.
    std::vector<std::pair<double, std::string>> seen;
    // With three strings of half a second each, the cycle starts over at 1.5 seconds. Running to
    // 2.1 therefore covers the wrap as well.
    while (e.GameTime() < 2.1) {
        e.Step();
        seen.emplace_back(e.GameTime(), label->GetText());
    }
    for (const auto& [time, text] : seen) {
        // At 1.3 seconds this is 2.6, which gives slot 2 and the placeholder text. At 1.6 it is
        // 3.2, and 3 % 3 brings back "Yes".
        const double slots = time / 0.5;
        if (std::abs(slots - std::round(slots)) < 1e-6) continue;  // a frame on a boundary may show either
        const int slot = static_cast<int>(slots) % 3;
        EXPECT_EQ(text, (std::vector<std::string>{"Yes", "en-no", "Placeholder 7"})[slot]) << time;
    }

    // A switch is seen at once: the strings follow the language.
    LocDictionary::SetCurrentLanguage("fr");
    e.StepSeconds(0.1);
    // Takes the slot from the demo's own function, so this part tests only the language. The slots
    // themselves are checked in LocStringDemoIndex.
    const int slot = LocStringDemo::IndexAt(e.GameTime(), 3);
    EXPECT_EQ(label->GetText(), (std::vector<std::string>{"Oui", "fr-no", "Placeholder 7"})[slot]);
}

TEST_F(LocalizationDemo, LocStringDemoWithoutEntriesLogsWhatItSkippedAndLeavesItsLabel) {
    engine::Text* label = engine::SceneObject::Create("Label")->AddComponent<engine::Text>();
    label->SetText("as set");
    label->GetSceneObject()->AddComponent<LocStringDemo>();
    e.StepSeconds(1);
    EXPECT_EQ(label->GetText(), "as set");
    const std::vector<std::string> warnings = engine::test::LoggedWarnings(e);
    // A whole second of frames yields a single warning, so it is not repeated per frame.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no keyDefs entries"), std::string::npos);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST(LocStringDemoIndex, FollowsTheHalfSecondSlots) {
    struct Case {
        double seconds;
        // 1.2 seconds lies in slot 2, and 1.5 starts slot 3, which wraps to 0 for three entries. A
        // count of zero gives -1, as there is no valid index.
        int count, index;
    } cases[] = {{0, 3, 0}, {0.49, 3, 0}, {0.5, 3, 1}, {1.2, 3, 2}, {1.5, 3, 0}, {7.25, 1, 0}, {0.7, 2, 1}, {3, 0, -1}};
    for (const Case& c : cases) EXPECT_EQ(LocStringDemo::IndexAt(c.seconds, c.count), c.index) << c.seconds;
}

struct DropdownDemo : LocalizationDemo {
    DropdownDemo() {
        engine::SceneObject* o = engine::SceneObject::Create("Dropdown");
        dropdown = o->AddComponent<engine::Dropdown>();
        caption = engine::SceneObject::Create("Caption")->AddComponent<engine::Text>();
        dropdown->SetCaptionText(caption);
        // A marker entry: as long as it is listed, the demo has not filled the dropdown.
        dropdown->AddOptions(std::vector<std::string>{"as the scene set it"});
        demo = o->AddComponent<DropdownLanguageChangeDemo>();
        // Lets the demo start, so that the tests see its behaviour on later refreshes.
        e.Step();
    }
    std::vector<std::string> OptionTexts() const {
        std::vector<std::string> out;
        for (const auto& option : dropdown->Options()) out.push_back(option.text);
        return out;
    }

    engine::Dropdown* dropdown = nullptr;
    engine::Text* caption = nullptr;
    DropdownLanguageChangeDemo* demo = nullptr;
};

TEST_F(DropdownDemo, FillsOnTheFirstRefreshAndSwitchesOnAChoice) {
    EXPECT_EQ(OptionTexts(), std::vector<std::string>{"as the scene set it"});

    // English is already the current language, yet setting it again still fills the list.
    LocDictionary::SetCurrentLanguage("en");  // a refresh
    const std::vector<std::string> all{"[en] English", "[fr] Français", "[de] Deutsch"};
    EXPECT_EQ(OptionTexts(), all);
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(demo->LanguageNames(), (std::vector<std::string>{"en", "fr", "de"}));

    // Choices follow the dictionary's order of en, fr, de, so index 2 means German.
    dropdown->SetValue(2);
    EXPECT_EQ(LocDictionary::CurrentLanguage(), "de");
    EXPECT_EQ(caption->GetText(), "[de] Deutsch");
    // Rebuilt by the switch, without switching again; no language was dropped.
    EXPECT_EQ(OptionTexts(), all);
    EXPECT_EQ(LocDictionary::CurrentLanguage(), "de");

    dropdown->SetValue(1);
    EXPECT_EQ(LocDictionary::CurrentLanguage(), "fr");
    EXPECT_EQ(caption->GetText(), "[fr] Français");
    EXPECT_EQ(LocDictionary::GetTranslation("YES", "?"), "Oui");
}

TEST_F(DropdownDemo, ARefreshBeforeItStartedWaitsForTheStart) {
    engine::SceneObject* o = engine::SceneObject::Create("Later");
    auto* later = o->AddComponent<engine::Dropdown>();
    auto* laterDemo = o->AddComponent<DropdownLanguageChangeDemo>();
    laterDemo->RebuildDropdown();  // not started yet: waits frame by frame
    EXPECT_TRUE(later->Options().empty());
    e.Step();
    // The steps leave room for the component to start and for the waiting rebuild to notice it. No
    // language change is needed for the three options to appear.
    e.Step();
    EXPECT_EQ(later->Options().size(), 3u);
}

}  // namespace
}  // namespace devtools
