/*
 * Builds one game's tile in code and keeps its look in step with a download. Build assembles the
 * widgets and hands them to the tile, Setup hooks up the switch, and Init fills in a game's colour
 * and picture. The state setters each store a state and then paint switch, bar, text and icon to
 * match, so RevertState can repaint from the stored state alone. Flips of the switch come in
 * through DoToggleChanged, which passes on only the player's own, with the game's id. Widget
 * references are checked before use, so a tile that lacks a part still tracks its state.
 */
#include "selector/offline/GameTileOffline.h"

#include <algorithm>
#include <cmath>

#include "backend/content/GameTileData.h"
#include "core/IAppDataManager.h"
#include "core/ui/controls/DownloadedImage.h"
#include "core/ui/controls/ToggleSliderUI.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace selector {

namespace {

// Acts on the component's scene object, not on the component itself, and passes over a null
// component or one that has no object.
void SetShown(engine::Component* c, bool shown) {
    if (c && c->GetSceneObject()) c->GetSceneObject()->SetActive(shown);
}

// The widgets are made first and the tile component last, when every part it refers to exists.
void Build(engine::SceneObject& root) {
    using core::PanelLayout;
    // The root may arrive without a rect, and setting the size needs one.
    if (!PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
    PanelLayout::RectOf(&root)->SetSizeDelta({700, 220});
    engine::Transform* t = root.GetTransform();
    engine::SceneObject* background = PanelLayout::FullScreen(t, "Background");
    engine::Image* backgroundImage = PanelLayout::AddImage(background, engine::Color::White(), false);
    engine::SceneObject* picture = PanelLayout::Box(t, "Image", {-240, 0}, {180, 160});
    // As on the selector's tiles, a picture not loaded yet comes from the content host.
    auto* image = picture->AddComponent<core::DownloadedImage>();
    image->SetColor(engine::Color::White());
    // Pointer input passes through the picture to whatever lies behind it.
    image->SetRaycastTarget(false);

    engine::SceneObject* switchObject = PanelLayout::Box(t, "ToggleSlider", {250, 40}, {160, 70});
    switchObject->AddComponent<engine::Slider>();
    switchObject->AddComponent<engine::AudioSource>();
    engine::Transform* st = switchObject->GetTransform();
    engine::Image* switchBackground = PanelLayout::AddImage(PanelLayout::FullScreen(st, "Background"),
                                                            engine::Color::White(), false);
    engine::Text* onText = PanelLayout::Label(st, "OnText", "", "on", 30, {-40, 0}, {80, 60});
    engine::Text* offText = PanelLayout::Label(st, "OffText", "", "off", 30, {40, 0}, {80, 60});
    // Dark words on the light switch.
    for (engine::Text* word : {onText, offText}) word->SetColor({0.08f, 0.09f, 0.13f, 1});
    engine::SceneObject* handle = PanelLayout::FullScreen(st, "Handle");
    // Alpha 0 keeps this image invisible; it gives the button an area to be hit over the whole
    // switch without hiding the words.
    PanelLayout::AddImage(handle, {0, 0, 0, 0});
    auto* handleButton = handle->AddComponent<engine::Button>();
    auto* toggle = switchObject->AddComponent<core::ToggleSliderUI>();
    toggle->SetParts(switchBackground, onText, offText, nullptr, nullptr, handleButton);

    engine::SceneObject* bar = PanelLayout::Box(t, "PercentageSlider", {40, -50}, {300, 30});
    auto* slider = bar->AddComponent<engine::Slider>();
    // The bar only displays progress, so the player must not be able to drag it.
    slider->SetInteractable(false);
    engine::SceneObject* fillArea = PanelLayout::FullScreen(bar->GetTransform(), "Fill Area");
    engine::SceneObject* fill = PanelLayout::FullScreen(fillArea->GetTransform(), "Fill");
    PanelLayout::AddImage(fill, engine::Color::White(), false);
    // SetPercentageColor reaches the bar's image through this rect; without it the bar would stay
    // white.
    slider->SetFillRect(PanelLayout::RectOf(fill));
    engine::Text* percentage = PanelLayout::Label(t, "PercentageText", "", "", 30, {40, 0}, {300, 50});

    engine::SceneObject* error = PanelLayout::Box(t, "ErrorIcon", {-320, 80}, {60, 60});
    PanelLayout::AddImage(error, {1, 0.2f, 0.2f, 1}, false);

    auto* tile = root.AddComponent<GameTileOffline>();
    tile->toggleSlider = toggle;
    tile->percentageSlider = slider;
    tile->percentageText = percentage;
    tile->backgroundImage = backgroundImage;
    tile->image = image;
    tile->errorIcon = error;
}

}  // namespace

void GameTileOffline::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, Build);
}

