/*
 * Gives the training tests a ready chapter to drive. A test creates the ground, calls Build with
 * its threshold sets and sign-in state, then plays through HitAt and BreakingBlock and reads what
 * was sent, earned and logged. Build installs the app first, links the components next and sets up
 * the manager last, when everything it may reach is in place.
 */
#pragma once
// The Training chapter on the test app of the chapter bases: manager, gameplay, HUD, intro and
// outro, the heroine with a shield, three start positions and a target template, and a
// chapter definition with the threshold sets the test gives. The manager notes the threshold
// updates it would send instead of sending them.
#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/LevelThresholds.h"
#include "chapters/core/BreakableFXController.h"
#include "chapters/core/Nira.h"
#include "chapters/core/abilities/ShieldFXController.h"
#include "chapters/core/abilities/ShieldSpendableAbility.h"
#include "chapters/core/tests/TestChapter.h"
#include "chapters/training/MovingTarget.h"
#include "chapters/training/TrainingGameManager.h"
#include "chapters/training/TrainingGameplay.h"
#include "chapters/training/TrainingGameplayUI.h"
#include "chapters/training/TrainingIntroUI.h"
#include "chapters/training/TrainingOutroUI.h"
#include "chapters/training/TrainingTargetFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"

namespace chapters::test {

// Keeps the ids in the order they were crossed. The base class's sending can still be reached by a
// call that names the class, as the loopback test does.
class RecordingTrainingManager : public TrainingGameManager {
public:
    std::vector<std::string> sent;
    void SendThresholdLevelUpdate(const std::string& thresholdId) override { sent.push_back(thresholdId); }
};

using Level = backend::LevelThresholds::ThresholdDef;

inline backend::LevelThresholds Set(const std::string& id, const std::string& spendableId, std::vector<Level> levels) {
    backend::LevelThresholds set;
    set.id = id;
    set.spendableId = spendableId;
    set.thresholds = std::move(levels);
    return set;
}

// Sets and required spendables are keyed by the spendable's id, not by its type name, so both
// helpers translate the name first.
inline std::string Fireball() { return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType("Fireball"); }
inline std::string Bow() { return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType("BowArrow"); }

// Two fireball levels (3 hits within 2 s, then 4 within 2 s) and one bow level.
inline std::vector<backend::LevelThresholds> DefaultSets() {
    // In a level, the number with the f is the time window in seconds and the next one the hits
    // needed: the bow's only level asks for 2 hits within 3 s.
    return {Set("fire", Fireball(), {{"fire-1", "1", 2.0f, 3, {}}, {"fire-2", "2", 2.0f, 4, {}}}),
            Set("bow", Bow(), {{"bow-1", "1", 3.0f, 2, {}}})};
}

// The members are usable in two stages: engine and app exist at once, while manager, gameplay, hud
// and shieldFX stay null until Build has run.
struct TrainingGround {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(engine::test::QuietOptions());
    std::unique_ptr<ChapterApp> app = std::make_unique<ChapterApp>();
    location::test::Trace ownerTrace;
    location::test::TestOwner owner;
    engine::Ref<RecordingTrainingManager> manager;
    TrainingGameplay* gameplay = nullptr;
    TrainingGameplayUI* hud = nullptr;
    ShieldFXController* shieldFX = nullptr;
    std::shared_ptr<TumbraDataCollectible> chapter = std::make_shared<TumbraDataCollectible>();
    // One map for each time the manager reports earned spendables, in order of arrival.
    std::vector<std::map<std::string, int>> earned;

    ~TrainingGround() {
        // Left to themselves, the members would go in reverse order, the app before the engine.
        // The engine is taken down by hand while the app still exists, because the objects'
        // teardown still reaches it.
        app->offline.reset();
        engine.reset();
    }

