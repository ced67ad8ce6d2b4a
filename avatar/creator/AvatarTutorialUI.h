#pragma once
#include <string>
#include <vector>

#include "avatar/creator/AvatarTutorialAnalytics.h"
#include "avatar/creator/AvatarTutorialMessageUI.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace avatar {

// One page of an avatar tutorial: its bubble, the control it highlights (may be absent) and
// whether the dimming background and the skip button show with it.
struct AvatarTutorialItems {
    engine::Ref<AvatarTutorialMessageUI> TutorialMessageUI;
    engine::Ref<engine::SceneObject> TutorialHighlight;
    bool ShowBackgroundImage = true;
    bool ShowSkipButton = true;
};

// The creator's paged first-visit tutorial. Every page that closes is reported through
// `OnTutorialPageClosed`; the finish raises `OnTutorialDone` before the last page's record.
class AvatarTutorialUI : public core::TweenFadeUI {
public:
    struct PageTexts {
        const char* titleKey;
        const char* title;
        const char* subtitleKey;
        const char* subtitle;
    };

    engine::Ref<engine::Image> _imageBackground;
    std::vector<AvatarTutorialItems> _tutorialMessages;
    engine::Ref<engine::Button> _buttonSkip;

    engine::Delegate<void(const AvatarTutorialAnalytics&)> OnTutorialPageClosed;
    engine::Delegate<void()> OnTutorialDone;

    void Setup() override;
    void Cleanup() override;

    void StartTutorial();
    virtual void SetupAvatarTutorialMessages();
    virtual void ShowActiveTutorial();
    void HideActiveTutorial();
    void DoClickConfirm();
    void NextTutorial();
    void DoSkipTutorial();
    void FinishTutorial(bool skipped);
    void SendTutorialPageCompleteAnalytics(bool skipped);

    int ActiveIndex() const { return _activeIndex; }

protected:
    // Sets up every page; a page past the end of `texts` keeps the texts it has.
    void SetupMessages(const std::vector<PageTexts>& texts);

    int _activeIndex = 0;
    engine::compat::DateTime startTime;
};

// The record and share controls explained in three pages.
class AvatarShareTutorialUI : public AvatarTutorialUI {
public:
    void SetupAvatarTutorialMessages() override;
};

}  // namespace avatar
