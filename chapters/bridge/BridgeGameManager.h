#pragma once
#include <string>

#include "chapters/core/NiraAnimations.h"
#include "chapters/core/NiraLocationGameManager.h"

namespace chapters {

class BridgeGameplay;

// The Bridge chapter's manager: the heroine walks to the centre, is located and introduces the
// chapter; at a win she runs past the last rock towards the castle.
class BridgeGameManager : public NiraLocationGameManager {
public:
    static constexpr float IntroSpeechSeconds = 5.0f;
    static constexpr float OutroSpeechSeconds = 2.0f;
    static constexpr float RunToCastleZ = 2.0f;

    // For the developer tools: the level-up tutorial due for this chapter.
    static void SetTutorialLevel(int level);

    BridgeGameplay* BridgeGameplayOf() const;

    void IntroDisplayNira() override;
    void OnNiraLocated() override;
    void OutroWinNira() override;
    void OutroLoseNira() override;

    void IntroDisplayNiraMoveToCenter();
    void IntroDisplayNiraSpeak();
    void OutroWinNiraRunToCastle();

protected:
    void UISetup() override;
    void UICleanup() override;

private:
    // The heroine says a line and then `then` runs; without her (or a camera to face) at once.
    void Say(const std::string& line, float seconds, FaceAnimation face, void (BridgeGameManager::*then)());
};

}  // namespace chapters
