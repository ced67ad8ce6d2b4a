#pragma once
#include <memory>

#include "chapters/scene/postgame/TumbraOutroScreenUI.h"

namespace chapters {

// A lost chapter: play again (not in a preview) or back to the homepage.
class TumbraPostgameGameOverUI : public TumbraOutroScreenUI {
public:
    struct TumbraOutroUIDataGameOver : ITumbraOutroUIData {
        bool IsPreviewMode = false;
    };

    static TumbraPostgameGameOverUI* Create(engine::Transform* parent);

    engine::Ref<engine::Button> _buttonPlayAgain;
    engine::Ref<engine::Button> _buttonBackToHome;

    void Setup() override;
    void Cleanup() override;
    void ActivateScreen(const std::shared_ptr<ITumbraOutroUIData>& data, bool isWin, bool isFinalScreen) override;
};

}  // namespace chapters
