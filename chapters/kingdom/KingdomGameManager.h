#pragma once
#include <string>

#include "chapters/goldencircle/GoldenCircleGameManager.h"

namespace chapters {

// The Kingdom manager: the GoldenCircle steps with the chapter's texts and a fearful intro.
class KingdomGameManager : public GoldenCircleGameManager {
public:
    static void SetTutorialLevel(int level) { SetTutorialLevelOf("KingdomGameManager", level); }

    std::string MessageKeyPrefix() const override { return "NIRA_MESSAGE_KINGDOM_"; }
    FaceAnimation IntroFace() const override { return FaceAnimation::Fear; }
    ActionAnimation IntroAction() const override { return ActionAnimation::None; }
};

}  // namespace chapters
