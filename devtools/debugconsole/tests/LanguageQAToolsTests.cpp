/*
 * Exercises the language page against three loaded languages. Back and Next only move a pending
 * choice, shown by its display name, and ChangeLanguage makes that choice the dictionary's current
 * language. The fixture listens for refreshed strings, which lets a test tell a real switch from
 * mere browsing.
 */
#include "devtools/debugconsole/LanguageQATools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/debugconsole/tests/ThreeLanguages.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace devtools {
namespace {

using host::LocDictionary;

// The three test languages, French current.
class LanguagePage : public ::testing::Test {
protected:
    // The engine is a member, so it is already running when this body creates the dictionary.
    LanguagePage() {
        dictionary = test::MakeThreeLanguages();
        LocDictionary::SetCurrentLanguage("fr");
        // Subscribed after French is chosen, so switched starts empty and holds only what a test
        // causes.
        LocDictionary::OnStringsRefreshed() += [this](LocDictionary*, const std::string& l) { switched.push_back(l); };
    }

    // Runs the steps one after another on the same page and notes the shown name after each, so
    // wraps appear in the sequence.
    std::vector<std::string> Shown(LanguageQATools& page, const std::vector<void (LanguageQATools::*)()>& steps) {
        std::vector<std::string> out;
        for (auto step : steps) {
            (page.*step)();
            out.push_back(page.CurrentLanguage());
        }
        return out;
    }

    engine::Engine e{engine::test::QuietOptions()};
    LocDictionary* dictionary = nullptr;
    std::vector<std::string> switched;
};

TEST_F(LanguagePage, StepsWrapAtBothEndsAndOnlyChangeTheShownName) {
    LanguageQATools page;
    EXPECT_EQ(page.CurrentLanguage(), "Français");
    std::vector<std::string> changed;
    page.PropertyChanged += [&](const std::string& name) { changed.push_back(name); };

    const auto back = &LanguageQATools::Back;
    const auto next = &LanguageQATools::Next;
    // The languages are ordered English, Français, Deutsch. Starting from Français, the second
    // step back wraps from English to Deutsch, and the second step forward wraps from Deutsch to
    // English.
    EXPECT_EQ(Shown(page, {back, back, back, next, next, next, next}),
              (std::vector<std::string>{"English", "Deutsch", "Français", "Deutsch", "English", "Français",
                                        "Deutsch"}));
    EXPECT_EQ(changed, std::vector<std::string>(7, "CurrentLanguage"));
    // Seven steps later the dictionary is still on French and no refresh was raised.
    EXPECT_EQ(LocDictionary::CurrentLanguage(), "fr");
    EXPECT_TRUE(switched.empty());
}

TEST_F(LanguagePage, ChangeLanguageSwitchesToTheChosenOneAndEmptiesNoTable) {
    LanguageQATools page;
    page.Next();
    page.ChangeLanguage();

    EXPECT_EQ(LocDictionary::CurrentLanguage(), "de");
    // Exactly one refresh, reported by language code and not by display name.
    EXPECT_EQ(switched, std::vector<std::string>{"de"});
    EXPECT_EQ(LocDictionary::GetTranslation("YES", "?"), "Ja");
    // The language left keeps its table and its place among the loaded ones.
    EXPECT_EQ(LocDictionary::LoadedLanguages().size(), 3u);
    LocDictionary::SetCurrentLanguage("fr");
    EXPECT_EQ(LocDictionary::GetTranslation("YES", "?"), "Oui");

    bool logged = false;
    for (const auto& [type, text] : e.Log().Recent()) logged |= text == "Changed language to Deutsch";
    EXPECT_TRUE(logged);
}

TEST_F(LanguagePage, StartsAtTheFirstLoadedLanguageWhenTheCurrentOneIsNotLoaded) {
    LocDictionary::SetCurrentLanguage("it");  // falls back onto English, "it" stays current
    ASSERT_EQ(LocDictionary::CurrentLanguage(), "it");
    LanguageQATools page;
    // "it" matches no loaded language, so the selection starts at index 0 and the next step leads
    // to index 1.
    EXPECT_EQ(page.CurrentLanguage(), "English");
    page.Next();
    EXPECT_EQ(page.CurrentLanguage(), "Français");
    // The language that is not loaded must leave at least one warning.
    EXPECT_FALSE(engine::test::LoggedWarnings(e).empty());
}

TEST(LanguagePageWithoutLanguages, OffersNothingAndChangesNothing) {
    engine::Engine e{engine::test::QuietOptions()};
    LanguageQATools page;  // no dictionary at all
    page.Back();
    page.Next();
    page.ChangeLanguage();
    EXPECT_EQ(page.CurrentLanguage(), "");
    // The static query answers "en" even though no dictionary was created.
    EXPECT_EQ(LocDictionary::CurrentLanguage(), "en");
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

}  // namespace
}  // namespace devtools
