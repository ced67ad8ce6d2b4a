/*
 * Drives a comic panel with injected one-finger swipes and checks the page index, the caption, the
 * swipe messages sent to the platform and which page slots are active. The fixture loads an
 * English and a Spanish text table, creates the panel hidden and offers helpers to open a comic,
 * swipe and read the results. Tests step the engine after a swipe so that the page turn can run
 * before the next touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/payloads/ComicPagesCollection.h"
#include "engine/content/TextAsset.h"
#include "engine/input/InputInjector.h"
#include "host/localization/dictionary/LocDictionary.h"
#include "engine/ui/Text.h"
#include "legacymap/ComicPanel.h"
#include "legacymap/tests/LegacyHudSupport.h"

namespace legacymap::test {
namespace {

// Page keys count from 0, so Comic(2) asks for OWL_PAGE_0 and OWL_PAGE_1. The fixture's tables
// hold texts for 0 to 3 only.
backend::ComicPagesCollection Comic(int pages) {
    backend::ComicPagesCollection comic;
    comic.CollectibleId = "owl";
    for (int i = 0; i < pages; ++i) {
        backend::ComicPagesCollection::PageDef page;
        page.TextLocalizationKey = "OWL_PAGE_" + std::to_string(i);
        comic.Pages.push_back(page);
    }
    return comic;
}

struct Comics : LegacyHud {
    ComicPanel* panel = nullptr;
    Comics() {
        auto table = [](const std::string& language, const std::string& word) {
            // For "en" and "page" the loop adds entries such as OWL_PAGE_1 with the text "page 1",
            // so a caption tells both its page and its language.
            std::string json = R"({"name":")" + language + R"(","modified_on":"2000-01-01T00:00:00Z","key_to_string":{)";
            for (int i = 0; i < 4; ++i)
                json += (i ? "," : "") + std::string(R"("OWL_PAGE_)") + std::to_string(i) + R"(":")" + word + " " +
                        std::to_string(i) + R"(")";
            json += "}}";
            return std::make_shared<engine::content::TextAsset>(language, std::vector<uint8_t>(json.begin(), json.end()));
        };
        auto* dictionary = engine::SceneObject::Create("Localization")->AddComponent<host::LocDictionary>();
        dictionary->SetBuiltInTranslations({table("en", "page"), table("es", "hoja")});
        dictionary->Setup();
        panel = ComicPanel::Create(canvas);
        panel->Hide(true);
        e.Step();
    }
    void Open(int pages) {
        panel->Set(Comic(pages));
        panel->Show(false);
        e.StepSeconds(0.5);
        platform->sent.clear();
    }
    // One finger from x 500 to 500 - dx: a positive dx moves left, towards the next page.
    void Swipe(float dx) {
        engine::InputInjector::TouchDown(0, {500, 900});
        e.Step();
        engine::InputInjector::TouchUp(0, {500 - dx, 900});
        e.Step();
    }
    std::string Label() const { return panel->text_CurrentText.Get()->GetText(); }
    size_t SwipeEvents() const { return platform->Containing("swipedInfoCard").size(); }
};

TEST_F(Comics, ASwipeLongerThanFifteenPixelsTurnsThePage) {
    struct Row {
        const char* name;
        int pages;
        std::vector<float> swipes;
        int page;
        size_t events;
    };
    // The limit itself does not count: 15 pixels stay on page 0, 16 reach page 1. A swipe with no
    // page to turn to sends no event, so two swipes of 40 over two pages give one.
    const Row rows[] = {
        {"15 pixels", 4, {15}, 0, 0},
        {"16 pixels", 4, {16}, 1, 1},
        {"back to the first", 4, {16, -16}, 0, 2},
        {"right on the first page", 4, {-40}, 0, 0},
        {"left past the last used slot", 2, {40, 40}, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one panel, so each starts from a hidden one.
        panel->Hide(true);
        e.Step();
        Open(row.pages);
        for (float dx : row.swipes) {
            Swipe(dx);
            e.StepSeconds(0.4);
        }
        EXPECT_EQ(panel->PageIndex(), row.page);
        EXPECT_EQ(SwipeEvents(), row.events);
        EXPECT_EQ(Label(), "page " + std::to_string(row.page)) << "the caption follows the page";
    }
}

TEST_F(Comics, TheCaptionFollowsTheLanguageOnlyWhileShown) {
    Open(2);
    Swipe(40);
    e.StepSeconds(0.4);
    host::LocDictionary::SetCurrentLanguage("es");
    e.Step();
    EXPECT_EQ(Label(), "hoja 1");
    // Once hidden, the panel no longer rewrites its caption, so the Spanish text stays although
    // English is current again.
    panel->Hide(true);
    host::LocDictionary::SetCurrentLanguage("en");
    e.Step();
    EXPECT_EQ(Label(), "hoja 1");
}

TEST_F(Comics, TouchesDuringAPageTurnAreIgnored) {
    Open(4);
    Swipe(40);
    // The second swipe has to fall inside the turn, or it would count as an ordinary swipe to page
    // 2.
    ASSERT_TRUE(panel->IsScrolling());
    Swipe(40);
    e.StepSeconds(0.4);
    EXPECT_EQ(panel->PageIndex(), 1);
    EXPECT_EQ(SwipeEvents(), 1u);
}

TEST_F(Comics, ATwoPageComicHidesTheOtherSlotsAndMorePagesAreCut) {
    Open(2);
    EXPECT_TRUE(panel->bulletPages[1].Get()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(panel->bulletPages[2].Get()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(panel->pagePanels[3].Get()->GetSceneObject()->ActiveSelf());
    // Slot 3 comes back into use for the longer comic, and the cut pages are reported by one
    // warning, not one each.
    panel->Set(Comic(6));
    EXPECT_TRUE(panel->pagePanels[3].Get()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Warnings().size(), 1u);
}

}  // namespace
}  // namespace legacymap::test
