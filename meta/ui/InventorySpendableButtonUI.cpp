/*
 * Drives one inventory cell: an icon with an amount, a title and a locked look, on top of an
 * engine button. Create builds the cell as an inactive template; on a clone, Setup links the
 * engine click to onClick and the setters fill in the content. The amount is stored nowhere but in
 * the label's text, so AmountGet parses back what AmountSet wrote. After Cleanup the button, image
 * and amount refs are null, and the methods that use them do nothing or return a default.
 */
#include "meta/ui/InventorySpendableButtonUI.h"

#include <charconv>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Log.h"
#include "meta/ui/WholeTextureSprite.h"

namespace meta {

InventorySpendableButtonUI* InventorySpendableButtonUI::Create(engine::Transform* parent) {
    engine::Button* b = core::PanelLayout::AddButton(parent, "InventorySpendableButton", "", "", {0, 0}, {150, 190});
    engine::SceneObject* root = b->GetSceneObject();
    auto* ui = root->AddComponent<InventorySpendableButtonUI>();
    ui->button = b;
    ui->rectTransform = core::PanelLayout::RectOf(root);
    engine::Transform* t = root->GetTransform();
    engine::SceneObject* unlocked = core::PanelLayout::FullScreen(t, "Unlocked");
    ui->_unlockedObject = unlocked;
    engine::SceneObject* icon = core::PanelLayout::Box(unlocked->GetTransform(), "Icon", {0, 20}, {120, 120});
    ui->image = core::PanelLayout::AddImage(icon, engine::Color::White(), false);
    ui->textAmount = core::PanelLayout::Label(unlocked->GetTransform(), "TextAmount", "", "0", 30, {40, -45}, {80, 40});
    // The title hangs under the root and not under the unlocked object, so it stays active when
    // the cell is locked.
    ui->_textTitle = core::PanelLayout::Label(t, "TextTitle", "", "", 24, {0, -80}, {150, 30});
    engine::SceneObject* locked = core::PanelLayout::FullScreen(t, "Locked");
    core::PanelLayout::AddImage(locked, {0.2f, 0.2f, 0.2f, 0.8f}, false);
    locked->SetActive(false);
    ui->_lockedObject = locked;
    root->SetActive(false);
    return ui;
}

void InventorySpendableButtonUI::Setup() {
    core::ComponentSetup::Setup();
    ButtonSetup();
    ImageSetup();
    TextAmountSetup();
}

void InventorySpendableButtonUI::Cleanup() {
    core::ComponentSetup::Cleanup();
    ButtonCleanup();
    ImageCleanup();
    TextAmountCleanup();
}

void InventorySpendableButtonUI::ButtonSetup() {
    if (engine::Button* b = button.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &InventorySpendableButtonUI::DoButtonClick));
}

void InventorySpendableButtonUI::ButtonCleanup() {
    // The click delegate must be emptied while the ref is still held. Once the ref is null, Setup
    // alone cannot wire the button again.
    if (engine::Button* b = button.Get()) b->onClick = {};
    button = nullptr;
}

void InventorySpendableButtonUI::ImageCleanup() { image = nullptr; }

void InventorySpendableButtonUI::TextAmountCleanup() { textAmount = nullptr; }

// Locking disables the button component and leaves its interactable flag alone. The panel sets
// that flag on locked cells too, so making the panel interactable does not unlock them.
void InventorySpendableButtonUI::SetIsLocked(bool locked) {
    if (engine::SceneObject* o = _lockedObject.Get()) o->SetActive(locked);
    if (engine::SceneObject* o = _unlockedObject.Get()) o->SetActive(!locked);
    if (engine::Button* b = button.Get()) b->SetEnabled(!locked);
}

void InventorySpendableButtonUI::ImageSet(std::shared_ptr<engine::Texture2D> texture) {
    if (engine::Image* i = image.Get()) i->SetSprite(WholeTextureSprite(texture));
}

void InventorySpendableButtonUI::AmountSet(int amount) {
    if (engine::Text* t = textAmount.Get()) t->SetText(std::to_string(amount));
    // Amounts of 0 and below get the disabled colour and 1 or more the enabled one. This is a tint
    // on the icon; the button still takes taps at 0.
    ImageColorSet(amount < 1 ? buttonDisabledColor : buttonEnabledColor);
}

int InventorySpendableButtonUI::AmountGet() const {
    engine::Text* t = textAmount.Get();
    if (!t) return 0;
    const std::string& text = t->GetText();
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be a number that fits an int: "12" gives 12, while "12x" stops at the
    // x, leaves at short of end and gives 0 with the warning. Empty text, a leading plus sign and
    // values out of range end the same way.
    if (ec != std::errc() || at != end || text.empty()) {
        engine::Debug::LogWarning("InventorySpendableButtonUI - the amount \"" + text + "\" is no whole number");
        return 0;
    }
    return value;
}

engine::RectTransform* InventorySpendableButtonUI::RectTransform() const { return rectTransform.Get(); }

void InventorySpendableButtonUI::SetInteractable(bool interactable) {
    if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

bool InventorySpendableButtonUI::IsInteractable() const {
    engine::Button* b = button.Get();
    // A missing button counts as not interactable.
    return b && b->IsInteractable();
}

void InventorySpendableButtonUI::SetTitle(const std::string& title) {
    if (engine::Text* t = _textTitle.Get()) t->SetText(title);
}

void InventorySpendableButtonUI::ImageColorSet(engine::Color color) {
    if (engine::Image* i = image.Get()) i->SetColor(color);
}

void InventorySpendableButtonUI::DoButtonClick() {
    // The cell passes itself, so one handler can serve many cells and read the id from the one
    // that was tapped.
    if (onClick) onClick(this);
}

}  // namespace meta
