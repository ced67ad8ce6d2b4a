#pragma once
// A GoldenCircle or Kingdom play from its template: the chapter app of the chapter bases' tests,
// the chapter's definition with one roster, the camera where the play state puts it (1.5 above
// and 2 behind the chapter, looking along it), and the chapter object set up and listened to as
// the chapter state does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "backend/payloads/PayloadAccomplishment.h"
#include "chapters/core/CharacterAttachmentsManager.h"
#include "chapters/core/Nira.h"
#include "chapters/core/abilities/ShieldProjectile.h"
#include "chapters/core/tests/TestChapter.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/game/TumbraCollectibleObject.h"
#include "chapters/goldencircle/GoldenCircleDemonManager.h"
#include "chapters/goldencircle/GoldenCircleGameManager.h"
#include "chapters/goldencircle/GoldenCircleGameplay.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Camera.h"

namespace chapters::test {

struct LanePlay {
    std::unique_ptr<engine::Engine> engineOwned = std::make_unique<engine::Engine>(engine::test::QuietOptions());
    engine::Engine& engine = *engineOwned;
    std::unique_ptr<ChapterApp> app = std::make_unique<ChapterApp>();
    location::test::Trace ownerTrace;
    location::test::TestOwner owner;
    std::shared_ptr<TumbraDataCollectible> chapter = std::make_shared<TumbraDataCollectible>();
    TumbraCollectibleObject* object = nullptr;
    GoldenCircleGameManager* manager = nullptr;
    GoldenCircleGameplay* gameplay = nullptr;

    // The engine's teardown still reaches the app: it goes first, after the offline store.
    ~LanePlay() {
        app->offline.reset();
        engineOwned.reset();
    }

    // Registers the chapter's templates with `registerTemplates` and spawns `templateKey`.
    // With `tutorialMonster`, the level-up tutorial of level 0 brings that monster (a content key).
    void Build(void (*registerTemplates)(), const std::string& templateKey, const std::string& chapterId,
               bool signedIn = true, const std::string& tutorialMonster = "") {
        app->Install();
        if (!tutorialMonster.empty()) {
            app->AddTutorials(1);
            app->games->LevelUpTutorials().front()->Monsters = {tutorialMonster};
        }
        app->SignIn(signedIn);
        // Enough fireballs for a whole play of shots.
        if (signedIn) app->user->spendables.Set(ChapterApp::FireballId(), 500);
        if (engine::Camera* camera = engine::Camera::Main()) camera->GetTransform()->SetPosition({0, 1.5f, -2});
        chapter->Id = chapterId;
        chapter->SpendablesRequired.Set(ChapterApp::FireballId(), 20);
        chapter->RostersPerLevel = {{"tb-shade"}};
        app->games->Collectibles().push_back(chapter);
        registerTemplates();
        engine::SceneObject* spawned = engine.GetTemplates().Instantiate(templateKey);
        object = spawned->GetComponent<TumbraCollectibleObject>();
        manager = spawned->GetComponent<GoldenCircleGameManager>();
        gameplay = spawned->GetComponentInChildren<GoldenCircleGameplay>();
        owner.trace = &ownerTrace;
        owner.Listen(*manager);
        object->Init(chapter, false);
    }

    // Enters the play and steps through the intro, the countdown and the spendables panel.
    void StartPlay() {
        object->StartGame();
        for (int i = 0; i < 30 * 30 && !(gameplay->IsGameActive() && PanelShown()); ++i) engine.Step();
        if (PanelShown()) app->spendablesPanel->HideTween();
        engine.StepSeconds(1);
    }
    bool PanelShown() const { return app->spendablesPanel && app->spendablesPanel->GetSceneObject()->ActiveSelf(); }
    Nira* Heroine() const { return gameplay->GetNira(); }
    int Health() const { return gameplay->GetData() ? gameplay->GetData()->GetHealth() : -1; }
    int Score() const { return gameplay->GetData() ? gameplay->GetData()->GetScore() : -1; }
};

}  // namespace chapters::test

