#include "meta/ui/TutorialUI.h"

#include "core/ui/panels/PanelLayout.h"

namespace meta {

TutorialUI* TutorialUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "TutorialUI", {0, 0, 0, 0.85f});
    auto* panel = root->AddComponent<TutorialUI>();
    engine::Transform* t = root->GetTransform();
    panel->_close = core::PanelLayout::AddButton(t, "ButtonClose", "", "X", {300, 620}, {90, 90});
    panel->_next = core::PanelLayout::AddButton(t, "ButtonNext", "", ">", {280, -600}, {120, 100});
    panel->_letsGo = core::PanelLayout::AddButton(t, "ButtonLetsGo", "", "", {0, -600});
    panel->_helpCenter = core::PanelLayout::AddButton(t, "ButtonHelpCenter", "", "", {0, -600});
    return panel;
}

void TutorialUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _close.Get()) b->onClick += engine::Bind(this, &TutorialUI::DoClose);
    if (engine::Button* b = _letsGo.Get()) b->onClick += engine::Bind(this, &TutorialUI::DoClose);
    if (engine::Button* b = _next.Get()) b->onClick += engine::Bind(this, &TutorialUI::NextPage);
}

void TutorialUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _close.Get()) b->onClick -= engine::Bind(this, &TutorialUI::DoClose);
    if (engine::Button* b = _letsGo.Get()) b->onClick -= engine::Bind(this, &TutorialUI::DoClose);
    if (engine::Button* b = _next.Get()) b->onClick -= engine::Bind(this, &TutorialUI::NextPage);
}

void TutorialUI::AddPage(engine::SceneObject* page, bool inShortVersion) {
    if (!page) return;
    _pages.push_back({page, inShortVersion});
}

void TutorialUI::Init(LastPageButtonType lastPageButtonType, bool shortVersion) {
    _lastPageButtonType = lastPageButtonType;
    _shownPages.clear();
    for (const Page& page : _pages) {
        engine::SceneObject* o = page.object.Get();
        if (!o) continue;
        o->SetActive(false);
        if (!shortVersion || page.inShortVersion) _shownPages.emplace_back(o);
    }
    ShowPage(0);
}

void TutorialUI::ShowPage(int index) {
    _pageIndex = index;
    for (size_t i = 0; i < _shownPages.size(); ++i)
        if (engine::SceneObject* o = _shownPages[i].Get()) o->SetActive(static_cast<int>(i) == index);
    bool last = index >= PageCount() - 1;
    auto setActive = [](engine::Button* b, bool active) {
        if (b) b->GetSceneObject()->SetActive(active);
    };
    setActive(_next.Get(), !last);
    setActive(_letsGo.Get(), last && _lastPageButtonType == LastPageButtonType::LetsGo);
    setActive(_helpCenter.Get(), last && _lastPageButtonType == LastPageButtonType::HelpCenter);
}

void TutorialUI::NextPage() {
    if (_pageIndex < PageCount() - 1) ShowPage(_pageIndex + 1);
}

void TutorialUI::PreviousPage() {
    if (_pageIndex > 0) ShowPage(_pageIndex - 1);
}

void TutorialUI::Hide() {
    if (!IsAlive()) return;
    core::TweenFadeUI::Hide();
    if (OnClose) OnClose();
}

void TutorialUI::DoClose() {
    HideTween();
}

void TutorialUI::DoClickHardwareBackButton() {
    HideTween();
}

}  // namespace meta