// Copies member by member: a tile copied from another starts with that tile's state and retry
// count, not with the defaults.
GameTileOffline::GameTileOffline(const GameTileOffline& other) = default;
GameTileOffline::~GameTileOffline() = default;

// White stands in when there is no background image.
engine::Color GameTileOffline::BackgroundColor() const {
    engine::Image* background = backgroundImage.Get();
    return background ? background->GetColor() : engine::Color::White();
}

// Null without a picture widget, and also while the picture has no sprite yet, so callers must
// accept null.
std::shared_ptr<engine::Sprite> GameTileOffline::GameImage() const {
    engine::Image* picture = image.Get();
    return picture ? picture->GetSprite() : nullptr;
}

void GameTileOffline::Setup() {
    TweenFadeUI::Setup();
    if (core::ToggleSliderUI* toggle = toggleSlider.Get()) {
        toggle->Setup();
        engine::AddOnce(toggle->OnToggle, engine::Bind(this, &GameTileOffline::DoToggleChanged));
    }
    // The starting look is that of an idle tile: no bar, no text, no icon. Only the look is reset
    // here; the stored state is left as it is.
    TogglePercentage(false);
    if (engine::SceneObject* icon = errorIcon.Get()) icon->SetActive(false);
}

void GameTileOffline::Cleanup() {
    TweenFadeUI::Cleanup();
    if (core::ToggleSliderUI* toggle = toggleSlider.Get()) {
        // The handler comes off before the switch cleans up, so a change made during that clean-up
        // cannot reach this tile.
        toggle->OnToggle -= engine::Bind(this, &GameTileOffline::DoToggleChanged);
        toggle->Cleanup();
    }
}

void GameTileOffline::Init(core::IAppDataManager* appDataManager, const core::PayloadGameTile& tile,
                           const engine::Color& color) {
    // Kept as a copy, because its id goes out with each later switch report.
    payloadGameTile = tile;
    if (engine::Image* background = backgroundImage.Get()) background->SetColor(color);
    if (engine::Image* picture = image.Get()) {
        picture->SetEnabled(true);
        const backend::GameTileData* data = appDataManager ? appDataManager->GetGameTileData(tile.id) : nullptr;
        // Setting null matters too: it removes the picture of a game shown here before.
        picture->SetSprite(data ? data->GameTileBackgroundImage : nullptr);
        // Fetching is the last resort: only when the data has no sprite but names a key, and only
        // if the image is of the kind that can download.
        if (data && !data->GameTileBackgroundImage && !data->GameTileBackgroundImageKey.empty())
            if (auto* downloaded = dynamic_cast<core::DownloadedImage*>(picture))
                downloaded->SetRelativeUrl(data->GameTileBackgroundImageKey);
    }
}

void GameTileOffline::DoToggleChanged(bool on, bool userToggled) {
    // The state setters move the switch themselves; without this return each of those moves would
    // be reported as a request the player never made.
    if (!userToggled) return;
    if (on)
        OnEnabled(payloadGameTile.id);
    else
        OnDisabled(payloadGameTile.id);
}

void GameTileOffline::TogglePercentage(bool shown) {
    SetShown(percentageSlider.Get(), shown);
    SetShown(percentageText.Get(), shown);
}