    // To be called once, before Target, HitAt or BreakingBlock, which use the gameplay and the
    // shield without a null check.
    void Build(std::vector<backend::LevelThresholds> sets = DefaultSets(), bool signedIn = true) {
        app->Install(false);
        app->SignIn(signedIn);
        // A bare rock with only the prop and the moving target, without looks or token icon. Its
        // key must be the same as the second string of the factory's entry below.
        engine->GetTemplates().Register("Test/TrainingTarget", [](engine::SceneObject& root) {
            auto* prop = root.AddComponent<BreakableFXController>();
            root.AddComponent<MovingTarget>()->_breakableFX = prop;
        });

        engine::SceneObject* object = engine::SceneObject::Create("TrainingChapter");
        manager = object->AddComponent<RecordingTrainingManager>();
        gameplay = object->AddComponent<TrainingGameplay>();
        manager->gameplay = gameplay;
        hud = app->app.MakePanel<TrainingGameplayUI>("HUD");
        gameplay->gameplayUI = hud;
        manager->uiIntro = app->app.MakePanel<TrainingIntroUI>("Intro");
        manager->uiOutro = app->app.MakePanel<TrainingOutroUI>("Outro");

        engine::SceneObject* heroine = engine::SceneObject::Create("Nira");
        heroine->GetTransform()->SetParent(object->GetTransform(), false);
        gameplay->ParentedNira = heroine->AddComponent<Nira>();
        engine::SceneObject* shield = engine::SceneObject::Create("Shield");
        shieldFX = shield->AddComponent<ShieldFXController>();
        auto* ability = shield->AddComponent<ShieldSpendableAbility>();
        ability->FXController = shieldFX;
        gameplay->shieldSpendableAbility = ability;

        auto* factory = object->AddComponent<TrainingTargetFactory>();
        factory->Templates = {{"Target", "Test/TrainingTarget"}};
        gameplay->TargetsFactory = factory;
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* start = engine::SceneObject::Create("Start" + std::to_string(i));
            // The starts lie one unit apart at (0, 1, 4), (1, 1, 4) and (2, 1, 4).
            start->GetTransform()->SetPosition({static_cast<float>(i), 1, 4});
            gameplay->TargetStartPositions.emplace_back(start->GetTransform());
        }

        chapter->SpendablesRequired.Set(Fireball(), 1);
        // Each set is stored under its own id, so the sets a test passes should have different
        // ids.
        for (const auto& set : sets) chapter->LevelThresholds.Insert(set.id, set);
        manager->collectibleDataAsset = chapter;
        // The handler holds a pointer to this ground, which therefore has to outlive the manager.
        // It is added before Setup, so nothing reported from then on is missed.
        manager->OnSpendablesEarned += [this](const std::map<std::string, int>& e) { earned.push_back(e); };
        owner.trace = &ownerTrace;
        owner.Listen(*manager);
        // Comes last because the manager, its panels and the chapter's data must be linked by now.
        manager->Setup();
    }

    // The index is checked: asking for a target beyond the active ones throws.
    MovingTarget* Target(size_t i) const { return gameplay->activeTargets.at(i).Get(); }
    // The time is a point on the game clock, not a delay. At 1.5 s, HitAt(2.0) steps 0.5 s and
    // then hits, while HitAt(1.0) hits at once, still at 1.5 s. The hit is reported straight to
    // the gameplay, with no shot fired.
    void HitAt(double at, size_t target = 0) {
        const double now = engine->GameTime();
        if (at > now) engine->StepSeconds(at - now);
        gameplay->OnTargetHit(Target(target));
    }
    // The block that breaks the raised shield (its impact has run to its end before).
    void BreakingBlock() {
        // The shield's state is set by hand, so no raising has to be played out first. Both flags
        // must be in place before the smash is reported, here without a target.
        shieldFX->IsRaised = true;
        shieldFX->IsExplode = true;
        gameplay->OnTargetSmashIntoNira(nullptr);
    }
    std::vector<std::string> Errors() { return engine::test::LoggedErrors(*engine); }
    std::vector<std::string> Warnings() { return engine::test::LoggedWarnings(*engine); }
};

}  // namespace chapters::test
