#pragma once
#include <memory>
#include <string>

#include "engine/compat/DateTime.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"
#include "runner/summary/GameSummaryUIDashvale.h"

namespace engine {
class Texture2D;
class Transform;
namespace net {
class WebRequest;
}
}  // namespace engine

// The runner's collection flow: the flow's pages with the run's summary on top. Play again and
// log in leave as events; exit completes the flow.
class CollectibleCollectionFlowUIDashvale : public meta::CollectibleCollectionFlowUI {
public:
    using GameSummaryParameters = runner::GameSummaryUIDashvale::GameSummaryParameters;

    CollectibleCollectionFlowUIDashvale() = default;
    // A copy shares the summary (remapped in a clone); the download stays with the original.
    CollectibleCollectionFlowUIDashvale(const CollectibleCollectionFlowUIDashvale& other);
    ~CollectibleCollectionFlowUIDashvale() override;

    // The flow's pages and the summary under `parent`, hidden.
    static CollectibleCollectionFlowUIDashvale* Create(engine::Transform* parent);

    engine::Ref<runner::GameSummaryUIDashvale> _gameSummaryUI;

    engine::Delegate<void()> OnTryAgainButtonSelected;
    engine::Delegate<void()> OnLogInButtonSelected;

    const GameSummaryParameters& GetGameSummaryParameters() const { return _gameSummaryParameters; }
    void SetGameSummaryParameters(const GameSummaryParameters& value) { _gameSummaryParameters = value; }

    void Setup() override;
    void Cleanup() override;
    void Init(const Parameters& parameters) override;
    void LeaderboardHasInvalidData() override;

    // When the summary was last shown.
    const engine::compat::DateTime& StartedWellDoneTime() const { return _startedWellDoneTime; }
    // The download of the player's picture while it runs.
    const std::shared_ptr<engine::net::WebRequest>& ProfilePictureRequest() const { return _profilePictureRequest; }

private:
    void DoGameSummaryPlayAgainButtonSelected();
    void DoGameSummaryExitGameButtonSelected();
    void DoGameSummaryLogInButtonSelected();
    void SendGameOverAnalytic(const char* button);
    void SendTimeSpentInWellDoneAnalytic(const engine::compat::DateTime& startTime);
    // Replaces a running download; an empty URL loads nothing.
    void LoadProfilePicture(const std::string& url);
    void StopProfilePictureLoad();
    void DoProfilePictureLoaded(std::shared_ptr<engine::Texture2D> texture);
    static engine::Routine LoadProfilePictureCR(engine::Ref<CollectibleCollectionFlowUIDashvale> self,
                                                std::shared_ptr<engine::net::WebRequest> request, std::string url);

    GameSummaryParameters _gameSummaryParameters;
    engine::compat::DateTime _startedWellDoneTime;
    engine::RoutineHandle _profilePictureCR;
    std::shared_ptr<engine::net::WebRequest> _profilePictureRequest;
    // The picture this flow downloaded; destroyed when a new one replaces it.
    std::shared_ptr<engine::Texture2D> _profilePicture;
};