// Colours the fill image, then the first image found under the fill's parent, inactive ones
// included, so a layout that keeps its visible image there is coloured as well.
void GameTileOffline::SetPercentageColor(const engine::Color& color) {
    if (engine::Slider* slider = percentageSlider.Get()) {
        if (engine::RectTransform* fill = slider->FillRect()) {
            if (auto* fillImage = fill->GetComponent<engine::Image>()) fillImage->SetColor(color);
            if (engine::Transform* area = fill->Parent())
                if (auto* first = area->GetComponentInChildren<engine::Image>(true)) first->SetColor(color);
        }
    }
    if (engine::Text* text = percentageText.Get()) text->SetColor(color);
}

void GameTileOffline::SetUnavailableOffline() {
    state = State::Disabled;
    if (core::ToggleSliderUI* toggle = toggleSlider.Get()) toggle->Toggle(false, false);
    TogglePercentage(false);
    if (engine::SceneObject* icon = errorIcon.Get()) icon->SetActive(false);
}

void GameTileOffline::SetInQueue() {
    state = State::InQueue;
    // Text without a bar: while the game waits there is no progress to draw. The switch is
    // recoloured but not moved.
    SetShown(percentageSlider.Get(), false);
    SetShown(percentageText.Get(), true);
    if (engine::Text* text = percentageText.Get()) text->SetText("in queue");
    SetPercentageColor(colorOn);
    if (core::ToggleSliderUI* toggle = toggleSlider.Get()) toggle->SetColors(colorOn, colorOff);
    if (engine::SceneObject* icon = errorIcon.Get()) icon->SetActive(false);
}

// Sets no colours: bar and text keep those of the state before, such as colorOn from SetInQueue.
void GameTileOffline::SetProgress(float progress) {
    state = State::Downloading;
    if (core::ToggleSliderUI* toggle = toggleSlider.Get()) toggle->Toggle(true, false);
    TogglePercentage(true);
    // NaN and values outside 0..1 show as their nearest end.
    const float p = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    // The bar uses the full range while the text stops short: a progress of 1 fills the bar but
    // still reads "99% complete".
    if (engine::Slider* slider = percentageSlider.Get()) slider->SetValueWithoutNotify(p);
    // Below 100 until the download-complete look replaces it; the small margin keeps 0.99 at 99.
    const int percent = static_cast<int>(std::floor(std::min(static_cast<double>(p), 0.99) * 100 + 1e-6));
    // The margin matters for floats: 0.29 is stored slightly too small and gives 28.9999992, which
    // the added 0.000001 lifts over 29 before rounding down.
    if (engine::Text* text = percentageText.Get()) text->SetText(std::to_string(percent) + "% complete");
}

void GameTileOffline::SetAvailableOffline() {
    state = State::Downloaded;
    if (core::ToggleSliderUI* toggle = toggleSlider.Get()) {
        toggle->Toggle(true, false);
        toggle->SetColors(colorCompleteToggle, colorOff);
    }
    TogglePercentage(true);
    if (engine::Slider* slider = percentageSlider.Get()) slider->SetValueWithoutNotify(1);
    if (engine::Text* text = percentageText.Get()) text->SetText("download complete");
    SetPercentageColor(colorComplete);
}

void GameTileOffline::SetErrorDownloading() {
    state = State::Failed;
    if (core::ToggleSliderUI* toggle = toggleSlider.Get()) toggle->Toggle(false, false);
    // Bar and text are neither hidden nor rewritten; they keep what they last showed, now in
    // colorOff.
    SetPercentageColor(colorOff);
    if (engine::SceneObject* icon = errorIcon.Get()) icon->SetActive(true);
}

void GameTileOffline::RevertState() {
    switch (state) {
        case State::Disabled: SetUnavailableOffline(); return;
        case State::InQueue: SetInQueue(); return;
        // The tile stores no progress value, so the bar restarts at 0 until the next SetProgress.
        case State::Downloading: SetProgress(0); return;
        case State::Downloaded: SetAvailableOffline(); return;
        case State::Failed: SetErrorDownloading(); return;
    }
    // Each named state returns above, so only a value outside the enum gets here.
    engine::Debug::LogError("GameTileOffline: state " + std::to_string(static_cast<int>(state)) +
                            " is out of range");
}

}  // namespace selector
