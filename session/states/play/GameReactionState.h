#pragma once
#include <string>

#include "session/states/GameState.h"

namespace video {
struct ReactionRecordInfo;
}

namespace session {

// The end of a recording round trip: it enters, finishes its game at once and passes straight on
// to the homepage under the state change's loading animation. The reaction panel reports its
// buttons and the finished video through the two analytics helpers.
class GameReactionState : public GameState {
public:
    std::string StateKey() const override { return "REACTION"; }

    void SendAnalyticTappedButtonInReaction(const std::string& analyticsButton);
    void SendAnalyticCreatedVideo(const video::ReactionRecordInfo& info);

protected:
    // The homepage's last visited view stays the one of the state before.
    void UpdateLastVisitedView() override {}
    void StartProcess() override;
    void GoToBackState() override;
};

}  // namespace session
