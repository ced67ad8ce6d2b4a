/*
 * Tests the shared parts of a chapter, gameplay, manager, HUD and panels, on a test chapter and
 * app. The fixture owns the engine, the app and the chapter, and records what the gameplay reports
 * to the HUD. A typical test prepares user, preferences and tutorials, builds the chapter, calls
 * Start, steps frames and then looks for steps in the chapter's trace. That order matters, because
 * what is prepared after the build or the start can come too late to be seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chapters/core/LocateObjectPrompt.h"
#include "chapters/core/Nira.h"
#include "chapters/core/abilities/FireballSpendableAbility.h"
#include "chapters/core/abilities/IceballSpendableAbility.h"
#include "chapters/core/abilities/LightningBoltSpendableAbility.h"
#include "chapters/core/abilities/ShieldFXController.h"
#include "chapters/core/abilities/ShieldSpendableAbility.h"
#include "chapters/core/tests/CharacterFixtures.h"
#include "chapters/core/tests/TestChapter.h"
#include "chapters/data/NiraConstants.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "host/log/DeveloperLog.h"
#include "location/core/FactoryPool.h"

namespace chapters {
namespace {

using test::Trace;
using Abilities = NiraConstants::SpendableAbilities;

// Lets the tables name abilities by type, while uses and reports are keyed by id.
std::string IdOf(const char* type) { return Abilities::GetSpendableIdFromSpendableType(type); }

// Compares whole entries, so "tutorial over" does not match the step "tutorial over, paused".
bool Has(const Trace& trace, const std::string& step) {
    return std::find(trace.begin(), trace.end(), step) != trace.end();
}
long Count(const Trace& trace, const std::string& step) { return std::count(trace.begin(), trace.end(), step); }

// Table tests call Fresh for a row that must not inherit anything from the row before.
class ChapterBases : public ::testing::Test {
public:
    // A fresh world per case: engine, app and chapter->
    std::unique_ptr<test::TestChapter> chapterOwned;
    std::unique_ptr<test::ChapterApp> appOwned;
    // Last of the three owners, so that destruction in reverse order also ends the engine first,
    // then the app and then the chapter, as Teardown does.
    std::unique_ptr<engine::Engine> engineOwned;
    // These three only borrow from the owners above. Fresh sets them anew, so a pointer copied
    // before it must not be used after it.
    engine::Engine* e = nullptr;
    test::ChapterApp* app = nullptr;
    test::TestChapter* chapter = nullptr;
    std::vector<std::string> Errors() { return engine::test::LoggedErrors(*e); }
    std::vector<std::string> Warnings() { return engine::test::LoggedWarnings(*e); }
    // What the gameplay reported to the HUD: id, success and the game time.
    struct Report {
        std::string id;
        bool success;
        double at;
    };
    std::vector<Report> reports;

    ChapterBases() { Fresh(); }
    ~ChapterBases() override { Teardown(); }

    // The engine's teardown still reaches the app; the offline store goes before the engine.
    void Teardown() {
        if (appOwned) appOwned->offline.reset();
        engineOwned.reset();
        appOwned.reset();
        chapterOwned.reset();
    }

    void Fresh() {
        // The old world has to be gone before another engine is made, so that two engines never
        // live side by side.
        Teardown();
        engineOwned = std::make_unique<engine::Engine>(engine::test::QuietOptions());
        appOwned = std::make_unique<test::ChapterApp>();
        chapterOwned = std::make_unique<test::TestChapter>();
        e = engineOwned.get();
        app = appOwned.get();
        chapter = chapterOwned.get();
        reports.clear();
    }

    // By default a guest with the spendables panel. The app is installed and the user signed in
    // before the chapter is built, because the chapter is built on that app. The HUD listener
    // comes last, when the chapter's HUD exists.
    void Build(test::TestChapter::Options options = {}, bool withPanel = true, bool signedIn = false) {
        app->Install(withPanel);
        app->SignIn(signedIn);
        chapter->Build(*app, options);
        chapter->hud->OnExecuteSpendableAbility += [this](const std::string& id, bool success) {
            reports.push_back({id, success, e->GameTime()});
        };
    }
    // An id that was never used has no entry and counts as 0.
    int Used(const std::string& id) const {
        auto it = chapter->gameplay->SpendablesUsed().find(id);
        return it == chapter->gameplay->SpendablesUsed().end() ? 0 : it->second;
    }
    engine::Prefs& Prefs() { return e->GetPrefs(); }
    // Tests store "True" under this key to play as someone who has already seen the panel.
    std::string PanelKey() const { return "ChapterGameplay_SpendablesTutorial_Shown"; }
    bool PanelShown() const { return app->spendablesPanel && app->spendablesPanel->GetSceneObject()->ActiveSelf(); }
    // The second after the hide gives the panel time to close and the start of play time to go on.
    void DismissPanel() {
        app->spendablesPanel->HideTween();
        e->StepSeconds(1);
    }
};

// --- the dispatch of the bar's abilities -----------------------------------------------------------

TEST_F(ChapterBases, EachAbilityIsReportedAsItsRowSaysAndOnlySuccessfulUsesCount) {
    // The rows run on one chapter, so time and use counts carry over from row to row.
    Build();
    auto* object = chapter->gameplay->GetSceneObject();
    chapter->gameplay->fireballSpendableAbility = object->AddComponent<FireballSpendableAbility>();
    chapter->gameplay->weapon_Iceball = object->AddComponent<IceballSpendableAbility>();
    // A bolt without its effect cannot fire.
    chapter->gameplay->weapon_LightningBolt = object->AddComponent<LightningBoltSpendableAbility>();
    e->StepSeconds(1);

    // A row lists taps with the pause before each, the successes reported for them, and the type
    // whose count should grow by the given number of uses.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, double>> taps;  // type, seconds after the last
        std::vector<bool> reported;                         // successes, in order
        const char* counted;
        int uses;
    };
    for (const Case& c : {
             // The pair of rows brackets the fireball's waiting time: a second tap after 0.25 s
             // succeeds, one after 0.15 s is refused. The refused tap is still reported, as a
             // failure.
             Case{"two fireballs 0.25 s apart", {{"Fireball", 0}, {"Fireball", 0.25}}, {true, true}, "Fireball", 2},
             Case{"two fireballs 0.15 s apart", {{"Fireball", 0}, {"Fireball", 0.15}}, {true, false}, "Fireball", 1},
             Case{"an iceball", {{"Iceball", 0}}, {true}, "Iceball", 1},
             Case{"a bolt that cannot fire", {{"LightningBolt", 0}}, {false}, "LightningBolt", 0},
             Case{"a type outside the table", {{"Sword", 0}}, {}, "Fireball", 0},
         }) {
        reports.clear();
        // Earlier rows have already raised the counts, so only the difference is compared.
        const int before = Used(IdOf(c.counted));
        std::vector<double> tappedAt;
        for (const auto& [type, after] : c.taps) {
            e->StepSeconds(after);
            // Taken right before the tap, since the delay of the report with the same index is
            // measured from here.
            tappedAt.push_back(e->GameTime());
            chapter->gameplay->DoTryExecuteSpendableAbility(type);
        }
        // Longer than the 0.2 s a report takes, so the last tap's report is in before the count is
        // checked.
        e->StepSeconds(0.5);
        // Must stop the test on a mismatch, because the loop below uses the index of a report to
        // read the expected values.
        ASSERT_EQ(reports.size(), c.reported.size()) << c.name;
        for (size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].success, c.reported[i]) << c.name;
            EXPECT_EQ(reports[i].id, IdOf(c.taps[i].first)) << c.name;
            // Reported 0.2 s after the tap, never earlier.
            EXPECT_GE(reports[i].at, tappedAt[i] + 0.2 - 1e-6) << c.name;
            // The extra 0.05 s leaves room for the frame in which the report falls due.
            EXPECT_LE(reports[i].at, tappedAt[i] + 0.2 + 0.05) << c.name;
        }
        EXPECT_EQ(Used(IdOf(c.counted)) - before, c.uses) << c.name;
        // Keeps the last tap of this row from holding back the first tap of the next.
        e->StepSeconds(0.5);
    }
}

// A fireball ability that notes where each shot goes.
class NotedFireball : public FireballSpendableAbility {
public:
    struct Shot {
        location::IInteractable* owner;
        engine::Vector3 start, end;
    };
    std::vector<Shot> shots;
    // Replaces the real shot, so nothing flies and the noted start and end are all that happens.
    void Execute(location::IInteractable* owner, engine::Vector3 start, engine::Vector3 end) override {
        shots.push_back({owner, start, end});
    }
};

TEST_F(ChapterBases, ShotsStartAtTheirOffsetsAndFlyFifteenUnitsTheHeroinesTowardsHerTarget) {
    Build();
    auto* fireball = chapter->gameplay->GetSceneObject()->AddComponent<NotedFireball>();
    chapter->gameplay->fireballSpendableAbility = fireball;
    // Called by hand, as the ability is put in place after the chapter was built.
    chapter->gameplay->SetupFireball();
    Nira* heroine = chapter->gameplay->GetNira();
    heroine->GetTransform()->SetPosition({0, 0, 0});
    // At the origin and unrotated, her own axes are the world's, so the start can be compared
    // directly with the offset.
    heroine->GetTransform()->SetRotation(engine::Quaternion::Identity());
    engine::SceneObject* target = engine::SceneObject::Create("Target");
    target->GetTransform()->SetPosition({0, 1, -10});  // behind her
    heroine->OnExecuteFireball(heroine->GetTransform(), target->GetTransform());
    ASSERT_EQ(fireball->shots.size(), 1u);
    const auto& shot = fireball->shots[0];
    EXPECT_EQ(shot.owner, heroine);
    EXPECT_NEAR((shot.start - engine::Vector3(0.22f, 1.0f, 0.5f)).Magnitude(), 0, 1e-4);
    // The target is about 10.5 units from the start, so the length of 15 shows that the shot does
    // not end at the target.
    EXPECT_NEAR((shot.end - shot.start).Magnitude(), 15, 1e-3);
    // The dot product of two unit vectors is 1 only when they point the same way, here back past
    // the heroine.
    EXPECT_NEAR(engine::Vector3::Dot((shot.end - shot.start).Normalized(),
                                     (target->GetTransform()->Position() - shot.start).Normalized()),
                1, 1e-4);

    // The player's shot leaves from below and in front of the camera.
    e->StepSeconds(0.5);
    ASSERT_TRUE(chapter->gameplay->ExecutePlayerFireball());
    // at() throws when the second shot is absent, where an index would read past the end.
    const auto& player = fireball->shots.at(1);
    EXPECT_NEAR((player.start - engine::Vector3(0, -0.15f, 0.2f)).Magnitude(), 0, 1e-4);
    EXPECT_NEAR((player.end - player.start).Magnitude(), 15, 1e-3);
}

TEST_F(ChapterBases, AShieldIsReportedOnceItCanBeRaisedAgainAndBlocksTheHeroinesDamage) {
    Build();
    auto* shield = engine::SceneObject::Create("Shield")->AddComponent<ShieldSpendableAbility>();
    auto* fx = engine::SceneObject::Create("ShieldFX")->AddComponent<ShieldFXController>();
    shield->FXController = fx;
    chapter->gameplay->shieldSpendableAbility = shield;
    chapter->gameplay->DoTryExecuteSpendableAbility("Shield");
    // The use is counted in the call itself, while the report needs the 0.3 s below.
    EXPECT_EQ(Used(IdOf("Shield")), 1);
    e->StepSeconds(0.3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].success);
    // Raised: a blow at the heroine is blocked, no damage is done.
    chapter->gameplay->DoTryDamageNira(nullptr);
    EXPECT_FALSE(Has(chapter->trace, "damage"));
    // The same blow is struck again with the shield down, which shows that the shield alone had
    // stopped the first one.
    chapter->gameplay->HidePlayerShield();
    chapter->gameplay->DoTryDamageNira(nullptr);
    EXPECT_TRUE(Has(chapter->trace, "damage"));
}

TEST_F(ChapterBases, WhileTheTutorialMonsterLivesUsesAreNotCountedAndReportFailure) {
    Build();
    // The list needs its entry before the manager picks a tutorial from it on the next line.
    app->AddTutorials(1);
    chapter->manager->SetupNewLevelTutorial();
    auto* object = chapter->gameplay->GetSceneObject();
    chapter->gameplay->fireballSpendableAbility = object->AddComponent<FireballSpendableAbility>();
    chapter->Start();
    // A guest sees the panel first, and the tutorial monster comes once it is gone.
    DismissPanel();
    ASSERT_TRUE(Has(chapter->trace, "tutorial monster monster0"));
    EXPECT_TRUE(Has(chapter->trace, "level-up tutorial monster0"));
    EXPECT_FALSE(chapter->gameplay->CountingUses());

    chapter->gameplay->DoTryExecuteSpendableAbility("Fireball");
    e->StepSeconds(0.3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].success);  // the shot left, but the bar keeps its count
    EXPECT_EQ(Used(IdOf("Fireball")), 0);

    chapter->gameplay->DoTutorialMonsterKilled();
    EXPECT_TRUE(Has(chapter->trace, "level-up tutorial hidden"));
    e->StepSeconds(0.5);
    // Counting stays off for a while after the kill: still at 0.5 s, no longer at 1.1 s.
    EXPECT_FALSE(chapter->gameplay->CountingUses());
    e->StepSeconds(0.6);
    EXPECT_TRUE(chapter->gameplay->CountingUses());
    EXPECT_TRUE(Has(chapter->trace, "tutorial over"));
    EXPECT_TRUE(Has(chapter->trace, "started"));
    // The guest's tutorial was none stored: clearing it leaves no key.
    EXPECT_FALSE(Prefs().HasKey(chapter->manager->PreferencesKey_LeveledUpTutorialUUID()));

    chapter->gameplay->DoTryExecuteSpendableAbility("Fireball");
    e->StepSeconds(0.3);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[1].success);
    EXPECT_EQ(Used(IdOf("Fireball")), 1);
}

// --- the start of play -----------------------------------------------------------------------------

TEST_F(ChapterBases, AGuestSeesTheSpendablesPanelAtEveryPlayASignedInPlayerOnce) {
    // The length of panelShown is also the number of plays in a row.
    struct Case {
        const char* name;
        bool signedIn;
        std::vector<bool> panelShown;  // per play
    };
    for (const Case& c : {Case{"guest", false, {true, true}}, Case{"signed in", true, {true, false}}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build({}, true, c.signedIn);
        for (bool shown : c.panelShown) {
            // Emptied for each play, so the counts of 1 below belong to this play alone.
            chapter->trace.clear();
            chapter->Start();
            e->Step(2);
            EXPECT_EQ(PanelShown(), shown);
            // While the panel is up the play must not have started; without it, two frames are
            // enough.
            EXPECT_EQ(Has(chapter->trace, "started"), !shown);
            if (shown) DismissPanel();
            EXPECT_EQ(Count(chapter->trace, "started"), 1);
            EXPECT_TRUE(Has(chapter->trace, "tutorial over"));
            // A second hide of the panel in the same play starts nothing.
            app->spendablesPanel->HideTween();
            e->StepSeconds(1);
            EXPECT_EQ(Count(chapter->trace, "started"), 1);
            EXPECT_EQ(Count(chapter->trace, "tutorial over"), 1);
            // The next play of the same chapter.
            chapter->gameplay->GameOver({});
            // Ends and sets up the same gameplay instead of calling Fresh, so that a signed-in
            // player is still known to have seen the panel in the second play.
            chapter->gameplay->Cleanup();
            chapter->gameplay->Setup();
        }
    }
}

TEST_F(ChapterBases, ThePanelShowsTheGamesSpendablesPicturesByHowTheirIconsAreWorked) {
    // In the first row the lens has no picture and the potion has one, yet both are expected in
    // neither list.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, bool>> spendables;  // type, has a picture
        std::vector<const char*> tapped, held;
    };
    for (const Case& c : {
             Case{"tapped and held",
                  {{"Fireball", true},
                   {"BowArrow", true},
                   {"Lens", false},
                   {"Shield", true},
                   {"PotionHealth", true}},
                  {"Fireball", "Shield"},
                  {"BowArrow"}},
             Case{"no pictures", {{"Fireball", false}}, {}, {}},
         }) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build();
        // Keeps the texture made for each type, so that the panel's sprites can be checked by
        // pointer and not by looks.
        std::map<std::string, std::shared_ptr<engine::Texture2D>> textures;
        for (const auto& [type, pictured] : c.spendables) {
            auto definition = std::make_shared<session::DataSpendable>();
            definition->Id = IdOf(type);
            if (pictured) definition->Texture = textures[type] = engine::Texture2D::Create(4, 4);
            // Added before Start, since the panel is filled from these definitions when it is
            // shown.
            app->games->Spendables().push_back(definition);
        }
        chapter->Start();
        e->Step(2);
        ASSERT_TRUE(PanelShown());
        location::SpendablesTutorialPanel* panel = app->spendablesPanel;
        // An empty sprite becomes null instead of being dropped, so a gap in the panel's list
        // makes the comparison fail.
        auto texturesOf = [](const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
            std::vector<engine::Texture2D*> out;
            for (const auto& sprite : sprites) out.push_back(sprite ? sprite->GetTexture().get() : nullptr);
            return out;
        };
        auto expected = [&](const std::vector<const char*>& types) {
            std::vector<engine::Texture2D*> out;
            for (const char* type : types) out.push_back(textures[type].get());
            return out;
        };
        // The lists are compared in order, unlike the icon row below, which is compared as a set.
        EXPECT_EQ(texturesOf(panel->_possibleTapSpendables), expected(c.tapped));
        EXPECT_EQ(texturesOf(panel->_possibleHoldSpendables), expected(c.held));
        // The demonstrated row shows each of them.
        std::set<engine::Texture2D*> all, row;
        for (const auto* types : {&c.tapped, &c.held})
            for (const char* type : *types) all.insert(textures[type].get());
        // Icons without a sprite are passed over, and a picture shown more than once counts once
        // in the set.
        for (engine::Transform* icon : panel->_trans_SelectorIconsRoot->Children())
            if (const auto& sprite = icon->GetSceneObject()->GetComponent<engine::Image>()->GetSprite())
                row.insert(sprite->GetTexture().get());
        EXPECT_EQ(row, all);
        EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(ChapterBases, WithoutThePanelThePlayGoesOnAtOnceAsForAPlayerWhoHasSeenIt) {
    // The app is installed without the panel, and this guest, who would otherwise be held by it,
    // starts within two frames.
    Build({}, false);
    chapter->Start();
    e->Step(2);
    EXPECT_TRUE(Has(chapter->trace, "started"));
    EXPECT_TRUE(Has(chapter->trace, "tutorial over"));
    EXPECT_TRUE(Has(chapter->trace, "bar"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ChapterBases, AStartThatFindsTheGamePausedGoesOnOnceItResumes) {
    Build({}, true, true);
    // Marked as seen, so that the pause is the one thing that can hold back the start.
    Prefs().SetString(PanelKey(), "True");
    chapter->Start();
    // Paused after Start but before the first frame, so the start meets the pause on its way.
    chapter->gameplay->PauseGame();  // an offer at the start to a player who owns nothing
    e->Step(5);
    // The tutorial step ends in the pause under an entry of its own; the plain entry and "started"
    // appear after the game resumes.
    EXPECT_TRUE(Has(chapter->trace, "tutorial over, paused"));
    EXPECT_FALSE(Has(chapter->trace, "started"));
    chapter->gameplay->ResumeGame();
    e->Step(2);
    EXPECT_TRUE(Has(chapter->trace, "started"));
    EXPECT_TRUE(Has(chapter->trace, "tutorial over"));
}

TEST_F(ChapterBases, TheSpendableLocationStartsNoTutorial) {
    Build();
    // Set before Start. The panel would otherwise be due, since this player is a guest.
    chapter->gameplay->SetGameStateKey("SPENDABLE_LOCATION");
    chapter->Start();
    e->Step(3);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Has(chapter->trace, "tutorial over"));
    EXPECT_FALSE(Has(chapter->trace, "started"));
}

// --- the level-up tutorial that is due -------------------------------------------------------------

TEST_F(ChapterBases, TheLevelUpTutorialIsChosenFromThePlayerAndTheStoredLevel) {
    // The rows cover which source wins: a guest gets the first tutorial in spite of a stored 5,
    // and so does a new player of level 0. Otherwise the stored number is the index, cut to the
    // last entry, so 9 gives monster6 and 3 gives monster3. A missing or unreadable number gives
    // none.
    struct Case {
        const char* name;
        bool signedIn;
        int level;
        const char* stored;  // none when null
        const char* monster;  // the tutorial played, none when null
    };
    for (const Case& c : {Case{"a guest", false, 3, "5", "monster0"}, Case{"a new player", true, 0, nullptr, "monster0"},
                          Case{"stored 9", true, 2, "9", "monster6"}, Case{"level 2 without a key", true, 2, nullptr, nullptr},
                          Case{"letters", true, 2, "nine", nullptr}, Case{"stored 3", true, 4, "3", "monster3"}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        app->Install();
        app->SignIn(c.signedIn);
        // Seven entries, monster0 to monster6.
        app->AddTutorials(7);
        // Worked out without the manager, because the value has to be stored before the chapter is
        // built.
        const std::string key = NiraLocationGameManager::GeneratePreferencesKeyForType("ChapterManager");
        if (c.stored) Prefs().SetString(key, c.stored);
        chapter->Build(*app, {.level = c.level});
        EXPECT_EQ(chapter->manager->PreferencesKey_LeveledUpTutorialUUID(), key);
        // A guest's name is empty, which leaves two underscores in a row.
        EXPECT_EQ(key, c.signedIn ? "ShowLevelUpTutorial_nira_fan_ChapterManager" : "ShowLevelUpTutorial__ChapterManager");
        Prefs().SetString(PanelKey(), "True");
        chapter->Start();
        e->Step(3);
        // The mark stored above has no effect for a guest, who still has to dismiss the panel
        // before the tutorial begins.
        if (PanelShown()) DismissPanel();  // a guest's
        if (!c.monster) {
            EXPECT_FALSE(chapter->gameplay->NewLevelTutorialToShow());
            EXPECT_TRUE(Has(chapter->trace, "tutorial over"));
            continue;
        }
        EXPECT_TRUE(Has(chapter->trace, std::string("tutorial monster ") + c.monster));
        // With a tutorial monster alive the tutorial is not over yet; that takes the kill and the
        // wait below.
        EXPECT_FALSE(Has(chapter->trace, "tutorial over"));
        chapter->gameplay->DoTutorialMonsterKilled();
        e->StepSeconds(1.2);
        EXPECT_TRUE(Has(chapter->trace, "tutorial over"));
        EXPECT_FALSE(Prefs().HasKey(key));  // the played tutorial's key is gone
    }
}

TEST_F(ChapterBases, AShortTutorialListEndsInItsLastEntryAndATutorialWithoutMonsterIsNone) {
    app->Install();
    app->SignIn(true);
    app->AddTutorials(2);
    // With two entries the last index is 1, so the stored 5 is cut to monster1.
    Prefs().SetString("ShowLevelUpTutorial_nira_fan_ChapterManager", "5");
    chapter->Build(*app, {.level = 5});
    EXPECT_EQ(chapter->gameplay->NewLevelTutorialToShow()->Monsters.front(), "monster1");

    // Empties the chosen tutorial itself. It must then be treated as no tutorial, so the play
    // starts and uses count at once.
    chapter->gameplay->NewLevelTutorialToShow()->Monsters.clear();
    Prefs().SetString(PanelKey(), "True");
    chapter->Start();
    e->Step(3);
    EXPECT_TRUE(Has(chapter->trace, "started"));
    EXPECT_TRUE(chapter->gameplay->CountingUses());
}

TEST_F(ChapterBases, ALevelUpIsStoredWithItsLevelOnTheLegacyOutroPath) {
    app->Install();
    app->SignIn(true);
    chapter->Build(*app, {.level = 2});
    auto answer = std::make_shared<backend::PayloadTransactionCollectible>();
    answer->experience.emplace();
    // One above the level the chapter was built with, so the stored "3" can only come from the
    // answer and not from the chapter's own 2.
    answer->experience->level = 3;
    chapter->outro->SetOutroData(answer);
    chapter->outro->leveledUp = true;
    chapter->manager->SaveLevelUp();
    EXPECT_EQ(Prefs().GetString("ShowLevelUpTutorial_nira_fan_ChapterManager"), "3");
    chapter->outro->leveledUp = false;
    chapter->outro->SetOutroData(nullptr);
    // Removes the key written above; its absence after the next call then proves that nothing was
    // written without a level-up.
    Prefs().DeleteAll();
    chapter->manager->SaveLevelUp();
    EXPECT_FALSE(Prefs().HasKey("ShowLevelUpTutorial_nira_fan_ChapterManager"));
}

// --- win, lose and the potion rescue ---------------------------------------------------------------

TEST_F(ChapterBases, APotionRescueIsOfferedOnThePanelThenAsAPurchaseOnlineOrTheLossOffline) {
    // The first loss of health runs alike in all rows. The second leads to the purchase only
    // online with a hook set, and to the loss otherwise.
    struct Case {
        const char* name;
        bool offline;
        bool hook;
        const char* second;  // the step of the second loss of health
    };
    for (const Case& c : {Case{"online", false, true, "impulse"}, Case{"offline", true, true, "lose"},
                          Case{"online without a hook", false, false, "lose"}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build({}, true, true);
        // One potion, enough for the rescue on the panel and for no second one.
        app->user->spendables.Set(PotionHealthSpendableAbility::PotionHealthSpendableId, 1);
        app->offline->SetUseOfflineMode(c.offline);
        int impulses = 0;
        // Kept so that the test can answer the offer later. It stays empty in the rows where no
        // offer is made.
        NiraLocationGameplay::PotionReply impulseReply;
        if (c.hook)
            chapter->gameplay->OnShowHealthPotionImpulse = [&](std::shared_ptr<session::DataSpendable>,
                                                              NiraLocationGameplay::PotionReply reply) {
                ++impulses;
                chapter->trace.push_back("impulse");
                impulseReply = reply;
            };
        chapter->gameplay->GetData()->SetTotalHealth(2);
        // One point left of two: the next blow is the last, and a refill to 2 can be told from the
        // old value.
        chapter->gameplay->GetData()->SetHealth(1);
        Prefs().SetString(PanelKey(), "True");
        chapter->Start();
        e->Step(2);

        chapter->gameplay->DoTryDamageNira(nullptr);
        EXPECT_TRUE(Has(chapter->trace, "potion panel"));
        EXPECT_FALSE(chapter->gameplay->IsGameActive());
        // Switched off by hand, so that the check after the rescue shows that the rescue switches
        // her on again.
        chapter->gameplay->GetNira()->SetActive(false);
        // The countdown is expected to be running after this second, before the answer is given.
        e->StepSeconds(1);
        HealthPotionUI* potion = chapter->hud->_healthPotionUI.Get();
        EXPECT_TRUE(potion->IsCountingDown());
        potion->Dismiss(true, false);
        potion->Dismiss(true, false);  // one answer counts
        EXPECT_TRUE(chapter->gameplay->IsGameActive());
        EXPECT_TRUE(chapter->gameplay->GetNira()->IsActive());  // her walks and speeches go on
        EXPECT_EQ(chapter->gameplay->GetData()->GetHealth(), 2);
        EXPECT_EQ(Used(PotionHealthSpendableAbility::PotionHealthSpendableId), 1);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().id, PotionHealthSpendableAbility::PotionHealthSpendableId);
        EXPECT_TRUE(reports.back().success);

        // The rescue has filled her health to 2, so it takes two blows to lose it again.
        chapter->gameplay->DoTryDamageNira(nullptr);
        chapter->gameplay->DoTryDamageNira(nullptr);
        // Still 1 after the second loss of health: the panel is not offered again in this play.
        EXPECT_EQ(Count(chapter->trace, "potion panel"), 1);
        EXPECT_TRUE(Has(chapter->trace, c.second));
        EXPECT_EQ(impulses, c.second == std::string("impulse") ? 1 : 0);
        if (impulseReply) {
            // False declines the purchase, and the loss that was held back then follows.
            impulseReply(false);
            EXPECT_TRUE(Has(chapter->trace, "lose"));
        }
        // One loss in each row, whether it came at once or after the declined offer.
        EXPECT_EQ(Count(chapter->trace, "lose"), 1);
    }
}

TEST_F(ChapterBases, ARescueOnAHudWithoutPotionPanelOrWithoutAnyHudIsALoss) {
    for (bool anyHud : {true, false}) {
        SCOPED_TRACE(anyHud ? "no potion panel" : "no HUD");
        Fresh();
        Build({}, true, true);
        // A signed-in player with a potion would be offered the rescue, so the loss below is due
        // to the HUD alone.
        app->user->spendables.Set(PotionHealthSpendableAbility::PotionHealthSpendableId, 1);
        chapter->hud->_healthPotionUI = nullptr;
        if (!anyHud) chapter->gameplay->gameplayUI = nullptr;
        // With a single point of health one blow is enough.
        chapter->gameplay->GetData()->SetTotalHealth(1);
        chapter->gameplay->GetData()->SetHealth(1);
        Prefs().SetString(PanelKey(), "True");
        chapter->Start();
        e->Step(2);
        // Without a HUD the start's tutorial steps end at once.
        EXPECT_TRUE(Has(chapter->trace, "started"));
        chapter->gameplay->DoTryDamageNira(nullptr);
        EXPECT_EQ(Count(chapter->trace, "lose"), 1);
    }
}

TEST_F(ChapterBases, AGuestLosesAtOnceWithoutAPotionOffer) {
    Build();
    chapter->gameplay->GetData()->SetTotalHealth(1);
    chapter->gameplay->GetData()->SetHealth(1);
    chapter->Start();
    // The guest's panel holds back the start, so it has to go before the blow can count in a
    // running game.
    DismissPanel();
    chapter->gameplay->DoTryDamageNira(nullptr);
    EXPECT_TRUE(Has(chapter->trace, "lose"));
    EXPECT_FALSE(Has(chapter->trace, "potion panel"));
}

// --- rosters, the manager's hand-over ---------------------------------------------------------------

TEST_F(ChapterBases, TheRosterOfTheLevelFiltersTheDemonsAndLevelsBeyondUseTheLast) {
    // Level 5 lies beyond the three rosters, so the last one, with the wraith, is used.
    Build({.level = 5});
    auto* demons = engine::SceneObject::Create("Demons")->AddComponent<DemonManager>();
    auto* pool = demons->GetSceneObject()->AddComponent<location::FactoryPool>();
    demons->factoryPool = pool;
    chapter->chapter->RostersPerLevel = {{"imp"}, {"imp", "ghoul"}, {"wraith"}};
    chapter->gameplay->SetupDemonRosters(demons);
    EXPECT_EQ(pool->FactoryIdFilter(), (std::vector<std::string>{"wraith"}));
    // Rosters are counted from 0, so level 1 takes the second.
    chapter->gameplay->SetChapterLevel(1);
    chapter->gameplay->SetupDemonRosters(demons);
    EXPECT_EQ(pool->FactoryIdFilter(), (std::vector<std::string>{"imp", "ghoul"}));

    // Without rosters the filter set for level 1 stays and a warning is logged.
    chapter->chapter->RostersPerLevel.clear();
    chapter->gameplay->SetupDemonRosters(demons);
    EXPECT_EQ(pool->FactoryIdFilter(), (std::vector<std::string>{"imp", "ghoul"}));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"The chapter has no demon rosters; the demon filter stays as it is."}));
}

TEST_F(ChapterBases, AWholePlayRunsTheHeroinesIntroAndOutroStepsToTheOwnersOutro) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        Fresh();
        // Built without the potion, so that a lost game goes straight to the outro.
        Build({.potion = false}, true, true);
        Prefs().SetString(PanelKey(), "True");
        chapter->manager->DoEnterGame("COLLECTIBLE_LOCATION");
        // Steps until the intro and the tutorial are through, with 300 frames as a limit, so a
        // stuck play fails at the assertion instead of hanging.
        for (int i = 0; i < 30 * 10 && !Has(chapter->trace, "tutorial over"); ++i) e->Step();
        ASSERT_TRUE(chapter->gameplay->IsGameActive());
        (won ? chapter->gameplay->win : chapter->gameplay->lose) = true;
        // The flag set above does nothing by itself; the evaluation turns it into the end of the
        // game.
        chapter->gameplay->EvaluateWinLose();
        for (int i = 0; i < 30 * 10 && chapter->owner.outros.empty(); ++i) e->Step();
        // One entry with the right result also shows that the outro was reached a single time.
        EXPECT_EQ(chapter->owner.outros, std::vector<bool>{won});
        EXPECT_EQ(chapter->owner.sends, 1);
        EXPECT_EQ(chapter->manager->IsWon(), won);
        EXPECT_EQ(chapter->outro->IsWon(), won);
    }
}

// A prompt that notes what it was asked to show and how often it was hidden.
class NotedPrompt : public LocateObjectPrompt {
public:
    std::vector<std::string> shown;
    int hidden = 0;
    void ShowLocateTargetPrompt(engine::Transform* target, const std::string& name) override {
        // Joins the object's name and the name displayed, so one string shows both which object
        // was meant and what the player reads.
        shown.push_back(target->GetSceneObject()->Name() + " " + name);
    }
    void Hide() override { ++hidden; }
};

TEST_F(ChapterBases, TheHeroineIsLocatedWithThePromptUnderHerNameOnceAndItIsHidden) {
    app->Install();
    // The displayed name comes from the translations, so it is set before the chapter is built.
    app->app.translations["NIRA_HEROS_NAME"] = "Nira";
    auto* prompt = engine::SceneObject::Create("Prompt")->AddComponent<NotedPrompt>();
    chapter->Build(*app, {.prompt = prompt});
    EXPECT_EQ(prompt->CameraTrans(), engine::Camera::Main()->GetTransform());
    chapter->manager->LocateNira();
    EXPECT_EQ(prompt->shown, std::vector<std::string>{"Nira Nira"});
    EXPECT_EQ(prompt->Offset(), engine::Vector3(0, 1, 0));
    // Plays the part of the prompt reporting that the heroine has been found.
    prompt->OnObjectLocated();
    EXPECT_FALSE(prompt->OnObjectLocated);  // it removed itself
    EXPECT_EQ(prompt->hidden, 1);

    // Without a prompt the locate step is skipped.
    chapter->manager->locateObjectPrompt = nullptr;
    chapter->manager->LocateNira();
    // With the prompt gone this call must do nothing to it, so the count stays at 1.
    chapter->manager->OnNiraLocated();
    EXPECT_EQ(prompt->hidden, 1);
}

TEST_F(ChapterBases, TheManagerHandsTheCollectibleAndTheOutcomeToThePanelsAndTakesTheEnvironmentsPlacement) {
    // The empty dress sends the build looking for a wardrobe, which accounts for the one error
    // expected below.
    Build({.level = 1, .currentXP = 20, .dress = {}});
    EXPECT_EQ(chapter->intro->Collectible(), chapter->chapter);
    EXPECT_EQ(chapter->outro->Collectible(), chapter->chapter);
    EXPECT_EQ(chapter->gameplay->ChapterLevel(), 1);
    EXPECT_EQ(chapter->manager->CurrentXP(), 20);
    EXPECT_EQ(chapter->manager->NextLevelXP(), 100);
    // The heroine has no wardrobe here.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Nira or Wardrobe could not be found."}));

    engine::SceneObject* environment = engine::SceneObject::Create("Environment");
    environment->GetTransform()->SetPosition({1, 0, 2});
    environment->GetTransform()->SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    // The manager takes over both position and rotation. The rotation is checked as the angle
    // between the two, which is 0 when they agree.
    chapter->manager->SetEnvironmentTransform(environment->GetTransform());
    EXPECT_NEAR((chapter->manager->GetTransform()->Position() - engine::Vector3(1, 0, 2)).Magnitude(), 0, 1e-5);
    EXPECT_NEAR(engine::Quaternion::Angle(chapter->manager->GetTransform()->Rotation(),
                                          engine::Quaternion::Euler({0, 90, 0})),
                0, 1e-3);

    // Called without a play, to show that the manager keeps the result and also passes it to the
    // outro.
    chapter->manager->DoWin(chapter->gameplay);
    EXPECT_TRUE(chapter->manager->IsWon());
    EXPECT_TRUE(chapter->outro->IsWon());
}

}  // namespace
}  // namespace chapters
