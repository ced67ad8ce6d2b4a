#pragma once
#include <string>

#include "chapters/game/states/TumbraChapterPlay.h"
#include "session/states/preview/GamePreviewState.h"

namespace chapters {

class CollectibleCollectionFlowUITumbra;

// "PREVIEW": a guest plays one fixed chapter; won or lost, the chapter flow shows one preview
// game-over screen, and every way out leads to the game selector.
class TumbraPreviewState : public TumbraChapterPlay<session::GamePreviewState> {
public:
    static constexpr const char* PreviewCollectibleId = "09a13c2e-7f84-45aa-8682-6ce2e093d075";

protected:
    std::string _previewCollectibleId() const override { return PreviewCollectibleId; }

    void SetupState() override;
    void DoStartGame() override;
    void SetupCollectibleObject() override;

    // Bound to the chapter manager.
    void DoOutro(bool isWin);
    // Bound to the chapter flow; each takes the flow's screen value.
    void OnOutroCompleted(const std::string& screen);
    void OnOutroReturnToHomepage(const std::string& screen);
    void OnOutroReplayCurrent(const std::string& screen);

private:
    CollectibleCollectionFlowUITumbra* TumbraFlow() const;
};

}  // namespace chapters
