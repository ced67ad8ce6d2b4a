#pragma once
#include <string>

#include "chapters/game/states/TumbraChapterPlay.h"
#include "session/states/firsttime/GameFirstTimeState.h"

namespace chapters {

// "FIRST_TIME": a new signed-in player's first chapter, Training in its first-tutorial mode, ended
// by the chapter's own win and lose panels and left to the homepage, whose gift box ends the
// first-time phase.
class TumbraFirstTimeState : public TumbraChapterPlay<session::GameFirstTimeState> {
public:
    static constexpr const char* PreviewCollectibleId = "73ea5d02-acb4-451e-b86b-a8cf83e3a3e3";

protected:
    std::string _previewCollectibleId() const override { return PreviewCollectibleId; }

    void DoStartGame() override;
    void InstantiateCollectibleDone() override;
};

}  // namespace chapters
