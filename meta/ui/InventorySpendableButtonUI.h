#pragma once
#include <memory>
#include <string>

#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/ui/IInventorySpendableButtonUI.h"

namespace engine {
class Transform;
}

namespace meta {

// One spendable of the inventory: its icon, the count the player holds (kept only in the amount
// text), an optional title, and a locked look for spendables not yet unlocked.
class InventorySpendableButtonUI : public core::ComponentSetup, public IInventorySpendableButtonUI {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> textAmount;
    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::SceneObject> _lockedObject;
    engine::Ref<engine::SceneObject> _unlockedObject;
    engine::Color buttonDisabledColor{0.31f, 0.31f, 0.31f, 1};
    engine::Color buttonEnabledColor{1, 1, 1, 1};

    // A button template as the inventory's scene has it, off until a button is made from it.
    static InventorySpendableButtonUI* Create(engine::Transform* parent);

    void Setup() override;
    void Cleanup() override;

    void AddOnClick(ClickHandler handler) override { onClick += std::move(handler); }
    void RemoveOnClick(const ClickHandler& handler) override { onClick -= handler; }
    const std::string& Id() const override { return _id; }
    void SetId(const std::string& id) override { _id = id; }
    // The whole texture as the icon.
    void ImageSet(std::shared_ptr<engine::Texture2D> texture) override;
    // The decimal count; below 1 the icon takes the disabled colour.
    void AmountSet(int amount) override;
    // The amount text read back; 0 with a warning when it is no decimal integer.
    int AmountGet() const override;
    engine::RectTransform* RectTransform() const override;
    void SetInteractable(bool interactable) override;
    bool IsInteractable() const override;

    void SetIsLocked(bool locked);
    void SetTitle(const std::string& title);
    void ImageColorSet(engine::Color color);

protected:
    virtual void ButtonCleanup();
    virtual void ButtonSetup();
    virtual void ImageCleanup();
    virtual void ImageSetup() {}
    virtual void TextAmountCleanup();
    virtual void TextAmountSetup() {}
    virtual void DoButtonClick();

private:
    std::string _id;
    ClickHandler onClick;
};

}  // namespace meta
