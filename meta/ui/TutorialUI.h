#pragma once
#include "engine/ui/Button.h"
#include "engine/core/SceneObject.h"
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Transform;
}  // namespace engine

namespace meta {

// The paged help of a game. Its pages are set in the scene (`AddPage`); `Init` picks them and
// the button of the last page. Every way of closing ends in `Hide`, which raises `OnClose`.
class TutorialUI : public core::TweenFadeUI {
public:
    enum class LastPageButtonType { LetsGo, HelpCenter };

    static TutorialUI* Create(engine::Transform* parent);

    // Raised after every `Hide`; several handlers may share it.
    engine::Delegate<void()> OnClose;

    void Setup() override;
    void Cleanup() override;
    // A page of the help; `inShortVersion` marks it for the short version.
    void AddPage(engine::SceneObject* page, bool inShortVersion);
    // Builds the shown pages (only the short version's when asked) and puts the last page's
    // button: "LetsGo" or the help-centre button. Starts on the first page.
    void Init(LastPageButtonType lastPageButtonType, bool shortVersion);
    // Hidden at once, then `OnClose`.
    void Hide() override;

    void NextPage();
    void PreviousPage();
    int PageIndex() const { return _pageIndex; }
    int PageCount() const { return static_cast<int>(_shownPages.size()); }

    // Close buttons, "LetsGo" and the device back button: hide with the tween.
    void DoClose();
    void DoClickHardwareBackButton() override;

    engine::Button* LetsGoButton() const { return _letsGo.Get(); }
    engine::Button* HelpCenterButton() const { return _helpCenter.Get(); }
    engine::Button* CloseButton() const { return _close.Get(); }

private:
    struct Page {
        engine::Ref<engine::SceneObject> object;
        bool inShortVersion = false;
    };
    void ShowPage(int index);

    std::vector<Page> _pages;
    std::vector<engine::Ref<engine::SceneObject>> _shownPages;
    int _pageIndex = 0;
    LastPageButtonType _lastPageButtonType = LastPageButtonType::LetsGo;
    engine::Ref<engine::Button> _letsGo;
    engine::Ref<engine::Button> _helpCenter;
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::Button> _next;
};

}  // namespace meta
