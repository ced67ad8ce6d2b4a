#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;
class Image;
class Sprite;
class RectTransform;

// A choice among options. The caption shows the chosen option; a click opens a list made from
// the template (one copy of the template's toggle item per option) and picking an item sets
// the value and closes the list.
class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
        OptionData() = default;
        OptionData(std::string t) : text(std::move(t)) {}
        OptionData(std::string t, std::shared_ptr<Sprite> i) : text(std::move(t)), image(std::move(i)) {}
    };

    Dropdown();
    Dropdown(const Dropdown& other);
    ~Dropdown() override;

    Delegate<void(int)> onValueChanged;

    const std::vector<OptionData>& Options() const { return _options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& options);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    int Value() const { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // Shows the chosen option on the caption text and image.
    void RefreshShownValue();

    Text* CaptionText() const;
    void SetCaptionText(Text* text);
    Image* CaptionImage() const;
    void SetCaptionImage(Image* image);
    // The item's text and image inside the template, copied into each option's item.
    Text* ItemText() const;
    void SetItemText(Text* text);
    Image* ItemImage() const;
    void SetItemImage(Image* image);
    RectTransform* Template() const;
    void SetTemplate(RectTransform* templateRect);

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }
    // What picking the `index`-th item of the open list does.
    void SelectOption(int index);
    // The list object while it is open.
    SceneObject* ListObject() const { return _list.Get(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void Set(int value, bool sendCallback);

    std::vector<OptionData> _options;
    int _value = 0;
    Ref<Text> _captionText;
    Ref<Image> _captionImage;
    Ref<Text> _itemText;
    Ref<Image> _itemImage;
    Ref<RectTransform> _template;
    Ref<SceneObject> _list;
};

}  // namespace engine
