/*
 * Builds the title splash as an engine template and lets a scene change its two labels. The
 * builder lays out the canvas, a dimmed background and the texts, then stores the texts in the
 * component's references. Setters and show or hide calls go through those references and do
 * nothing when one is empty. Setup and cleanup are passed on to the base class.
 */
#include "core/ui/spinners/SplashScreenUI.h"

#include "core/ui/loading/UiLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace core {

namespace {

// Switches the label's whole object and leaves its text alone, so a text set while hidden appears
// on the next show.
void SetLabelActive(const engine::Ref<engine::Text>& label, bool active) {
    if (engine::Text* text = label.Get())
        if (engine::SceneObject* o = text->GetSceneObject()) o->SetActive(active);
}

void BuildSplashScreenUI(engine::SceneObject& root) {
    layout::MakeRootCanvas(root, 700);
    root.AddComponent<engine::CanvasGroup>();
    engine::SceneObject* background = layout::AddChild(root, "Background");
    layout::Stretch(*background);
    background->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.6f));
    engine::Text* title = layout::AddText(root, "TextTitle", 96, {1000, 160}, {0, 80});
    engine::Text* subtitle = layout::AddText(root, "TextSubTitle", 52, {1000, 100}, {0, -60});

    auto* splash = root.AddComponent<SplashScreenUI>();
    // The setters reach the labels through these references alone; left empty, they would turn
    // each call into a silent no-op.
    splash->_textTitle = title;
    splash->_textSubTitle = subtitle;
}

}  // namespace

void SplashScreenUI::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildSplashScreenUI);
}

SplashScreenUI::SplashScreenUI(const SplashScreenUI& other) = default;

void SplashScreenUI::Setup() {
    TweenFadeSplashUI::Setup();
}

void SplashScreenUI::Cleanup() {
    TweenFadeSplashUI::Cleanup();
}

void SplashScreenUI::SetTitle(const std::string& title) {
    if (engine::Text* label = _textTitle.Get()) label->SetText(title);
}

void SplashScreenUI::ShowTitle() {
    SetLabelActive(_textTitle, true);
}

void SplashScreenUI::HideTitle() {
    SetLabelActive(_textTitle, false);
}

void SplashScreenUI::SetSubTitle(const std::string& subTitle) {
    if (engine::Text* label = _textSubTitle.Get()) label->SetText(subTitle);
}

void SplashScreenUI::ShowSubTitle() {
    SetLabelActive(_textSubTitle, true);
}

void SplashScreenUI::HideSubTitle() {
    SetLabelActive(_textSubTitle, false);
}

}  // namespace core
