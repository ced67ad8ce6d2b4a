/*
 * Lays out one help page as a template and gives its owner setters for the picture, the texts and
 * the two buttons. `Create` leaves the page and both buttons inactive; a `Show...Button` call
 * activates its button and binds the click to a handler, which passes it on to the page's
 * delegate. The setters and button calls do nothing when their widget is missing.
 */
#include "meta/ui/TutorialPageUI.h"

#include "core/AppConstants.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"

namespace meta {

TutorialPageUI* TutorialPageUI::Create(engine::Transform* parent) {
    const float w = static_cast<float>(core::AppConstants::Settings::Width);
    const float h = static_cast<float>(core::AppConstants::Settings::Height);
    engine::SceneObject* root = core::PanelLayout::Box(parent, "TutorialPage", {0, 0}, {w, h});
    auto* page = root->AddComponent<TutorialPageUI>();
    engine::Transform* t = root->GetTransform();
    page->rectTransform = core::PanelLayout::RectOf(root);
    page->textTop = core::PanelLayout::Label(t, "TextTop", "", "", 40, {0, h * 0.32f}, {w * 0.85f, 200});
    // Both sides derive from the width, which keeps the picture's box square on any screen ratio.
    engine::SceneObject* picture = core::PanelLayout::Box(t, "Image", {0, 0}, {w * 0.7f, w * 0.7f});
    page->image = core::PanelLayout::AddImage(picture, engine::Color::White(), false);
    page->textBottom = core::PanelLayout::Label(t, "TextBottom", "", "", 34, {0, -h * 0.26f}, {w * 0.85f, 200});
    page->_buttonHelpCenter = core::PanelLayout::AddButton(t, "ButtonHelpCenter", "CORE_TUTORIAL_HELP_CENTER",
                                                           "help centre", {0, -h * 0.38f});
    // Shares its position with the help-centre button, so a page should show only one of them;
    // showing one does not hide the other.
    page->_buttonLetsGo =
        core::PanelLayout::AddButton(t, "ButtonLetsGo", "CORE_TUTORIAL_LETS_GO", "let's go", {0, -h * 0.38f});
    page->_buttonHelpCenter.Get()->GetSceneObject()->SetActive(false);
    page->_buttonLetsGo.Get()->GetSceneObject()->SetActive(false);
    root->SetActive(false);
    return page;
}

void TutorialPageUI::ImageSet(std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* picture = image.Get();
    if (!picture) return;
    // Has to come before the move below, which leaves `sprite` null; tested afterwards, the image
    // would always be switched off.
    picture->SetEnabled(sprite != nullptr);
    picture->SetSprite(std::move(sprite));
}

void TutorialPageUI::TextTopSet(const std::string& text) {
    if (engine::Text* label = textTop.Get()) label->SetText(text);
}

void TutorialPageUI::TextBottomSet(const std::string& text) {
    if (engine::Text* label = textBottom.Get()) label->SetText(text);
}

float TutorialPageUI::WidthGet() const {
    engine::RectTransform* rect = rectTransform.Get();
    // Without an assigned rectangle the page's own transform is tried; if that is no
    // `RectTransform` either, the width is 0.
    if (!rect) rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    return rect ? rect->Rect().width : 0;
}

void TutorialPageUI::ShowHelpCenterButton() {
    engine::Button* button = _buttonHelpCenter.Get();
    if (!button) return;
    button->GetSceneObject()->SetActive(true);
    engine::AddOnce(button->onClick, engine::Bind(this, &TutorialPageUI::DoClickHelpCenter));
}

void TutorialPageUI::ShowLetsGoButton() {
    engine::Button* button = _buttonLetsGo.Get();
    if (!button) return;
    button->GetSceneObject()->SetActive(true);
    engine::AddOnce(button->onClick, engine::Bind(this, &TutorialPageUI::DoClickLetsGo));
}

void TutorialPageUI::DoClickHelpCenter() {
    // The delegate is looked up at click time, so it may be assigned after the button is shown;
    // left unassigned, the click does nothing.
    if (OnHelpCenterButtonClicked) OnHelpCenterButtonClicked();
}

void TutorialPageUI::DoClickLetsGo() {
    if (OnLetsGoButtonClicked) OnLetsGoButtonClicked();
}

}  // namespace meta
