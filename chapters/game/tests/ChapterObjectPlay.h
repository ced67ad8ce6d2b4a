#pragma once
// A chapter object made from its template for a signed-in player, set up and listened to as the
// chapter's play state does, then entered: the chapters' tests and benchmarks play it under the
// simulated clock.
#include <memory>
#include <string>

#include "chapters/core/NiraLocationGameManager.h"
#include "chapters/core/tests/TestChapter.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/game/TumbraCollectibleObject.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"

namespace chapters::test {

struct ChapterObjectPlay {
    std::unique_ptr<engine::Engine> engineOwned = std::make_unique<engine::Engine>(engine::test::QuietOptions());
    engine::Engine* e = engineOwned.get();
    ChapterApp app;
    location::test::Trace ownerTrace;
    location::test::TestOwner owner;

    // The engine's teardown still reaches the app: the offline store and the engine go first.
    ~ChapterObjectPlay() {
        app.offline.reset();
        engineOwned.reset();
    }

    void SignIn() {
        app.Install(false);
        app.SignIn(true);
    }

    // The manager of a new object of `templateKey`, of type M, with `chapter` as its definition;
    // none when the object carries no such manager.
    template <class M>
    M* Make(const std::string& templateKey, const std::shared_ptr<TumbraDataCollectible>& chapter) {
        engine::SceneObject* object = e->GetTemplates().Instantiate(templateKey);
        auto* collectible = object ? object->GetComponent<TumbraCollectibleObject>() : nullptr;
        auto* manager = collectible ? dynamic_cast<M*>(collectible->LocationGameManager()) : nullptr;
        if (!manager) return nullptr;
        manager->collectibleDataAsset = chapter;
        if (auto* play = manager->NiraGameplay()) play->SetCollectibleDataAsset(chapter);
        return manager;
    }

    // Sets the manager up at level 0, listens to it and enters the play.
    void Enter(NiraLocationGameManager& manager) {
        manager.SetupChapterLevel({});
        manager.Setup();
        owner.trace = &ownerTrace;
        owner.Listen(manager);
        manager.DoEnterGame("COLLECTIBLE_LOCATION");
    }

    void StepSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) e->Step();
    }
};

}  // namespace chapters::test
