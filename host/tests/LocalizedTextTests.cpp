/*
 * Checks how localized strings are resolved, formatted, refreshed and released. Fake tables are
 * installed as the sources of LocTranslations, and raising its refresh event makes live texts and
 * enabled labels look their key up again. A text resolves when it is made and then keeps its
 * result, so tests change a table first and raise the event second. The later tests cover what is
 * built on that lookup: labels on scene objects, term accessors, badges and comic pages.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/payloads/AchievementBadge.h"
#include "backend/payloads/ComicPagesCollection.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/Text.h"
#include "host/localization/LocKeyLookup.h"
#include "host/localization/LocString.h"
#include "host/localization/LocTextLabel.h"
#include "host/localization/LocTranslations.h"
#include "host/localization/LocalizationManager.h"
#include "host/localization/Localize.h"
#include "host/localization/ScriptLocalization.h"
#include "host/localization/ScriptTerms.h"

using namespace host;

namespace {

// Two tables behind the lookup hub, as the dictionary installs them: the current language falls
// back to English, English to the placeholder.
struct FakeTables {
    // Tests fill these maps directly. The installed sources read them at each lookup, so a changed
    // entry needs no second Install, just a refresh for texts that already exist.
    std::map<std::string, std::string> current, english;

    void Install() {
        LocTranslations::SetSources(
            [this](const std::string& key, const std::string& placeholder) {
                // With "K" in english alone this misses, the next line finds it, and a key in
                // neither map returns the placeholder.
                if (auto it = current.find(key); it != current.end()) return it->second;
                if (auto it = english.find(key); it != english.end()) return it->second;
                return placeholder;
            },
            [this](const std::string& key, const std::string& placeholder) {
                // The current map is deliberately not consulted here, so a key that exists just in
                // the current language yields the placeholder.
                auto it = english.find(key);
                return it != english.end() ? it->second : placeholder;
            });
    }
    // Raises the event by hand with no dictionary. The "es" does not pick a table; the fake
    // sources look at the maps alone.
    static void Refresh() { LocTranslations::OnStringsRefreshed()(nullptr, "es"); }
};

struct LocalizedText : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    FakeTables tables;
};

TEST_F(LocalizedText, HoldsThePlaceholderUntilARefreshAfterTheSourcesArrive) {
    tables.english["CORE_GO"] = "Go";
    // Made before any source is installed, so there is nothing to resolve against and the
    // placeholder is stored.
    LocString text("CORE_GO", "placeholder");
    EXPECT_EQ(text.ToString(), "placeholder");

    tables.Install();
    EXPECT_EQ(text.ToString(), "placeholder");  // resolved when made, not when read
    FakeTables::Refresh();
    EXPECT_EQ(std::string(text), "Go");

    tables.current["CORE_GO"] = "Vamos";
    FakeTables::Refresh();
    EXPECT_EQ(text.ToString(), "Vamos");

    // Disposing ends the subscription but keeps the last resolved text, so the later change to
    // "Ir" never shows.
    text.Dispose();
    tables.current["CORE_GO"] = "Ir";
    FakeTables::Refresh();
    EXPECT_EQ(text.ToString(), "Vamos");
    EXPECT_FALSE(text.IsRegisteredForLanguageChange());
}

// Covers both reasons for leaving a text unformatted: a brace that does not match, and an empty
// parameter list.
TEST_F(LocalizedText, FormatsWithItsParametersAndKeepsAMalformedText) {
    struct Case {
        std::string tableText;
        std::vector<std::string> params;
        std::string expected;
    } cases[] = {
        {"{0} of {1}", {"3", "5"}, "3 of 5"},
        {"{0 coins", {"3"}, "{0 coins"},  // unmatched "{": unformatted
        {"{0} coins", {}, "{0} coins"},   // no parameters: not formatted at all
    };
    tables.Install();
    for (const Case& c : cases) {
        tables.english["K"] = c.tableText;
        // A new text per case picks up the overwritten entry at construction, so no refresh is
        // needed between cases.
        EXPECT_EQ(LocString("K", "", c.params).ToString(), c.expected) << c.tableText;
    }
}

TEST_F(LocalizedText, EnglishOnlyReadsTheEnglishTableAndFallsBackToThePlaceholder) {
    tables.english["CORE_YES"] = "Yes";
    tables.current["CORE_YES"] = "Sí";
    tables.current["ONLY_HERE"] = "Solo";
    tables.Install();
    // The last argument restricts the lookup to English; the empty braces before it are the format
    // parameters.
    EXPECT_EQ(LocString("CORE_YES", "p", {}, true).ToString(), "Yes");
    EXPECT_EQ(LocString("ONLY_HERE", "p", {}, true).ToString(), "p");
    EXPECT_EQ(LocString("CORE_YES", "p").ToString(), "Sí");
}

TEST_F(LocalizedText, UnsubscribesOnDestructionAndATextDestroyedDuringARaiseIsNotCalled) {
    tables.english["K"] = "old";
    tables.Install();
    auto& event = LocTranslations::OnStringsRefreshed();
    // Counts are compared with this baseline, so the test does not depend on how many handlers the
    // event already has.
    const size_t before = event.Count();

    std::unique_ptr<LocString> victim;
    // Added while victim is still null and before victim subscribes, so that it can destroy the
    // text ahead of that text's own turn in the raise. Capturing by reference lets it see the
    // object assigned on the next line.
    event += [&](LocDictionary*, const std::string&) { victim.reset(); };
    victim = std::make_unique<LocString>("K", "");
    auto survivor = std::make_unique<LocString>("K", "");
    // The three are the lambda above, victim and survivor. Losing victim leaves two, and losing
    // survivor leaves the lambda alone.
    EXPECT_EQ(event.Count(), before + 3);

    tables.english["K"] = "new";
    FakeTables::Refresh();  // ASan reports a call into the destroyed text
    EXPECT_FALSE(victim);
    // Removing one handler in the middle of a raise must not make the event skip those that
    // remain.
    EXPECT_EQ(survivor->ToString(), "new");
    EXPECT_EQ(event.Count(), before + 2);
    survivor.reset();
    EXPECT_EQ(event.Count(), before + 1);
}

// Does not use the fixture, because the engine has to be destroyed while the text is still alive.
TEST(LocalizedTextLifetime, ATextMayOutliveItsEngine) {
    std::unique_ptr<LocString> text;
    {
        engine::Engine e(engine::test::QuietOptions());
        text = std::make_unique<LocString>("K", "kept");
    }
    // The resolved string is stored in the text itself, so reading it needs no engine.
    EXPECT_EQ(text->ToString(), "kept");
    text.reset();  // ASan reports a touch of the gone engine's event
}

TEST_F(LocalizedText, KeyLookupMakesAFollowingTextWithAllItsSettings) {
    tables.english["CORE_COINS"] = "{0} coins";
    tables.current["CORE_COINS"] = "{0} monedas";
    tables.Install();
    // The placeholder has a parameter slot too, so the tests below can show that formatting also
    // applies when no table has the key.
    LocKeyLookup lookup("CORE_COINS", "{0} placeholder", {"7"});
    auto text = lookup.AsLocString();
    EXPECT_EQ(text->Key(), "CORE_COINS");
    EXPECT_EQ(text->ToString(), "7 monedas");
    EXPECT_TRUE(text->IsRegisteredForLanguageChange());

    lookup.SetDefaultLanguageOnly(true);
    // The setting is passed on to the text made here, which reads "{0} coins" from the English
    // table and fills in 7.
    EXPECT_EQ(lookup.AsLocString()->ToString(), "7 coins");
    EXPECT_EQ(lookup.ToString(), "7 placeholder");  // the lookup itself never reads a table then
    lookup.SetKey("MISSING");
    // English has no such key, so the placeholder is used and formatted in the same way.
    EXPECT_EQ(lookup.AsLocString()->ToString(), "7 placeholder");
}

// An inactive object with a text label designed as "Designed"; `setup` configures the localizer
// before the object is activated.
template <class T, class F>
T* MakeLabel(const std::string& objectName, F setup) {
    engine::SceneObject* o = engine::SceneObject::Create(objectName);
    // A component added to an active object starts work at once, before setup could run. Keeping
    // the object inactive delays the first lookup until the key, term and parameters are set.
    o->SetActive(false);
    o->AddComponent<engine::Text>()->SetText("Designed");
    T* label = o->AddComponent<T>();
    setup(*label);
    o->SetActive(true);
    return label;
}

engine::Text* TextOf(const engine::Component* c) {
    return c->GetComponent<engine::Text>();
}

// A term wins over an override key, and an override key wins over the object name. With all three
// present, as in the third case, "TERM" is used and the label shows "Term".
TEST_F(LocalizedText, LabelKeyComesFromTermThenOverrideThenObjectName) {
    tables.english = {{"CORE_GO", "Go"}, {"OVERRIDE", "Override"}, {"TERM", "Term"}};
    tables.Install();
    struct Case {
        std::string objectName, overrideKey, term, expectedKey, expectedText;
    } cases[] = {
        {"CORE_GO", "", "", "CORE_GO", "Go"},
        {"CORE_GO", "OVERRIDE", "", "OVERRIDE", "Override"},
        {"CORE_GO", "OVERRIDE", "TERM", "TERM", "Term"},
        {"CORE_GO", "", "TERM", "TERM", "Term"},
        {"UNKNOWN", "", "", "UNKNOWN", "Designed"},  // a key no table knows keeps the designed text
    };
    for (const Case& c : cases) {
        // Each case gets its own object, since the object name is one of the inputs under test.
        Localize* label = MakeLabel<Localize>(c.objectName, [&](Localize& l) {
            l.OverrideKey = c.overrideKey;
            l.mTerm = c.term;
        });
        EXPECT_EQ(label->LocKey(), c.expectedKey);
        // The designed text acts as the placeholder, which is why the unknown key leaves
        // "Designed" on screen.
        EXPECT_EQ(TextOf(label)->GetText(), c.expectedText) << c.expectedKey;
    }
    // The override key also works on a plain LocTextLabel, without the term that Localize adds.
    LocTextLabel* plain =
        MakeLabel<LocTextLabel>("CORE_GO", [](LocTextLabel& l) { l.OverrideKey = "OVERRIDE"; });
    EXPECT_EQ(TextOf(plain)->GetText(), "Override");
}

TEST_F(LocalizedText, LabelFormatsAndHonoursEnglishOnly) {
    tables.english["CORE_COINS"] = "{0} coins";
    tables.current["CORE_COINS"] = "{0} monedas";
    tables.Install();
    // No key is set on either label, so both take it from the object name and differ just in the
    // language they read.
    LocTextLabel* spanish =
        MakeLabel<LocTextLabel>("CORE_COINS", [](LocTextLabel& l) { l.SetFormatParams({"4"}); });
    LocTextLabel* english = MakeLabel<LocTextLabel>("CORE_COINS", [](LocTextLabel& l) {
        l.SetFormatParams({"4"});
        l.SetDefaultLanguageOnly(true);
    });
    EXPECT_EQ(TextOf(spanish)->GetText(), "4 monedas");
    EXPECT_EQ(TextOf(english)->GetText(), "4 coins");
}

TEST_F(LocalizedText, LabelAddsATextLabelWhenItsObjectHasNone) {
    engine::SceneObject* o = engine::SceneObject::Create("CORE_GO");
    LocTextLabel* label = o->AddComponent<LocTextLabel>();
    ASSERT_NE(TextOf(label), nullptr);
    // Exactly one text component is expected, so the label must not add more than it needs.
    EXPECT_EQ(o->GetComponents<engine::Text>().size(), 1u);
}

TEST_F(LocalizedText, LabelRefreshesWhileEnabledOnly) {
    tables.english["CORE_GO"] = "Go";
    engine::SceneObject* o = engine::SceneObject::Create("CORE_GO");
    o->AddComponent<engine::Text>()->SetText("Designed");
    LocTextLabel* label = o->AddComponent<LocTextLabel>();
    EXPECT_EQ(TextOf(label)->GetText(), "Designed");  // no source yet: the placeholder is its own text
    EXPECT_TRUE(label->IsRegisteredToLanguageChange());

    tables.Install();
    FakeTables::Refresh();
    EXPECT_EQ(TextOf(label)->GetText(), "Go");

    auto& event = LocTranslations::OnStringsRefreshed();
    // Taken while the label is subscribed, so one less means it has let go and an equal count
    // means it holds a single subscription.
    const size_t subscribed = event.Count();
    label->SetEnabled(false);
    EXPECT_EQ(event.Count(), subscribed - 1);
    // Changed while the label is disabled: the refresh passes it by and "Go" stays until it is
    // enabled again.
    tables.current["CORE_GO"] = "Vamos";
    FakeTables::Refresh();
    EXPECT_EQ(TextOf(label)->GetText(), "Go");

    label->SetEnabled(true);  // enabling refreshes at once, and subscribes once only
    EXPECT_EQ(TextOf(label)->GetText(), "Vamos");
    // Registering a second time must change nothing; a double entry would raise the count and
    // outlast a single removal.
    label->RegisterToLanguageChange();
    EXPECT_EQ(event.Count(), subscribed);

    // Fetched now because TextOf goes through the label, which is about to be destroyed. The text
    // component belongs to the object and stays.
    engine::Text* text = TextOf(label);
    engine::Destroy(label);
    // The step gives the destruction time to take effect before the count is checked.
    e.Step(1);
    EXPECT_EQ(event.Count(), subscribed - 1);
    tables.current["CORE_GO"] = "Ir";
    FakeTables::Refresh();
    EXPECT_EQ(text->GetText(), "Vamos");
}

TEST_F(LocalizedText, TermAccessorsPassTheirOwnTerm) {
    // Wrapping the key in angle brackets makes the result reveal which key was asked for: CORE_GO
    // must return "<CORE_GO>". An accessor wired to the wrong term would show that other term.
    LocTranslations::SetSources([](const std::string& key, const std::string&) { return "<" + key + ">"; },
                                nullptr);
    // The literal term is a third, independent copy, so an accessor and a constant that share the
    // same mistake still fail.
    struct Case {
        std::string (*accessor)();
        const char* constant;
        const char* term;
    } cases[] = {
        {&ScriptLocalization::ADVANCED_BIRDER, ScriptTerms::ADVANCED_BIRDER, "ADVANCED_BIRDER"},
        {&ScriptLocalization::CORE_GO, ScriptTerms::CORE_GO, "CORE_GO"},
        {&ScriptLocalization::GORILLA__HUNGER_METER_HUNGRY, ScriptTerms::GORILLA__HUNGER_METER_HUNGRY,
         "GORILLA__HUNGER_METER_HUNGRY"},
        {&ScriptLocalization::GORILLAS_4_GORILLAS, ScriptTerms::GORILLAS_4_GORILLAS, "GORILLAS_4_GORILLAS"},
        {&ScriptLocalization::Key, ScriptTerms::Key, "Key"},
        {&ScriptLocalization::NIRA_COMIC_KINGDOM_PAGE_4, ScriptTerms::NIRA_COMIC_KINGDOM_PAGE_4,
         "NIRA_COMIC_KINGDOM_PAGE_4"},
        {&ScriptLocalization::PLUMORA_WOODDUCK, ScriptTerms::PLUMORA_WOODDUCK, "PLUMORA_WOODDUCK"},
        {&ScriptLocalization::WHEEL_OF_FORTUNE_TITLE, ScriptTerms::WHEEL_OF_FORTUNE_TITLE,
         "WHEEL_OF_FORTUNE_TITLE"},
    };
    for (const Case& c : cases) {
        // Compares the characters, not the pointers, of the two C strings.
        EXPECT_STREQ(c.constant, c.term);
        EXPECT_EQ(c.accessor(), std::string("<") + c.term + ">");
    }

    auto all = ScriptTerms::All();
    EXPECT_EQ(all.size(), 533u);
    // The set holds strings, so duplicates are found by content. Equal sizes mean that no term is
    // listed twice; adding or removing a term means changing both numbers.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 533u);
    EXPECT_STREQ(all.front(), "ADVANCED_BIRDER");
    EXPECT_STREQ(all.back(), "WHEEL_OF_FORTUNE_TITLE");
}

TEST_F(LocalizedText, TermsNoTableHasAreEmpty) {
    EXPECT_EQ(ScriptLocalization::CORE_GO(), "");  // before the dictionary is ready
    tables.english["CORE_GO"] = "Go";
    tables.Install();
    EXPECT_EQ(ScriptLocalization::CORE_GO(), "Go");
    // In neither table, so the accessor gives an empty string and not the key's name.
    EXPECT_EQ(ScriptLocalization::CORE_NO(), "");
    // The current table is empty here, so the answer comes from English even with "hi" passed as
    // the last argument.
    EXPECT_EQ(LocalizationManager::GetTranslation("CORE_GO", true, 10, true, true, nullptr, "hi"), "Go");
}

// The reward key is tried first, then the badge's own text, then its name. The placeholder
// "reward" never appears in the results, and the markup in the table text comes back unchanged.
TEST_F(LocalizedText, BadgeRewardTextIsTheRewardKeyElseItsOwnTextElseTheName) {
    tables.english = {{"BADGE_NAME", "Early Bird"}, {"BADGE_REWARD", "<b>50</b> coins"}};
    tables.Install();
    struct Case {
        std::string rewardKey, ownText, expected;
    } cases[] = {
        {"BADGE_REWARD", "own", "<b>50</b> coins"},
        {"", "own", "own"},
        {"", "", "Early Bird"},
    };
    for (const Case& c : cases) {
        // A new badge per case keeps one case's reward settings from reaching the next.
        backend::AchievementBadge badge;
        badge.LocName = LocKeyLookup("BADGE_NAME", "name");
        badge.RewardText = LocKeyLookup(c.rewardKey, "reward");
        badge.SetRewardRichText(c.ownText);
        EXPECT_EQ(badge.Name(), "Early Bird");
        EXPECT_EQ(badge.RewardRichText(), c.expected) << c.rewardKey << "/" << c.ownText;
    }
}

TEST_F(LocalizedText, ComicPageTextIsMadeOnceFromItsKeyAndSetFromAText) {
    // The second entry uses the first one's translation as its key, which makes it visible later
    // when a displayed text is taken as a key.
    tables.english = {{"NIRA_COMIC_BRIDGE_PAGE_1", "Page one"}, {"Page one", "Key from text"}};
    tables.Install();
    backend::ComicPagesCollection::PageDef page;
    page.TextLocalizationKey = "NIRA_COMIC_BRIDGE_PAGE_1";
    const LocString& first = page.Text();
    EXPECT_EQ(first.ToString(), "Page one");
    page.TextLocalizationKey = "CHANGED";
    // Comparing addresses proves that the same object is returned, so changing the key field after
    // the first read has no effect on the page.
    EXPECT_EQ(&page.Text(), &first);  // kept after first use

    backend::ComicPagesCollection::PageDef missing;
    // A page with no key set shows the built-in placeholder.
    EXPECT_EQ(missing.Text().ToString(), "If key doesn't exist, this text will appear, instead");

    LocString given("NIRA_COMIC_BRIDGE_PAGE_1", "");
    // Takes the displayed string of the given text, not its key: it resolved to "Page one", which
    // becomes the page's new key and in turn resolves to "Key from text". Unlike writing the key
    // field, this also replaces the text kept from the first read.
    page.SetText(given);
    EXPECT_EQ(page.TextLocalizationKey, "Page one");
    EXPECT_EQ(page.Text().Key(), "Page one");
    EXPECT_EQ(page.Text().ToString(), "Key from text");
}

}  // namespace