namespace chapters::test {

// What a play came to.
struct LaneOutcome {
    bool ended = false;
    bool won = false;
    int score = 0;
    int health = 0;
    int sends = 0;
    std::string killed;   // the player's kills recorded for "tb-shade"
    std::string spawned;  // the demons recorded as spawned
};

inline std::string Recorded(GoldenCircleGameplay& gameplay, const std::string& context) {
    backend::PayloadAccomplishment* record = gameplay.GetAccomplishmentPayload();
    if (!record || !record->Accomplishments) return {};
    const auto* entry = record->Accomplishments->Find("tb-shade");
    const std::string* value = entry ? entry->Find(context) : nullptr;
    return value ? *value : std::string();
}

// The player turns the camera to the oldest demon's body, when one is out.
inline void AimAtADemon(LanePlay& play) {
    engine::Camera* camera = engine::Camera::Main();
    GoldenCircleDemonManager* demons = play.gameplay->demonManager.Get();
    if (!camera || !demons || demons->SpawnedInteractables().empty()) return;
    engine::Transform* demon = demons->SpawnedInteractables().front()->GetTransform();
    engine::Transform* body = demon->Find("Body");
    camera->GetTransform()->LookAt((body ? body : demon)->Position());
}

// Plays up to `seconds` of simulated time; with `shoot`, the player aims at a demon and fires the
// fireball every 0.25 s.
inline LaneOutcome Play(LanePlay& play, bool shoot, double seconds) {
    play.StartPlay();
    double lastShot = -1;
    while (!play.gameplay->HasPlayEnded() && play.engine.GameTime() < seconds) {
        if (shoot && play.gameplay->IsGameActive() && play.engine.GameTime() - lastShot >= 0.25) {
            AimAtADemon(play);
            play.gameplay->DoTryExecuteSpendableAbility("Fireball");
            lastShot = play.engine.GameTime();
        }
        play.engine.Step();
    }
    play.engine.StepSeconds(1);
    return {play.gameplay->HasPlayEnded(), play.gameplay->IsWon(), play.Score(), play.Health(), play.owner.sends,
            Recorded(*play.gameplay, "killed"), Recorded(*play.gameplay, "spawned")};
}

// Plays the chapter twice: the player shoots and wins with 15 kills of their own, then waits and
// loses to ten attacks on the heroine; each play ends in one transaction.
inline void ExpectAWinByShotsAndALossToTheDemons(const std::function<void(LanePlay&)>& build,
                                                 const std::string& accomplishmentId) {
    struct Case {
        const char* name;
        bool shoot;
        bool won;
    };
    for (const Case& c : {Case{"the player shoots", true, true}, Case{"the player waits", false, false}}) {
        SCOPED_TRACE(c.name);
        LanePlay play;
        build(play);
        const LaneOutcome out = Play(play, c.shoot, 600);
        ASSERT_TRUE(out.ended);
        EXPECT_EQ(out.won, c.won);
        EXPECT_EQ(out.score, c.won ? 15 : 0);
        EXPECT_EQ(c.won, out.health > 0);
        EXPECT_EQ(out.killed, c.won ? "15" : "");
        EXPECT_FALSE(out.spawned.empty());
        EXPECT_EQ(play.gameplay->EnemiesKilled(), c.won ? 15 : 0);
        EXPECT_EQ(out.sends, 1);
        EXPECT_EQ(play.gameplay->AccomplishmentId(), accomplishmentId);
    }
}

// The heroine of the chapter's template wears her level's outfit (level 0: her plain one; level
// 3 adds the cape and crowns her), and the player's bar has the iceball and shield to use.
inline void ExpectTheHeroinesWardrobeAndThePlayersAbilities(const std::function<void(LanePlay&)>& build) {
    LanePlay play;
    build(play);
    const std::vector<std::string> errors = engine::test::LoggedErrors(play.engine);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Nira or Wardrobe could not be found."), 0);
    Nira* heroine = play.Heroine();
    ASSERT_NE(heroine, nullptr);
    ASSERT_NE(heroine->Wardrobe(), nullptr);
    auto* points = heroine->GetComponent<CharacterAttachmentsManager>();
    ASSERT_NE(points, nullptr);
    const auto worn = [points](const char* point) {
        engine::Transform* prop = points->GetPoint(point)->AttachedObject();
        return prop ? prop->GetSceneObject()->Name() : std::string("nothing");
    };
    EXPECT_EQ(worn("Head"), "nothing");
    EXPECT_EQ(worn("Back"), "nothing");
    heroine->Wardrobe()->SetChapterLevelWardrobe(3);
    EXPECT_NE(worn("Head").find("Crown"), std::string::npos) << worn("Head");
    EXPECT_NE(worn("Back").find("Cape"), std::string::npos) << worn("Back");
    EXPECT_NE(play.gameplay->weapon_Iceball.Get(), nullptr);
    EXPECT_NE(play.gameplay->shieldSpendableAbility.Get(), nullptr);
}

// A player who waits through a level-up tutorial: its demon comes to the heroine and strikes her.
inline void ExpectTheTutorialDemonToReachAWaitingHeroine(const std::function<void(LanePlay&, const std::string&)>& build) {
    LanePlay play;
    build(play, "Tumbra/Monsters/tb-shade");
    play.StartPlay();
    ASSERT_EQ(play.gameplay->demonManager->SpawnedInteractables().size(), 1u);
    for (int i = 0; i < 60 * 30 && play.Health() == 10; ++i) play.engine.Step();
    EXPECT_LT(play.Health(), 10);
}

// Each of the heroine's shield bashes sends a ring that is gone once it is spent; only the ring
// her shield keeps to copy stays.
inline void ExpectNoRingLeftAfterTheHeroinesBashes(const std::function<void(LanePlay&)>& build) {
    LanePlay play;
    build(play);
    for (int bash = 0; bash < 3; ++bash) {
        play.gameplay->ExecuteNiraShield();
        play.engine.StepSeconds(2);
    }
    EXPECT_EQ(engine::FindObjectsOfType<ShieldProjectile>(true).size(), 1u);
}

}  // namespace chapters::test
