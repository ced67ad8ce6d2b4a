/*
 * Builds and fills a screen that invites the player to use a weapon won in training. Setup creates
 * the prompt's format string and binds the buttons, and ActivateScreen formats that string with
 * the record's values, so Setup must run first. Cleanup releases both bindings.
 */
#include "chapters/scene/postgame/TumbraTrainingPostgameNewWeaponUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

namespace chapters {

TumbraTrainingPostgameNewWeaponUI* TumbraTrainingPostgameNewWeaponUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    auto* screen = NewScreen<TumbraTrainingPostgameNewWeaponUI>(parent, "TumbraTrainingPostgameNewWeaponUI");
    engine::Transform* t = screen->GetTransform();
    screen->_textPlayPrompt = PanelLayout::Label(t, "PlayPrompt", "", "", 40, {0, 200}, {700, 200});
    screen->_buttonPlayNow = PanelLayout::AddButton(t, "PlayNow", "", "play now", {0, -390}, {420, 100});
    screen->_buttonKeepPlaying = PanelLayout::AddButton(t, "KeepPlaying", "", "keep playing", {0, -530}, {420, 100});
    return screen;
}

void TumbraTrainingPostgameNewWeaponUI::Setup() {
    TumbraOutroScreenUI::Setup();
    BindAction(_buttonPlayNow, true);
    BindAdvance(_buttonKeepPlaying, true);
    // The placeholders are positional: {0} is the chapter name, {1} the level and {2} the weapon.
    // A translation may reorder them, but the argument order in ActivateScreen has to match these
    // numbers.
    _locStringPlayPrompt =
        std::make_shared<host::LocString>("TUMBRA_POSTGAMETRAINING_PLAYPROMT", "play {0} {1} to user your {2}");
}

void TumbraTrainingPostgameNewWeaponUI::Cleanup() {
    TumbraOutroScreenUI::Cleanup();
    BindAction(_buttonPlayNow, false);
    BindAdvance(_buttonKeepPlaying, false);
}

// Neither flag is used: both button captions are fixed in Create, so a win or a final screen
// changes nothing here.
void TumbraTrainingPostgameNewWeaponUI::ActivateScreen(const std::shared_ptr<ITumbraOutroUIData>& data, bool, bool) {
    auto* weapon = dynamic_cast<TumbraOutroUIDataTrainingWeaponScreen*>(data.get());
    // Reached with null for an empty pointer or another record kind; the screen is then not shown.
    if (!weapon) return;
    SetLabel(_textPlayPrompt, engine::compat::Format(Text(_locStringPlayPrompt), weapon->ChapterName,
                                                     weapon->LevelNumber, weapon->NewWeaponName));
    ShowTween();
}

}  // namespace chapters
