/*
 * Checks the feature tutorial elements through the texts they return and through the copy a
 * renderer works on. A helper puts an element of a given type on an object of its own, and the
 * fixture supplies the engine and, on request, a dictionary with two languages. The tests go from
 * built-in English texts to translated ones, then to a banner that takes a badge name from fake
 * data managers, and end with cloning an element from one canvas to another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/AchievementBadge.h"
#include "backend/payloads/ChallengeInfo.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/testing/FakeGameDataManager.h"
#include "core/testing/FakeUserGameDataManager.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "host/localization/dictionary/LocDictionary.h"
#include "tutorials/AvatarTutorialElement.h"
#include "tutorials/ChallengeBannerTutorialElement.h"
#include "tutorials/GameSelectorTutorialElement.h"
#include "tutorials/InfiniteRunnerTutorialElement.h"
#include "tutorials/InventoryTutorialElement.h"
#include "tutorials/PlumoraTutorialElement.h"
#include "tutorials/TutorialRenderer.h"

namespace tutorials {
namespace {

// Works for any element class that names its enumeration TutorialType and takes a value through
// SetTutorial. The object starts with no parent and no canvas, which is enough for reading texts;
// a test that clones the element must first put it under a canvas. The tests never delete what
// they get here.
template <class T>
T* MakeElement(typename T::TutorialType type) {
    T* element = engine::SceneObject::CreateWith<engine::RectTransform>("Element")->template AddComponent<T>();
    element->SetTutorial(type);
    return element;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own engine. The
// dictionary stays null unless a test calls AddTables.
class FeatureTutorialElementTest : public ::testing::Test {
protected:
    // English and Spanish tables holding the avatar record texts, as built into the app.
    void AddTables() {
        // `texts` is the inside of a JSON object, already quoted and separated by commas; nothing
        // is escaped here. A call with "en" and "K":"v" yields an object named en whose
        // key_to_string is {"K":"v"}, and the closing "}}" ends both that map and the whole
        // object.
        auto table = [](const std::string& language, const std::string& texts) {
            std::string json = R"({"name":")" + language + R"(","modified_on":"2000-01-01T00:00:00Z","key_to_string":{)" +
                               texts + "}}";
            return std::make_shared<engine::content::TextAsset>(language,
                                                                std::vector<uint8_t>(json.begin(), json.end()));
        };
        dictionary = engine::SceneObject::Create("Localization")->AddComponent<host::LocDictionary>();
        // The Spanish table has the title but leaves out the text on purpose, which is what lets a
        // test see the fallback to English.
        dictionary->SetBuiltInTranslations(
            {table("en", R"("TUTORIAL_AVATAR_RECORD_TITLE":"Record!","TUTORIAL_AVATAR_RECORD_TEXT":"Hold to record.")"),
             table("es", R"("TUTORIAL_AVATAR_RECORD_TITLE":"¡Graba!")")});
        dictionary->Setup();
    }

    engine::Engine e{engine::test::QuietOptions()};
    host::LocDictionary* dictionary = nullptr;
};

// No tables are added, so the texts are the English ones built into the elements. A type without
// texts and a value outside the enumeration must both give empty strings.
TEST_F(FeatureTutorialElementTest, EnglishTextsWithoutTranslations) {
    using Avatar = AvatarTutorialElement::TutorialType;
    using Runner = InfiniteRunnerTutorialElement::TutorialType;
    using Plumora = PlumoraTutorialElement::TutorialType;
    struct Case {
        const char* name;
        // A function instead of a ready element, so that each element is made inside the loop,
        // under the trace that names its case.
        std::function<TutorialElement*()> make;
        const char* title;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"avatar record", [] { return MakeElement<AvatarTutorialElement>(Avatar::TUTORIAL_AVATAR_RECORD); },
         "record", "tap and hold to record your avatar"},
        {"runner welcome", [] { return MakeElement<InfiniteRunnerTutorialElement>(Runner::TUTORIAL_INFINITE_RUNNER_WELCOME); },
         "", "welcome to Dash Vale! escape villains and collect coins"},
        {"runner speed boost",
         [] { return MakeElement<InfiniteRunnerTutorialElement>(Runner::TUTORIAL_INFINITE_RUNNER_SPEED_BOOST); },
         "speed boost", "run over speed boosts to earn more meters fast. \n \n tap to continue!"},
        {"runner end (no texts)",
         [] { return MakeElement<InfiniteRunnerTutorialElement>(Runner::TUTORIAL_INFINITE_RUNNER_END); }, "", ""},
        {"plumora welcome (-2)", [] { return MakeElement<PlumoraTutorialElement>(Plumora::TUTORIAL_PLUMORA_WELCOME); },
         "welcome to Plumora!", "you are now an expert birder"},
        {"plumora idle (-1)", [] { return MakeElement<PlumoraTutorialElement>(Plumora::TUTORIAL_PLUMORA_MAP_IDLE); },
         "keep exploring", "birds are waiting!"},
        {"inventory gorillas market",
         [] {
             return MakeElement<InventoryTutorialElement>(
                 InventoryTutorialElement::TutorialType::TUTORIAL_INVENTORY_GORILLAS_MARKET);
         },
         "gorillas market", "great job advanced gorillas scientist! you’ve unlocked the market"},
        {"game selector tile",
         [] {
             return MakeElement<GameSelectorTutorialElement>(
                 GameSelectorTutorialElement::TutorialType::TUTORIAL_GAME_SELECTOR_TILE);
         },
         "tap to play", "tap a poster to start!"},
        {"value outside the enumeration", [] { return MakeElement<PlumoraTutorialElement>(static_cast<Plumora>(42)); },
         "", ""},
    };
    for (const Case& c : cases) {
        // All cases share the same two checks below, so a failure needs the case name to be told
        // apart.
        SCOPED_TRACE(c.name);
        TutorialElement* element = c.make();
        EXPECT_EQ(element->Title(), c.title);
        EXPECT_EQ(element->Text(), c.text);
    }
}

// Reads one element before and after the language switch: the texts have to be looked up on each
// call, not stored when the element is made.
TEST_F(FeatureTutorialElementTest, TextsFollowTheCurrentLanguage) {
    AddTables();
    auto* element = MakeElement<AvatarTutorialElement>(AvatarTutorialElement::TutorialType::TUTORIAL_AVATAR_RECORD);
    EXPECT_EQ(element->Title(), "Record!");
    EXPECT_EQ(element->Text(), "Hold to record.");
    host::LocDictionary::SetCurrentLanguage("es");
    EXPECT_EQ(element->Title(), "¡Graba!");
    EXPECT_EQ(element->Text(), "Hold to record.");  // English is the fallback of a key
    // A key no table has still reads as its built-in English.
    auto* other = MakeElement<AvatarTutorialElement>(AvatarTutorialElement::TutorialType::TUTORIAL_AVATAR_BACKGROUND);
    EXPECT_EQ(other->Title(), "background");
}

// The running game's data, as the app data manager hands it out, with one current challenge.
class ChallengeUserData : public core::FakeUserGameDataManager {
public:
    // Open to the tests, which change it between two reads of the same element.
    backend::ChallengeInfo challenge;
    // False makes the getter below return null, the state in which no challenge is running.
    bool hasChallenge = true;
    // Points at the member itself, so a later change to the challenge shows through without
    // handing it out again.
    const backend::ChallengeInfo* CurrentChallengeInfo() const override { return hasChallenge ? &challenge : nullptr; }
};
// Searches the fake's own badge list by id; an id that is not in the list gives null, which the
// banner test uses for its unknown badge.
class BadgeGameData : public core::FakeGameDataManager {
public:
    std::shared_ptr<backend::AchievementBadge> GetAchievementBadge(const std::string& id) override {
        for (auto& badge : achievementBadges)
            if (badge->Id == id) return badge;
        return nullptr;
    }
};

// Follows the badge name along its whole route: the app controller leads to the app data, that to
// the current challenge and its badge id, and the game data turns the id into a badge whose name
// lands in the banner's text. All of these fakes are wired up before the first text is read.
TEST_F(FeatureTutorialElementTest, ChallengeBannerNamesTheCurrentChallengesBadge) {
    auto* root = engine::SceneObject::Create("App");
    auto* appData = root->AddComponent<core::FakeAppDataManager>();
    auto* userData = appData->SetupUserGameDataManager<ChallengeUserData>();
    auto* gameData = root->AddComponent<BadgeGameData>();
    appData->SetGameDataManager(gameData);
    core::FakeAppController app;
    app.appDataManager = appData;
    backend::BackendServices::SetAppController(&app);

    auto badge = std::make_shared<backend::AchievementBadge>();
    badge->Id = "silverback";
    badge->LocName.SetPlaceholderText("Silverback {1}");  // braces of its own stay as they are
    gameData->achievementBadges.push_back(badge);
    // Has to equal the badge's Id above, since the lookup compares the two strings.
    userData->challenge.achievementId = "silverback";

    using Type = ChallengeBannerTutorialElement::TutorialType;
    auto* gorillas = MakeElement<ChallengeBannerTutorialElement>(Type::TUTORIAL_CHALLENGE_BANNER_GORILLAS);
    EXPECT_EQ(gorillas->Title(), "congratulations gorillas expert!");
    // The name's own {1} must come through unchanged, which shows that the inserted name is not
    // itself filled in as a pattern.
    EXPECT_EQ(gorillas->Text(), "you just unlocked Silverback {1}, head over to the leaderboard now!");
    auto* nira = MakeElement<ChallengeBannerTutorialElement>(Type::TUTORIAL_CHALLENGE_BANNER_NIRA);
    // This type's text names no badge, so the challenge set above leaves no trace in it.
    EXPECT_EQ(nira->Text(), "tap to play daily challenges");

    // Without a challenge or a badge the name is empty.
    userData->challenge.achievementId = "unknown";
    // The lookup finds no badge for this id, so nothing stands between "unlocked " and the comma.
    EXPECT_EQ(gorillas->Text(), "you just unlocked , head over to the leaderboard now!");
    // One step earlier on the route: now there is no challenge to take an id from, and the text
    // must come out the same.
    userData->hasChallenge = false;
    EXPECT_EQ(gorillas->Text(), "you just unlocked , head over to the leaderboard now!");
    // Neither gap may be logged as an error; for the banner both are ordinary states.
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
    // The controller is a local of this test, so the global pointer to it is cleared before it
    // goes out of scope. The checks above are EXPECTs, which carry on after a failure, so a failed
    // one does not skip this line.
    backend::BackendServices::SetAppController(nullptr);
}

// A renderer reads the texts and anchor from its copy of the element, so the copy must keep them.
TEST_F(FeatureTutorialElementTest, CopyOnTheOverlayKeepsTypeAndAnchor) {
    auto* screen = engine::SceneObject::CreateWith<engine::RectTransform>("Screen");
    screen->AddComponent<engine::Canvas>();
    auto* overlay = engine::SceneObject::CreateWith<engine::RectTransform>("Overlay");
    auto* overlayCanvas = overlay->AddComponent<engine::Canvas>();
    // Takes index 0 on the overlay, as a real backdrop does, because the copy is moved to index 1.
    engine::SceneObject::CreateWith<engine::RectTransform>("Background")->GetTransform()->SetParent(overlay->GetTransform());
    auto* element = MakeElement<PlumoraTutorialElement>(PlumoraTutorialElement::TutorialType::TUTORIAL_PLUMORA_MAP_RECORD);
    // Differs from the default, Center, so the check below can tell a copied anchor from a fresh
    // one.
    element->SetAnchor(AnchorPosition::TopMidpoint);
    // Without a canvas above the element, cloning would log an error and return null. The canvas
    // is the direct parent here, so the path is empty and the element itself is the root of the
    // copy.
    element->GetTransform()->SetParent(screen->GetTransform(), false);

    // Cloning returns the base type. The cast gives null both for a failed clone and for an
    // element of another class, so the ASSERT catches either before the pointer is used.
    auto* copy = dynamic_cast<PlumoraTutorialElement*>(TutorialRenderer::CloneElement(element, overlayCanvas));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, element);
    EXPECT_EQ(copy->Tutorial(), PlumoraTutorialElement::TutorialType::TUTORIAL_PLUMORA_MAP_RECORD);
    EXPECT_EQ(copy->Anchor(), AnchorPosition::TopMidpoint);
    // The texts depend on the type, so reading them from the copy confirms that it works apart
    // from the original.
    EXPECT_EQ(copy->Title(), "record a video");
    EXPECT_EQ(copy->Text(), "tap to record your own birding adventure!");
}

}  // namespace
}  // namespace tutorials
