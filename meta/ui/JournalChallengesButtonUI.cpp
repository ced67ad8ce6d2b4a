#include "meta/ui/JournalChallengesButtonUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"

namespace meta {

JournalChallengesButtonUI* JournalChallengesButtonUI::Create(engine::Transform* parent) {
    engine::Button* button = core::PanelLayout::AddButton(parent, "ChallengeBanner", "", "", {0, 520}, {680, 120});
    auto* banner = button->GetSceneObject()->AddComponent<JournalChallengesButtonUI>();
    banner->_button = button;
    banner->_name = button->GetComponentInChildren<engine::Text>(true);
    button->onClick += engine::Bind(banner, &JournalChallengesButtonUI::DoClick);
    return banner;
}

void JournalChallengesButtonUI::Render(const Parameters& parameters) {
    _parameters = parameters;
    if (engine::Text* t = _name.Get()) t->SetText(parameters.ChallengeName);
}

void JournalChallengesButtonUI::DoClick() {
    if (OnClicked) OnClicked();
}

void JournalChallengesButtonUI::WhenDestroyed() {
    OnClicked.Clear();
}

}  // namespace meta
