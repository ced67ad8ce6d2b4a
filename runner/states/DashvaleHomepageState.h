#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/compat/DateTime.h"
#include "engine/core/Ref.h"
#include "session/states/homepage/GameHomepageState.h"

namespace tutorials {
class TutorialElement;
}

namespace runner {

// The runner's homepage: a three-step tutorial shown once per game and player, the challenge
// banner and the journal start a run at once, and its buttons report to the analytics.
class DashvaleHomepageState : public session::GameHomepageState {
public:
    using Sequence = std::vector<engine::Ref<tutorials::TutorialElement>>;
    static constexpr const char* _tutorialSequenceAKey = "{0}_{1}_tutorial_sequenceA";
    static constexpr const char* _tutorialSequenceBKey = "{0}_{1}_tutorial_sequenceB";
    static constexpr const char* _tutorialSequenceCKey = "{0}_{1}_tutorial_sequenceC";
    static constexpr const char* _challengeCollectibleId = "94feb90f-d06b-4d21-8072-214587506cb6";

    Sequence _sequenceA, _sequenceB, _sequenceC;

    void EnterState() override;
    void ExitState(bool isExitImmediately) override;

    // The key of the sequence chosen at set-up; empty when none was.
    const std::string& ChosenTutorialKey() const { return _chosenTutorialKey; }

protected:
    void SetupState() override;
    void DoTutorialButtonClicked() override;
    void DoClickedChallengeBanner() override;
    void DoProfileButtonClicked() override;
    void DoInventoryButtonClicked() override;
    void DoInventoryCoinsButtonClicked() override;
    void DoInventoryBackButtonClicked() override;
    void DoJournalCollectibleClicked(const std::string& collectibleId) override;
    void DoLeaderboardButtonClicked() override;
    void DoLeaderboardExpanded(const std::string& challengeId) override;
    void DoLeaderboardCollapsed(const std::string& challengeId) override;

    virtual void SetupTutorials();
    void SendAnalyticSpentTimeInHomepage();
    void SendTappedButton(const char* screen, const char* button,
                          const std::optional<std::string>& currentChallenge = std::nullopt);

    std::optional<engine::compat::DateTime> _startTime;

private:
    std::string _chosenTutorialKey;
};

}  // namespace runner
