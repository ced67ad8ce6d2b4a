#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "meta/ui/TutorialDotsUI.h"
#include "meta/ui/TutorialPageDataUI.h"
#include "meta/ui/TutorialPageUI.h"

namespace engine {
class Transform;
}

namespace meta {

// The paged help: a fading panel with a strip of pages side by side, turned by swiping, a dots
// row that fills up to the current page, close buttons, and on the last page a lets-go or a
// help-centre button. `Init` rebuilds the pages before each showing; every way of closing ends in
// `Hide`, which raises `OnClose`.
class TutorialUI : public core::TweenFadeUI {
public:
    static constexpr const char* HelpCenterButtonType = "HelpCenter";
    static constexpr const char* LetsGoButtonType = "LetsGo";

    engine::Ref<engine::Button> buttonCloseSmall;
    engine::Ref<engine::Button> buttonCloseLarge;
    engine::Ref<engine::RectTransform> rectTransformPagesContainer;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> audioClipPagination;
    engine::Ref<TutorialPageUI> tutorialPageTemplate;
    // The least horizontal swipe, as a part of the screen width, that turns a page.
    float dragThresholdPercentage = 0.1f;
    float paginationDuration = 0.5f;
    engine::Ease paginationEase = engine::Ease::InOutExpo;
    engine::Ref<TutorialDotsUI> uiDots;
    // The full set of pages.
    std::vector<TutorialPageDataUI> tutorialPages;
    engine::Ref<engine::AudioSource> openSfx;
    engine::Ref<engine::AudioSource> closeSfx;
    // When set, the last page always gets the lets-go button.
    bool _overrideLastPageButtonType = false;

    // Raised after every `Hide`; several handlers may share it.
    engine::Delegate<void()> OnClose;

    static TutorialUI* Create(engine::Transform* parent);

    // The pages of `tutorialPages` (only those marked for the short version when asked), with
    // the last page's button of `lastPageButtonType`.
    void Init(const std::string& lastPageButtonType, bool shortVersion);
    // Builds one page per data item; the last page gets the button of the type ("HelpCenter",
    // "LetsGo"; any other type gives it none).
    void Init(const std::vector<TutorialPageDataUI>& pagesData, const std::string& lastPageButtonType);

    void Cleanup() override;
    // The immediate hide, then `OnClose`.
    void Hide() override;
    // The fade-in, on the first page with its dot lit; binds the close buttons.
    void ShowTween(Callback callback = {}) override;
    // Unbinds the close buttons, then the fade-out.
    void HideTween(Callback callback = {}) override;
    void DoClickHardwareBackButton() override;

    virtual void DoClickCloseButton();
    virtual void DoClickLetsGoButton();
    // Asks the host to open its help centre; the panel stays open.
    virtual void DoHelpCenterButtonClicked();

    virtual void NextPagination();
    virtual void PreviousPagination();
    virtual float PaginationTargetX() const;
    virtual float GetPaginationPositionX() const;
    virtual void SetPaginationPositionX(float x);

    int PaginationIndex() const { return _paginationIndex; }
    const std::vector<engine::Ref<TutorialPageUI>>& TutorialPages() const { return _tutorialPages; }
    bool IsPaginating() const { return _tweenPagination.tween != nullptr; }

protected:
    void EachFrame() override { CheckPagination(); }
    float _showDuration() const override { return 0.3f; }
    float _hideDuration() const override { return 0.3f; }

    virtual void CleanupCloseButton();
    virtual void SetupCloseButton();
    virtual void CleanupDots();
    virtual void SetupDots();
    // Turns the page on a swipe of touch 0 wider than the threshold.
    virtual void CheckPagination();
    virtual void TweenPagination();
    virtual void TweenPaginationDone();
    virtual void KillTweenPagination();
    virtual void UpdateDots();
    virtual void PlayOpenSfx();
    virtual void PlayCloseSfx();

private:
    // The running page turn belongs to this instance: a copy of the panel starts without one.
    struct HeldTween {
        engine::TweenPtr tween;
        HeldTween() = default;
        HeldTween(const HeldTween&) {}
        HeldTween& operator=(const HeldTween&) { return *this; }
    };

    void CleanupPages();
    void SendTutorialButtonEvent(const char* button) const;

    std::vector<TutorialPageDataUI> _tutorialPagesData;
    std::vector<engine::Ref<TutorialPageUI>> _tutorialPages;
    float _dragStartXPos = 0;
    int _paginationIndex = 0;
    HeldTween _tweenPagination;
};

}  // namespace meta
