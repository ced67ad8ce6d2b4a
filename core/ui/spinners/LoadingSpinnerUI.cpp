/*
 * Combines the fade of the base panel with a line of text animated by a registered update. Each
 * showing passes through `ShowSpinner`, which shuffles the texts, stamps the start time and, if
 * text is wanted, registers `UpdateSpinner`; the base fade follows. `UpdateSpinner` works out
 * text, alpha and position from the game time since that stamp. An immediate hide, the end of a
 * fade out and destruction all unregister it.
 */
#include "core/ui/spinners/LoadingSpinnerUI.h"

#include <cmath>

#include "core/UpdateManager.h"
#include "core/ui/loading/UiLayout.h"
#include "core/ui/widgets/MultiFrameImage.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/math/Mathf.h"
#include "engine/services/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

namespace core {

LoadingSpinnerUI::LoadingSpinnerUI(const LoadingSpinnerUI& other) = default;

LoadingSpinnerUI* LoadingSpinnerUI::Build(engine::SceneObject& root) {
    // The next line uses the rect unchecked, so a root without one gets it first.
    if (!layout::Rect(root)) root.AddComponent<engine::RectTransform>();
    layout::Rect(root)->SetSizeDelta({400, 400});
    root.AddComponent<engine::CanvasGroup>()->SetAlpha(0);

    engine::SceneObject* animation = layout::AddChild(root, "Image", {200, 200}, {0, 60});
    animation->AddComponent<engine::Image>()->SetRaycastTarget(false);
    auto* frames = animation->AddComponent<MultiFrameImage>();
    frames->Loop = true;
    frames->FrameRate = 30;
    engine::Text* text = layout::AddText(root, "Text", 40, {600, 80}, {0, -100});

    auto* spinner = root.AddComponent<LoadingSpinnerUI>();
    spinner->_image = frames;
    spinner->_text = text;
    // Hidden until its owner shows it.
    root.SetActive(false);
    return spinner;
}

void LoadingSpinnerUI::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName,
                                                      [](engine::SceneObject& root) { Build(root); });
}

void LoadingSpinnerUI::Setup() {
    TweenFadeUI::Setup();
    // The panel set-up turns the interactable wish on; a spinner stores false whatever it is told.
    SetInteractable(false);
    _strOption0 = std::make_shared<host::LocString>("LOADING_SPINNER_UNDERTEXT_0", "Processing...");
    _strOption1 = std::make_shared<host::LocString>("LOADING_SPINNER_UNDERTEXT_1", "Please wait...");
    _strOption2 = std::make_shared<host::LocString>("LOADING_SPINNER_UNDERTEXT_2", "Almost there...");
    if (MultiFrameImage* image = _image.Get()) image->Setup();
    // A present but empty list marks the set-up as done: `ShowSpinner` calls `Setup` only while
    // this optional has no value.
    _possibleStrings = Texts{};
}

void LoadingSpinnerUI::Cleanup() {
    TweenFadeUI::Cleanup();
}

void LoadingSpinnerUI::WhenDestroyed() {
    // Unregistered before the base tears down, so the dispatcher is not left with a binding to a
    // destroyed spinner.
    StopUpdating();
    TweenFadeUI::WhenDestroyed();
}

const LoadingSpinnerUI::Texts& LoadingSpinnerUI::PossibleStrings() const {
    static const Texts none;
    return _possibleStrings ? *_possibleStrings : none;
}

void LoadingSpinnerUI::ShowTween(Callback callback) {
    // Forgets the list of an earlier `ShowWithCustomStrings`, which `ShuffleStrings` would
    // otherwise prefer to the defaults.
    _customStrings.reset();
    ShowSpinner(true);
    TweenFadeUI::ShowTween(std::move(callback));
}

void LoadingSpinnerUI::ShowWithCustomStrings(const Texts& texts) {
    _customStrings = texts;
    ShowSpinner(true);
    // Calls the base directly, because this class's own `ShowTween` would discard the custom texts
    // just stored.
    TweenFadeUI::ShowTween();
}

void LoadingSpinnerUI::ShowSpinner(bool withText) {
    if (!_possibleStrings) Setup();
    ShuffleStrings();
    if (MultiFrameImage* image = _image.Get()) image->Show(true, 0);
    _showStartTime = static_cast<float>(engine::Time::GameTime());
    if (withText) {
        if (engine::Text* label = _text.Get()) label->SetEnabled(true);
        StartUpdating();
    } else if (engine::Text* label = _text.Get()) {
        label->SetEnabled(false);
    }
}

