#pragma once
#include <memory>
#include <string>
#include <utility>

#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/game/TumbraCollectibleObject.h"
#include "chapters/game/TumbraEnvironment.h"
#include "core/IGameDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "location/core/LocationGameManager.h"

namespace chapters {

// What the first-time and preview plays share on top of the framework's tutorial states: one
// fixed chapter, spawned one frame after the start and started once it is there, the chapter's
// environment, and no use-spendables panel, spendable check or swipe-toss hint.
template <class Base>
class TumbraChapterPlay : public Base {
protected:
    void SetupState() override {
        Base::SetupState();
        this->template SetupEnvironment<TumbraEnvironment>();
    }
    void InitUseSpendablesPanel() override {}
    void CheckForRequiredSpendables() override { this->CheckForRequiredSpendablesDone(); }
    void ShowUseSpendablesPanel() override { this->ShowUseSpendablesPanelDone(); }
    void PresentSwipeTutorial() override {}

    // One frame (not the framework's half second), then the chapter object from its template, or
    // from the content bundles when the chapter names none.
    engine::Routine InstantiateCollectible() override {
        const auto visit = this->VisitToken();
        co_await engine::NextFrame{};
        if (!this->IsCurrentVisit(visit)) co_return;
        session::IGameDataManager* game = this->_gameDataManager();
        std::shared_ptr<session::DataCollectible> chapter = game ? game->GetSelectedCollectibleData() : nullptr;
        if (!chapter) {
            engine::Debug::LogError(this->StateKey() + " - no chapter selected to spawn");
            co_return;
        }
        if (!chapter->CollectTemplate.empty())
            this->InstantiateCollectibleFromLocal();
        else
            this->InstantiateCollectibleFromAssetBundle();
    }

    // Checks each frame until the chapter object is there, then enters its game.
    engine::Routine WaitThenStartChapter() {
        const auto visit = this->VisitToken();
        while (!ChapterObject()) {
            co_await engine::NextFrame{};
            if (!this->IsCurrentVisit(visit)) co_return;
        }
        ChapterObject()->StartGame();
    }

    TumbraCollectibleObject* ChapterObject() const {
        return dynamic_cast<TumbraCollectibleObject*>(this->collectibleObject.Get());
    }

    // The spawned chapter handed its definition, and its manager kept; none (logged) when the
    // object or the definition is not the chapter game's.
    location::LocationGameManager* InitChapterObject() {
        TumbraCollectibleObject* object = ChapterObject();
        if (!object) {
            if (this->collectibleObject)
                engine::Debug::LogError(this->StateKey() + " - the spawned object is not a TumbraCollectibleObject");
            return nullptr;
        }
        session::IGameDataManager* game = this->_gameDataManager();
        auto chapter = std::dynamic_pointer_cast<TumbraDataCollectible>(game ? game->GetSelectedCollectibleData()
                                                                             : nullptr);
        if (!chapter) {
            engine::Debug::LogError(this->StateKey() + " - the selected chapter is not a TumbraDataCollectible");
            return nullptr;
        }
        object->Init(std::move(chapter), false);
        _locationGameManager = object->LocationGameManager();
        return _locationGameManager.Get();
    }

    // The manager's collectible transaction goes through the framework's send.
    void DoReadyToSendCollectibleTransaction(location::LocationGameManager::TransactionSent onSent,
                                             location::LocationGameManager::TransactionFailed onFailed) {
        this->RequestCollectibleTransaction(
            [onSent](std::shared_ptr<backend::PayloadTransactionCollectible> answer) {
                if (onSent) onSent(std::move(answer));
            },
            [onFailed] {
                if (onFailed) onFailed();
            });
    }

    void WireChapterManager(location::LocationGameManager& manager) {
        manager.OnReadyToSendCollectibleTransaction =
            engine::Bind(this, &TumbraChapterPlay::DoReadyToSendCollectibleTransaction);
        manager.OnExit = engine::Bind(this, [this] { this->GoToBackState(); });
    }

    engine::Ref<location::LocationGameManager> _locationGameManager;
};

}  // namespace chapters
