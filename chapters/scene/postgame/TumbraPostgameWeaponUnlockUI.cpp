/*
 * Presents an unlocked spendable with its icon, name and description, tinted in the record's
 * colour. The training button raises the action callback and the lower button advances the flow.
 * Setup must run before ActivateScreen, since it creates the strings for the lower button's
 * caption.
 */
#include "chapters/scene/postgame/TumbraPostgameWeaponUnlockUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

namespace chapters {

TumbraPostgameWeaponUnlockUI* TumbraPostgameWeaponUnlockUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    auto* screen = NewScreen<TumbraPostgameWeaponUnlockUI>(parent, "TumbraPostgameWeaponUnlockUI");
    engine::Transform* t = screen->GetTransform();
    // Created before the icon at the same centre, and 560 wide against the icon's 360, so a
    // 100-unit coloured border surrounds the icon.
    screen->_colorBackgrounds.push_back(
        PanelLayout::AddImage(PanelLayout::Box(t, "Background", {0, 230}, {560, 560}), engine::Color::White(), false));
    screen->_icon = PanelLayout::Box(t, "Icon", {0, 230}, {360, 360})->AddComponent<engine::RawImage>();
    screen->_textName = PanelLayout::Label(t, "Name", "", "", 56, {0, -110}, {700, 90});
    screen->_textDescription = PanelLayout::Label(t, "Description", "", "", 32, {0, -220}, {700, 110});
    screen->_buttonTraining = PanelLayout::AddButton(t, "Training", "", "go to training", {0, -390}, {420, 100});
    // Made without a caption, because the wording depends on the screen's place in the queue and
    // is set on activation.
    screen->_buttonNext = PanelLayout::AddButton(t, "Next", "", "", {0, -530}, {420, 100});
    screen->_buttonNextText = CaptionOf(screen->_buttonNext);
    return screen;
}

void TumbraPostgameWeaponUnlockUI::Setup() {
    TumbraOutroScreenUI::Setup();
    BindAction(_buttonTraining, true);
    BindAdvance(_buttonNext, true);
    // Until these exist the lower button's caption would come out empty, as Text returns an empty
    // string for a null pointer.
    _locStringButtonNext = std::make_shared<host::LocString>("TUMBRA_POSTGAME_BTNNEXT", "next");
    _locStringButtonBack = std::make_shared<host::LocString>("TUMBRA_POSTGAME_BTNBACK", "back to home");
}

void TumbraPostgameWeaponUnlockUI::Cleanup() {
    TumbraOutroScreenUI::Cleanup();
    BindAction(_buttonTraining, false);
    BindAdvance(_buttonNext, false);
}

void TumbraPostgameWeaponUnlockUI::ActivateScreen(const std::shared_ptr<ITumbraOutroUIData>& data, bool,
                                                  bool isFinalScreen) {
    auto* weapon = dynamic_cast<TumbraOutroUIDataWeaponUnlockScreen*>(data.get());
    // Leaves before anything is changed or shown when the record is null or of another kind.
    if (!weapon) return;
    if (engine::RawImage* icon = _icon.Get()) icon->SetTexture(weapon->Icon);
    SetColoredLabel(_textName, weapon->Name, weapon->Color);
    SetLabel(_textDescription, weapon->Description);
    // White is the neutral starting colour; each background present takes the record's colour, the
    // same one used for the name.
    for (const engine::Ref<engine::Image>& background : _colorBackgrounds)
        if (engine::Image* image = background.Get()) image->SetColor(weapon->Color);
    // Reads "back to home" when no record follows, because advancing then completes the flow.
    SetNextLabel(_buttonNextText, isFinalScreen, _locStringButtonBack, _locStringButtonNext);
    ShowTween();
}

}  // namespace chapters
