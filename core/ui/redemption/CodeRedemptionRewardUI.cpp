/*
 * Builds the reward panel in code and runs its order of events. The builder lays out curtain,
 * picture, name, close button and gift box, sets the box's curves, and hands the parts to the two
 * components on the root. At run time `Show` fills in the reward and rewinds the box, the
 * inherited tween fades the panel in, and `ShowTweenDone` starts the opening. The curves share one
 * phase, so their ranges have to be read together: moving one shifts its overlap with the others.
 */
#include "core/ui/redemption/CodeRedemptionRewardUI.h"

#include "core/ui/effects/ConfettiFleckFX.h"
#include "core/ui/loading/UiLayout.h"
#include "core/ui/redemption/CodeRedemptionAnimatedGiftbox.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace core {

namespace {

// Makes an empty, zero-sized rectangle that serves only as a marker: `ApplyPhase` reads its
// position and angle as one end of the lid's path.
engine::RectTransform* Reference(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                 float angle) {
    engine::RectTransform* rect = PanelLayout::RectOf(PanelLayout::Box(parent, name, position, {0, 0}));
    rect->SetLocalEulerAngles({0, 0, angle});
    return rect;
}

// The box pops in, the lid lifts off and turns away, the gift fades in as the ribbon unmasks, and
// the confetti bursts out over the second half.
void BuildGiftbox(engine::SceneObject& parent, CodeRedemptionAnimatedGiftbox& box) {
    using engine::AnimationCurve;
    engine::SceneObject* root = PanelLayout::Box(parent.GetTransform(), "Giftbox", {0, 40}, {360, 360});
    engine::Transform* t = root->GetTransform();
    engine::SceneObject* gift = PanelLayout::Box(t, "Gift", {0, 0}, {300, 300});
    // Starts with alpha 0, so the gift is unseen until its curve raises it.
    engine::Image* giftImage = PanelLayout::AddImage(gift, {1, 1, 1, 0}, false);

    engine::SceneObject* body = PanelLayout::Box(t, "Box", {0, -60}, {300, 220});
    // The group sits on the body, so its alpha takes the ribbon along as a child. The lid is a
    // sibling and is not faded by it.
    body->AddComponent<engine::CanvasGroup>();
    engine::Image* bodyImage = PanelLayout::AddImage(body, engine::Color::White(), false);
    engine::Image* ribbon = PanelLayout::AddImage(
        PanelLayout::Box(body->GetTransform(), "Ribbon", {0, 0}, {60, 220}), engine::Color::White(), false);
    // The ribbon gets a material of its own here; the gift box's `Setup` later fetches it from the
    // image and writes the mask to it.
    ribbon->SetMaterial(std::make_shared<engine::Material>("UI/RibbonMask"));

    engine::SceneObject* lid = PanelLayout::Box(t, "Lid", {0, 70}, {330, 70});
    engine::Image* lidImage = PanelLayout::AddImage(lid, engine::Color::White(), false);
    // Same place and angle as the lid itself, so the lid does not jump when the first pose is
    // applied.
    engine::RectTransform* lidStart = Reference(t, "LidStart", {0, 70}, 0);
    engine::RectTransform* lidEnd = Reference(t, "LidEnd", {220, 320}, -35);

    engine::SceneObject* confetti = PanelLayout::Box(t, "Confetti", {0, 0}, {0, 0});
    // The effect sits on this outer object and moves the inner piece given to it. Copies of the
    // template go beside it, under "Confetti".
    engine::SceneObject* rod = PanelLayout::Box(confetti->GetTransform(), "Fleck", {0, 0}, {0, 0});
    engine::SceneObject* fleck = PanelLayout::Box(rod->GetTransform(), "Piece", {0, 0}, {24, 12});
    auto* piece = rod->AddComponent<ConfettiFleckFX>();
    piece->SetParts(PanelLayout::RectOf(fleck), PanelLayout::AddImage(fleck, engine::Color::White(), false));

    box._boxTransform = PanelLayout::RectOf(body);
    box._boxCanvasGroup = body->GetComponent<engine::CanvasGroup>();
    // Each curve is given as start phase, start value, end phase, end value. The scale grows from
    // 0.6 to 1 by phase 0.15, which is 0.45 seconds at the default duration of 3.
    box._boxScaleX = AnimationCurve::EaseInOut(0, 0.6f, 0.15f, 1);
    box._boxScaleY = AnimationCurve::EaseInOut(0, 0.6f, 0.15f, 1);
    // The lid is listed with the body so that both take the same colour.
    box._boxBodies = {bodyImage, lidImage};
    box._boxBodyColor_Start = {0.85f, 0.2f, 0.3f, 1};
    box._boxBodyColor_End = {1, 0.45f, 0.5f, 1};
    box._boxRibbons = {ribbon};
    box._boxRibbonColor_Start = {1, 0.8f, 0.2f, 1};
    box._boxRibbonColor_End = {1, 0.95f, 0.6f, 1};
    // At phase 0.15 the blend is one half, which gives the body a red of 0.925 and a green of
    // 0.325.
    box._boxColorCurve = AnimationCurve::Linear(0, 0, 0.3f, 1);
    // The fade of the box starts at 0.6, just where the gift's own fade-in ends, so the gift is
    // fully visible before the box goes.
    box._boxAlphaCurve = AnimationCurve::Linear(0.6f, 1, 0.8f, 0);
    box._giftImage = giftImage;
    box._giftAlphaCurve = AnimationCurve::Linear(0.4f, 0, 0.6f, 1);
    box._lidTransform = PanelLayout::RectOf(lid);
    box._lidTransform_Start = lidStart;
    box._lidTransform_End = lidEnd;
    // The lid moves between phases 0.25 and 0.5. Halfway, at 0.375, it is at (110, 195), midway
    // between (0, 70) and (220, 320).
    box._lidTranslateX = AnimationCurve::EaseInOut(0.25f, 0, 0.5f, 1);
    box._lidTranslateY = AnimationCurve::EaseInOut(0.25f, 0, 0.5f, 1);
    box._lidRotate = AnimationCurve::EaseInOut(0.25f, 0, 0.5f, 1);
    box._ribbonImage = ribbon;
    box._ribbonMaskCurve = AnimationCurve::Linear(0.2f, 0, 0.4f, 1);
    box._confettiPieces = {piece};
    box._confettiCurve = AnimationCurve::Linear(0.5f, 0, 1, 1);
}

void BuildCodeRedemptionRewardUI(engine::SceneObject& root) {
    layout::MakeRootCanvas(root, 610);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    // Invisible and letting clicks through until the panel is shown.
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    engine::Transform* t = root.GetTransform();
    PanelLayout::AddImage(PanelLayout::FullScreen(t, "Curtain"), {0, 0, 0, 0.75f});
    engine::SceneObject* item = PanelLayout::Box(t, "ImageItem", {0, 40}, {300, 300});
    auto* itemImage = item->AddComponent<engine::RawImage>();
    engine::Text* name = PanelLayout::Label(t, "TextItemName", "", "", 48, {0, -220}, {700, 90});
    engine::Button* close = PanelLayout::AddButton(t, "ButtonClose", "", "X", {300, 520}, {90, 90});

    auto* panel = root.AddComponent<CodeRedemptionRewardUI>();
    auto* box = root.AddComponent<CodeRedemptionAnimatedGiftbox>();
    BuildGiftbox(root, *box);
    // Has to follow `BuildGiftbox`, which puts the template piece into the list; with an empty
    // list only an error would be logged.
    box->InitFlecksCount(24);
    panel->_buttonClose = close;
    panel->_imageItem = itemImage;
    panel->_textItemName = name;
    panel->_animatedGiftbox = box;
}

}  // namespace

