#pragma once
#include <string>

#include "chapters/core/NiraAnimations.h"
#include "chapters/core/NiraLocationGameManager.h"

namespace chapters {

// The GoldenCircle manager: the heroine walks to the centre (found by the player when a locate
// prompt is set), speaks her intro, and speaks again after the win or the loss.
class GoldenCircleGameManager : public NiraLocationGameManager {
public:
    static constexpr float IntroSpeechSeconds = 5.0f;
    static constexpr float OutroSpeechSeconds = 2.0f;

    // Stores the level-up tutorial's level for the developer tools.
    static void SetTutorialLevel(int level);

    void IntroDisplayNira() override;
    void OnNiraLocated() override;
    void OutroWinNira() override;
    void OutroLoseNira() override;

    // What differs in the Kingdom chapter.
    virtual std::string MessageKeyPrefix() const { return "NIRA_MESSAGE_GOLDEN_CIRCLE_"; }
    virtual FaceAnimation IntroFace() const { return FaceAnimation::Determined; }
    virtual ActionAnimation IntroAction() const { return ActionAnimation::ShieldIdleBool; }

protected:
    void UISetup() override;
    void UICleanup() override;

private:
    void SpeakIntro();
    std::string Message(const std::string& suffix) const;
    // Speaks, then runs the step; without a heroine the step runs at once.
    void Speak(const std::string& suffix, float seconds, FaceAnimation face, ActionAnimation action,
               void (GoldenCircleGameManager::*then)());
};

}  // namespace chapters
