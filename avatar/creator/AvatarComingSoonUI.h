#pragma once
#include <memory>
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

namespace avatar {

// A paged picture panel announcing parts still to come: swipes turn the pages, dots show the
// current one, the close button and the device back button close it.
class AvatarComingSoonUI : public core::TweenFadeUI {
public:
    engine::Ref<engine::Button> _buttonClose;
    // Holds the pages side by side; its horizontal anchored position is the scroll position.
    engine::Ref<engine::RectTransform> _rectPages;
    engine::Ref<engine::AudioSource> _audioSource;
    std::shared_ptr<engine::AudioClip> _audioClipPagination;
    engine::Ref<meta::TutorialPageUI> _templatePage;
    // The part of the screen width a swipe must exceed.
    float _dragThresholdPercentage = 0.1f;
    float _paginationDuration = 0.5f;
    engine::Ease _paginationEase = engine::Ease::InOutExpo;
    engine::Ref<meta::TutorialDotsUI> _dotsUI;
    std::vector<meta::TutorialPageDataUI> _pages;
    engine::Ref<engine::AudioSource> _openSfx;
    engine::Ref<engine::AudioSource> _closeSfx;

    // Raised when the panel hides.
    engine::Delegate<void()> OnClose;

    void Setup() override;
    void Cleanup() override;
    void Init(const std::vector<meta::TutorialPageDataUI>& pagesData);
    // Builds the pages like Init, sets each one up, then runs Setup.
    void SetupTutorialPages(const std::vector<meta::TutorialPageDataUI>& pagesData);

    void Show() override;
    void Hide() override;
    // Fades in on the first page, with the open sound.
    void ShowTween(Callback callback = {}) override;
    // The close sound, then the fade-out.
    void HideTween(Callback callback = {}) override;
    void DoClickHardwareBackButton() override { Hide(); }

    int PaginationIndex() const { return _paginationIndex; }
    const std::vector<engine::Ref<meta::TutorialPageUI>>& TutorialPages() const { return _tutorialPages; }

    virtual void CheckPagination();
    virtual void NextPagination();
    virtual void PreviousPagination();
    virtual float PaginationTargetX() const;
    virtual float GetPaginationPositionX() const;
    virtual void SetPaginationPositionX(float x);
    virtual void DoClickCloseButton();

protected:
    void EachFrame() override { CheckPagination(); }
    float _showDuration() const override { return 0.3f; }
    float _hideDuration() const override { return 0.3f; }

    virtual void CleanupCloseButton();
    virtual void SetupCloseButton();
    virtual void CleanupDots();
    virtual void SetupDots();
    virtual void TweenPagination();
    virtual void TweenPaginationDone();
    virtual void KillTweenPagination();
    virtual void UpdateDots();
    virtual void PlayOpenSfx();
    virtual void PlayCloseSfx();

private:
    void BuildPages(const std::vector<meta::TutorialPageDataUI>& pagesData, bool setupPages);

    std::vector<meta::TutorialPageDataUI> _pagesData;
    std::vector<engine::Ref<meta::TutorialPageUI>> _tutorialPages;
    float _dragStartXPos = 0;
    int _paginationIndex = 0;
    engine::TweenPtr _tweenPagination;
};

}  // namespace avatar