void LoadingSpinnerUI::ShuffleStrings() {
    Texts remaining;
    // An empty custom list would leave the label blank for the whole showing.
    if (_customStrings && !_customStrings->empty())
        remaining = *_customStrings;
    else
        remaining = {_strOption0, _strOption1, _strOption2};
    // `UpdateSpinner` dereferences the chosen text unchecked, so null entries must go here. A list
    // of nulls alone ends up empty, which the update does check for.
    std::erase(remaining, nullptr);
    _possibleStrings = Texts{};
    engine::Random& random = engine::Engine::Current().GetRandom();
    // Draws without putting back, so each entry lands in the result once. Three texts are drawn
    // from sizes 3, 2 and 1, and the loop ends when none remain.
    while (!remaining.empty()) {
        int pick = random.Range(0, static_cast<int>(remaining.size()));
        _possibleStrings->push_back(remaining[static_cast<size_t>(pick)]);
        remaining.erase(remaining.begin() + pick);
    }
}

void LoadingSpinnerUI::StartUpdating() {
    // Keeps repeated showings from registering twice. If there is no update manager the flag stays
    // off, so the next showing tries again.
    if (_isUpdating.on) return;
    UpdateManager* updates = UpdateManager::InstanceLazy();
    if (!updates) return;
    updates->RegisterUpdate(engine::Bind(this, &LoadingSpinnerUI::UpdateSpinner));
    _isUpdating.on = true;
}

void LoadingSpinnerUI::StopUpdating() {
    if (!_isUpdating.on) return;
    _isUpdating.on = false;
    if (UpdateManager* updates = UpdateManager::Instance())
        updates->UnregisterUpdate(engine::Bind(this, &LoadingSpinnerUI::UpdateSpinner));
}

void LoadingSpinnerUI::UpdateSpinner() {
    float elapsed = static_cast<float>(engine::Time::GameTime()) - _showStartTime;
    // Splits the time into whole cycles, which choose the text, and a phase from 0 up to 1 within
    // the cycle. After 20 s, 20 / 6 is about 3.33: cycle 3, phase 0.33, and with three texts index
    // 3 % 3 = 0, the first text again.
    float cycles = elapsed / _textTotalDuration;
    float cycle = std::floor(cycles);
    float phase = cycles - cycle;
    engine::Text* label = _text.Get();
    // When a cycle wraps, the phase falls below the last one, so the new text is written on the
    // following update, once the phase rises again. At usual update rates the label is still
    // nearly transparent then.
    if (label && phase > _lastPhase && _possibleStrings && !_possibleStrings->empty()) {
        long long count = static_cast<long long>(_possibleStrings->size());
        long long index = static_cast<long long>(cycle) % count;
        // A game time earlier than the start stamp gives a negative cycle, and the remainder keeps
        // its sign: -1 % 3 is -1, which becomes 2.
        if (index < 0) index += count;
        label->SetText((*_possibleStrings)[static_cast<size_t>(index)]->ToString());
    }
    if (label) {
        // The alpha is the product of a rising and a falling ramp, each clamped to 0..1, so it is
        // 1 while both are full. At 0.25 s the phase is about 0.042, half of the fade-in point
        // 0.083, and the alpha is 0.5.
        engine::Color color = label->GetColor();
        color.a = engine::Mathf::InverseLerp(0, _textFadeInPointPhase, phase) *
                  engine::Mathf::InverseLerp(1, _textFadeOutPointPhase, phase);
        label->SetColor(color);
        if (engine::Transform* t = label->GetTransform()) {
            engine::Vector3 position = t->LocalPosition();
            position.x = engine::Mathf::Lerp(-0.5f, 0.5f, phase) * _textTranslateX;
            t->SetLocalPosition(position);
        }
    }
    _lastPhase = phase;
}

void LoadingSpinnerUI::Hide() {
    StopUpdating();
    if (MultiFrameImage* image = _image.Get()) image->Hide();
    TweenFadeUI::Hide();
}

void LoadingSpinnerUI::HideTweenDone(Callback callback) {
    // The callback raised by the base may destroy this spinner; the reference tells so before a
    // member is touched again.
    engine::Ref<LoadingSpinnerUI> self(this);
    TweenFadeUI::HideTweenDone(std::move(callback));
    // The callback may have shown the spinner again; that showing keeps its text and animation.
    if (!self || IsVisible()) return;
    StopUpdating();
    if (MultiFrameImage* image = _image.Get()) image->Hide();
}

void LoadingSpinnerUI::SetInteractable(bool /*value*/) {
    TweenFadeUI::SetInteractable(false);
}

}  // namespace core
