/*
 * Keeps a list of options and a chosen index, mirrors the choice on the caption, and opens a pick
 * list cloned from a template. Show copies the template, then its toggle item once per option, and
 * wires the toggles to SelectOption, which sets the value and calls Hide. The _list reference
 * doubles as the open flag: Show does nothing while it is set, and Hide destroys the object and
 * clears it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
// The path of names from `root` down to `object` ("" when it is the root; null when not under).
bool PathFrom(const Transform* root, const Transform* object, std::string& path) {
    // Names are collected from the object upwards and joined in reverse: for
    // Template/Viewport/Item with Template as root, they are Item, Viewport and the path becomes
    // "Viewport/Item". The root's own name is left out, so the path still works in a renamed
    // clone.
    std::vector<std::string> names;
    for (const Transform* t = object; t; t = t->Parent()) {
        if (t == root) {
            path.clear();
            for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
            return true;
        }
        names.push_back(t->GetSceneObject()->Name());
    }
    return false;
}

// Finds in a clone the counterpart of a template object. An empty path means the root itself, as
// when the item's text sits on the item object.
Transform* Resolve(Transform* root, const std::string& path) {
    return path.empty() ? root : root->Find(path);
}
}  // namespace

Dropdown::Dropdown() = default;
// A copy starts closed: the open list belongs to the original.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      onValueChanged(other.onValueChanged),
      _options(other._options),
      _value(other._value),
      _captionText(other._captionText),
      _captionImage(other._captionImage),
      _itemText(other._itemText),
      _itemImage(other._itemImage),
      _template(other._template) {}
Dropdown::~Dropdown() = default;

Text* Dropdown::CaptionText() const {
    return _captionText.Get();
}
void Dropdown::SetCaptionText(Text* text) {
    _captionText = text;
    RefreshShownValue();
}
Image* Dropdown::CaptionImage() const {
    return _captionImage.Get();
}
void Dropdown::SetCaptionImage(Image* image) {
    _captionImage = image;
    RefreshShownValue();
}
Text* Dropdown::ItemText() const {
    return _itemText.Get();
}
void Dropdown::SetItemText(Text* text) {
    _itemText = text;
}
Image* Dropdown::ItemImage() const {
    return _itemImage.Get();
}
void Dropdown::SetItemImage(Image* image) {
    _itemImage = image;
}
RectTransform* Dropdown::Template() const {
    return _template.Get();
}
void Dropdown::SetTemplate(RectTransform* templateRect) {
    _template = templateRect;
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    for (const auto& o : options) _options.emplace_back(o);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

// Out-of-range values are clamped: with 3 options, 9 is stored as 2. Nothing happens for the
// current value or an empty list. The value is stored and shown before the callback, so listeners
// read the new state.
void Dropdown::Set(int value, bool sendCallback) {
    if (value == _value || _options.empty()) return;
    _value = std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    RefreshShownValue();
    if (sendCallback) onValueChanged(_value);
}

void Dropdown::RefreshShownValue() {
    OptionData shown;
    // SetOptions can leave _value past the end of a shorter list, so the index is clamped for
    // display without changing _value. With no options, the default OptionData clears the caption.
    if (!_options.empty())
        shown = _options[static_cast<size_t>(std::clamp(_value, 0, static_cast<int>(_options.size()) - 1))];
    if (Text* t = _captionText.Get()) t->SetText(shown.text);
    if (Image* i = _captionImage.Get()) {
        i->SetSprite(shown.image);
        i->SetEnabled(shown.image != nullptr);
    }
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || _list) return;
    RectTransform* tmpl = _template.Get();
    if (!tmpl) {
        Debug::LogError(
            "The dropdown template is not assigned. The template needs to be assigned and must have a child "
            "GameObject with a Toggle component serving as the item.");
        return;
    }
    Toggle* itemToggle = tmpl->GetSceneObject()->GetComponentInChildren<Toggle>(true);
    if (!itemToggle) {
        Debug::LogError(
            "The dropdown template is not valid. The template must have a child GameObject with a Toggle "
            "component serving as the item.");
        return;
    }
    Transform* item = itemToggle->GetTransform();
    // Paths are needed because the stored references lead to the template's own objects, not to
    // their counterparts in the clones.
    std::string itemPath, textPath, imagePath;
    bool hasItemPath = PathFrom(tmpl, item, itemPath);
    bool hasText = _itemText && PathFrom(item, _itemText->GetTransform(), textPath);
    bool hasImage = _itemImage && PathFrom(item, _itemImage->GetTransform(), imagePath);
    if (!hasItemPath) return;

    // The list sits beside the template, on top of its siblings.
    Transform* parent = tmpl->Parent();
    SceneObject* list = Engine::Current().CloneHierarchy(*tmpl->GetSceneObject(), parent, false);
    if (!list) return;
    list->SetName("Dropdown List");
    list->SetActive(true);
    list->GetTransform()->SetAsLastSibling();
    // Set before the items are built, so Hide can still remove the list if the item lookup below
    // fails.
    _list = list;

    Transform* listItem = Resolve(list->GetTransform(), itemPath);
    if (!listItem) return;
    Transform* itemParent = listItem->Parent();
    Ref<Dropdown> self = this;
    for (size_t i = 0; i < _options.size(); ++i) {
        SceneObject* copy = Engine::Current().CloneHierarchy(*listItem->GetSceneObject(), itemParent, false);
        if (!copy) continue;
        copy->SetName("Item " + std::to_string(i) + ": " + _options[i].text);
        copy->SetActive(true);
        if (hasText)
            if (Transform* t = Resolve(copy->GetTransform(), textPath))
                if (Text* text = t->GetSceneObject()->GetComponent<Text>()) text->SetText(_options[i].text);
        if (hasImage)
            if (Transform* t = Resolve(copy->GetTransform(), imagePath))
                if (Image* image = t->GetSceneObject()->GetComponent<Image>()) {
                    image->SetSprite(_options[i].image);
                    image->SetEnabled(_options[i].image != nullptr);
                }
        if (Toggle* toggle = copy->GetComponent<Toggle>()) {
            // Marked before the handler is attached and without notifying, so showing the current
            // choice does not count as a pick.
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == _value);
            int index = static_cast<int>(i);
            // The toggle's new state is ignored, so clicking the item that is already on also
            // closes the list. The Ref guards against the dropdown being destroyed before its
            // items.
            toggle->onValueChanged += [self, index](bool) {
                if (self) self->SelectOption(index);
            };
        }
    }
    // Hidden last because it is the pattern for the copies made in the loop.
    listItem->GetSceneObject()->SetActive(false);
}

// An index outside the options leaves the list open. Picking the current value closes it without a
// callback, since Set ignores an unchanged value.
void Dropdown::SelectOption(int index) {
    if (index < 0 || index >= static_cast<int>(_options.size())) return;
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    if (SceneObject* list = _list.Get()) Destroy(list);
    _list = nullptr;
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) {
    Show();
}
void Dropdown::OnCancel(BaseEventData&) {
    Hide();
}

void Dropdown::WhenEnabled() {
    Selectable::WhenEnabled();
    RefreshShownValue();
}

void Dropdown::WhenDisabled() {
    // The list is a sibling of the template and need not be disabled along with this object, so it
    // is closed explicitly.
    Hide();
    Selectable::WhenDisabled();
}

}  // namespace engine