void CodeRedemptionRewardUI::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildCodeRedemptionRewardUI);
}

CodeRedemptionRewardUI::CodeRedemptionRewardUI(const CodeRedemptionRewardUI& other) = default;

void CodeRedemptionRewardUI::Setup() {
    TweenFadeUI::Setup();
    if (CodeRedemptionAnimatedGiftbox* box = _animatedGiftbox.Get()) box->Setup();
    if (engine::Button* b = _buttonClose.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &CodeRedemptionRewardUI::DoClickClose));
}

void CodeRedemptionRewardUI::Cleanup() {
    TweenFadeUI::Cleanup();
    if (CodeRedemptionAnimatedGiftbox* box = _animatedGiftbox.Get()) box->Cleanup();
    if (engine::Button* b = _buttonClose.Get()) b->onClick.Clear();
}

void CodeRedemptionRewardUI::Show(std::shared_ptr<engine::Texture> itemImage, const std::string& itemName) {
    if (engine::RawImage* image = _imageItem.Get()) image->SetTexture(std::move(itemImage));
    if (engine::Text* label = _textItemName.Get()) label->SetText(itemName);
    // Rewound before the fade starts, so an opened box from an earlier reward is never seen fading
    // in. This also ends an animation still under way.
    if (CodeRedemptionAnimatedGiftbox* box = _animatedGiftbox.Get()) box->Rewind();
    ShowTween();
}

void CodeRedemptionRewardUI::ShowTweenDone(Callback callback) {
    TweenFadeUI::ShowTweenDone(std::move(callback));
    // Rewinding again makes the opening start from phase 0 even if the panel was shown without the
    // overload that takes a reward.
    if (CodeRedemptionAnimatedGiftbox* box = _animatedGiftbox.Get()) box->Play(true);
}

// Only the fade is started here. The gift box keeps its phase, and the next `Show` resets it.
void CodeRedemptionRewardUI::DoClickClose() {
    HideTween();
}

}  // namespace core
