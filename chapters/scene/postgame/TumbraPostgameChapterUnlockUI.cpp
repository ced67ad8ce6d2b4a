/*
 * Shows an unlocked chapter's icon and name, the name in the chapter's colour. Setup binds its
 * single button to DoNextButton, which raises both flow callbacks, and ActivateScreen fills the
 * widgets from the record before fading the screen in.
 */
#include "chapters/scene/postgame/TumbraPostgameChapterUnlockUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace chapters {

TumbraPostgameChapterUnlockUI* TumbraPostgameChapterUnlockUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    auto* screen = NewScreen<TumbraPostgameChapterUnlockUI>(parent, "TumbraPostgameChapterUnlockUI");
    engine::Transform* t = screen->GetTransform();
    screen->_icon = PanelLayout::Box(t, "Icon", {0, 200}, {460, 460})->AddComponent<engine::RawImage>();
    screen->_textName = PanelLayout::Label(t, "Name", "", "", 56, {0, -120}, {700, 90});
    screen->_buttonNext = PanelLayout::AddButton(t, "Next", "", "next", {0, -530}, {420, 100});
    return screen;
}

void TumbraPostgameChapterUnlockUI::Setup() {
    TumbraOutroScreenUI::Setup();
    // Bound directly because BindAction and BindAdvance each reach one callback, and this button
    // needs both.
    if (engine::Button* b = _buttonNext.Get()) b->onClick += engine::Bind(this, &TumbraPostgameChapterUnlockUI::DoNextButton);
}

void TumbraPostgameChapterUnlockUI::Cleanup() {
    TumbraOutroScreenUI::Cleanup();
    if (engine::Button* b = _buttonNext.Get()) b->onClick -= engine::Bind(this, &TumbraPostgameChapterUnlockUI::DoNextButton);
}

void TumbraPostgameChapterUnlockUI::DoNextButton() {
    // The order matters: the action callback must run while this screen is still the flow's
    // current one, before the advance moves on.
    DoActionButton();
    DoAdvanceButton();
}

void TumbraPostgameChapterUnlockUI::ActivateScreen(const std::shared_ptr<ITumbraOutroUIData>& data, bool, bool) {
    auto* chapter = dynamic_cast<TumbraOutroUIDataChapterUnlockScreen*>(data.get());
    // A record of another kind leaves the screen hidden and its widgets unchanged. The win and
    // final-screen flags have no effect here, so the caption stays "next".
    if (!chapter) return;
    if (engine::RawImage* icon = _icon.Get()) icon->SetTexture(chapter->Icon);
    SetColoredLabel(_textName, chapter->Name, chapter->Color);
    ShowTween();
}

}  // namespace chapters
