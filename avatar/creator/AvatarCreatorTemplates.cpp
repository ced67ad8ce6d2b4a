/*
 * Builds the avatar creator's interface in code and registers the builders by name with the
 * current engine's templates. Each builder fills a bare root object with child boxes, then adds
 * the controlling component and hands it pointers to the children it drives. The strips share one
 * scroll-view layout and receive their tile template only as a name, so the tiles must be
 * registered by the time a strip makes any. Objects that belong to the scene, such as the wardrobe
 * and the camera, are unknown while building and are filled in afterwards by AssignScene.
 */
#include "avatar/creator/AvatarCreatorTemplates.h"

#include "avatar/creator/AvatarAnimationSelectorUI.h"
#include "avatar/creator/AvatarCategorySelectorUI.h"
#include "avatar/creator/AvatarColorTileUI.h"
#include "avatar/creator/AvatarComingSoonUI.h"
#include "avatar/creator/AvatarCreatorUI.h"
#include "avatar/creator/AvatarMessageBoxUI.h"
#include "avatar/creator/AvatarPanelTemplates.h"
#include "avatar/creator/AvatarPartSelectorUI.h"
#include "avatar/creator/AvatarPartSliderUI.h"
#include "avatar/creator/AvatarRotator.h"
#include "avatar/creator/AvatarSelectorTileUI.h"
#include "avatar/creator/AvatarSubSelectorUI.h"
#include "avatar/creator/AvatarTileGlowUI.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "core/ui/controls/SliderEndDrag.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace avatar {

namespace {

using core::PanelLayout;

const engine::Color StripBackground{0.08f, 0.09f, 0.14f, 0.85f};
const engine::Color TileBackground{0.22f, 0.24f, 0.32f, 1};
const engine::Color Accent{0.95f, 0.3f, 0.45f, 1};

// Reuses a RectTransform the root already has and adds one only when it is missing, so a builder
// works on either kind of root.
engine::SceneObject* AddRect(engine::SceneObject& root, engine::Vector2 size) {
    if (!PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
    PanelLayout::RectOf(&root)->SetSizeDelta(size);
    return &root;
}

// An image of `color` over a child box, off until the code switches it on.
engine::Image* HiddenImage(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size, engine::Color color) {
    engine::Image* image = PanelLayout::AddImage(PanelLayout::Box(parent, name, position, size), color, false);
    // Only the image component is switched off. The object stays active, so children placed under
    // it need a switch of their own.
    image->SetEnabled(false);
    return image;
}

// Positions are offsets from the tile's centre. The 144-unit picture, raised by 15, covers heights
// -57 to 87, and the title at -82 covers -100 to -64, which leaves 7 units between them.
void BuildSelectorTile(engine::SceneObject& root) {
    AddRect(root, {160, 200});
    PanelLayout::AddImage(&root, TileBackground);
    root.AddComponent<engine::Button>();
    engine::Transform* t = root.GetTransform();

    // Made before the picture so that it lies behind it: 156 against 144 leaves a rim of 6 units
    // on each side. It starts with zero alpha instead of being disabled, so a change of colour is
    // enough to show it.
    engine::Image* outline = PanelLayout::AddImage(PanelLayout::Box(t, "ImageOutline", {0, 15}, {156, 156}),
                                                   engine::Color(1, 1, 1, 0), false);
    engine::SceneObject* glowObject = PanelLayout::Box(t, "Glow", {0, 15}, {190, 190});
    auto* glowImage = glowObject->AddComponent<engine::RawImage>();
    glowImage->SetColor({1, 0.85f, 0.3f, 0.8f});
    glowImage->SetRaycastTarget(false);
    // The glow is off twice, through the disabled image and through the group's zero alpha. Both
    // have to change before anything can be seen.
    glowImage->SetEnabled(false);
    auto* glowGroup = glowObject->AddComponent<engine::CanvasGroup>();
    glowGroup->SetAlpha(0);
    // The glow is larger than the tile's width, 190 against 160, so it must not catch clicks meant
    // for this button or a neighbour.
    glowGroup->SetBlocksRaycasts(false);
    auto* glow = glowObject->AddComponent<AvatarTileGlowUI>();
    // A faint plate until the tile's picture comes, not a white box.
    engine::Image* main =
        PanelLayout::AddImage(PanelLayout::Box(t, "ImageMain", {0, 15}, {144, 144}), {1, 1, 1, 0.12f}, false);

    // Plate and icon share a centre, and the plate comes first to lie underneath. The 44-unit
    // plate leaves a 7-unit border around the 30-unit icon.
    engine::Image* unlockBackground = HiddenImage(t, "ImageUnlockIconBackground", {60, 80}, {44, 44}, Accent);
    engine::Image* unlock = HiddenImage(t, "ImageUnlockIcon", {60, 80}, {30, 30}, engine::Color::White());
    engine::Image* newState = HiddenImage(t, "ImageNewState", {-50, 80}, {70, 32}, Accent);
    engine::Text* newText = PanelLayout::Label(newState->GetTransform(), "TextNewState", "", "", 20, {0, 0},
                                               {70, 32});
    // The label hangs under the badge image, whose component alone is disabled, so it is switched
    // off separately. Whatever shows the badge has to enable both.
    newText->SetEnabled(false);
    engine::Text* title = PanelLayout::Label(t, "TextTitle", "", "", 26, {0, -82}, {160, 36});

    auto* tile = root.AddComponent<AvatarSelectorTileUI>();
    tile->_textTitle = title;
    tile->_imageMain = main;
    tile->_imageOutline = outline;
    tile->_glow = glow;
    tile->_imageUnlockIcon = unlock;
    tile->_imageUnlockIconBackground = unlockBackground;
    tile->_imageNewState = newState;
    tile->_textNewState = newText;
}

void BuildColorTile(engine::SceneObject& root) {
    AddRect(root, {110, 110});
    PanelLayout::AddImage(&root, TileBackground);
    root.AddComponent<engine::Button>();
    engine::Transform* t = root.GetTransform();
    engine::Image* outline =
        PanelLayout::AddImage(PanelLayout::Box(t, "ImageOutline", {0, 0}, {106, 106}), {1, 1, 1, 0}, false);
    engine::SceneObject* axis = PanelLayout::Box(t, "TileAxis", {0, 0}, {84, 84});
    // The turn is applied to the parent of the stripes, so they can be laid out upright below and
    // still appear diagonal.
    axis->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    auto* tile = root.AddComponent<AvatarColorTileUI>();
    // Three stripes side by side; a tile picture fills the first alone.
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -28, 0 and 28. With a width of 28 each, the stripes cover -42 to 42,
        // exactly the 84 units of the axis, without gaps or overlap.
        engine::SceneObject* layer =
            PanelLayout::Box(axis->GetTransform(), "Layer" + std::to_string(i), {-28.0f + 28.0f * i, 0}, {28, 84});
        auto* image = layer->AddComponent<engine::RawImage>();
        image->SetRaycastTarget(false);
        // The order of this list matters: index 0 is the leftmost stripe before the turn, the one
        // a tile picture uses.
        tile->_images.push_back(image);
    }
    tile->_imageOutline = outline;
    tile->_imageUnlockIconBackground = HiddenImage(t, "ImageUnlockIconBackground", {38, 38}, {30, 30}, Accent);
    tile->_imageUnlockIcon = HiddenImage(t, "ImageUnlockIcon", {38, 38}, {20, 20}, engine::Color::White());
    tile->_tileAxis = PanelLayout::RectOf(axis);
}

// A frame (hidden until its thumbnail arrives) holding a holder holding the thumbnail.
engine::RawImage* EndThumbnail(engine::Transform* parent, const std::string& name, float x) {
    // Only the innermost image is returned. The frame that has to be activated is two parents
    // above it, so the nesting depth is part of what callers rely on.
    engine::SceneObject* frame = PanelLayout::Box(parent, name + "Frame", {x, 0}, {120, 120});
    PanelLayout::AddImage(frame, TileBackground, false);
    engine::SceneObject* holder = PanelLayout::Box(frame->GetTransform(), name + "Holder", {0, 0}, {110, 110});
    auto* image = PanelLayout::Box(holder->GetTransform(), name, {0, 0}, {110, 110})->AddComponent<engine::RawImage>();
    image->SetRaycastTarget(false);
    frame->SetActive(false);
    return image;
}

// The end thumbnails are centred at -290 and 290 and are 120 wide, so they reach inwards to -230
// and 230. The 420-unit slider ends at -210 and 210, which leaves 20 units free on each side.
void BuildPartSlider(engine::SceneObject& root) {
    AddRect(root, {700, 130});
    engine::Transform* t = root.GetTransform();
    engine::RawImage* min = EndThumbnail(t, "ImageMin", -290);
    engine::RawImage* max = EndThumbnail(t, "ImageMax", 290);
    engine::SceneObject* sliderObject = PanelLayout::Box(t, "Slider", {0, 0}, {420, 60});
    // Unlike the thumbnails, this image keeps its raycast setting, because it is the surface of
    // the slider on the same object.
    auto* bg = sliderObject->AddComponent<engine::RawImage>();
    bg->SetColor({0.4f, 0.42f, 0.5f, 1});
    auto* slider = sliderObject->AddComponent<core::SliderEndDrag>();
    engine::SceneObject* handle = PanelLayout::Box(sliderObject->GetTransform(), "Handle", {0, 0}, {50, 70});
    PanelLayout::AddImage(handle, engine::Color::White(), false);
    // The handle has to exist before the slider can be given its rectangle. At 70 units against
    // the track's 60 it stands out by 5 above and below.
    slider->SetHandleRect(PanelLayout::RectOf(handle));
    auto* ui = root.AddComponent<AvatarPartSliderUI>();
    ui->_imageMin = min;
    ui->_imageMax = max;
    ui->_slider = slider;
    ui->_bg = bg;
}

// Carries the pieces of a strip from MakeStrip to the code that adds its panel. The pointers own
// nothing; the objects belong to the scene tree.
struct Strip {
    engine::SceneObject* object = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
};

// A bottom strip at `y` of `height`: a horizontal scroll view of tiles between two arrows.
Strip MakeStrip(engine::Transform* parent, const std::string& name, float y, float height) {
    // Across the 750-unit strip, the scroll view covers -315 to 315 and the arrows cover 320 to
    // 370 on either side, so 5 units separate them and tiles never slide under an arrow.
    Strip strip;
    strip.object = PanelLayout::Box(parent, name, {0, y}, {750, height});
    PanelLayout::AddImage(strip.object, StripBackground);
    strip.object->AddComponent<engine::CanvasGroup>();
    engine::SceneObject* scroll = PanelLayout::Box(strip.object->GetTransform(), "ScrollView", {0, 0}, {630, height});
    strip.scroll = scroll->AddComponent<engine::ScrollRect>();
    strip.scroll->SetVertical(false);
    strip.scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    // A drag moves the tiles by its own length and stops with it.
    strip.scroll->SetInertia(false);
    engine::SceneObject* viewport = PanelLayout::FullScreen(scroll->GetTransform(), "Viewport");
    // The almost transparent image gives the pointer something to hit between tiles, so a drag
    // that starts in a gap still reaches the scroll view.
    PanelLayout::AddImage(viewport, {0, 0, 0, 0.01f});
    viewport->AddComponent<engine::RectMask2D>();
    engine::SceneObject* content = engine::SceneObject::CreateWith<engine::RectTransform>("Content");
    strip.content = PanelLayout::RectOf(content);
    // Passing false keeps the local layout values instead of preserving a world position.
    strip.content->SetParent(viewport->GetTransform(), false);
    // Anchored to the viewport's left edge over its full height, with the pivot on the left, so
    // added tiles make the content grow to the right and the first tile stays in place.
    strip.content->Set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    // The row only positions the tiles and leaves their size alone, since tiles of different sizes
    // use the same strip. Three 160-unit tiles need 3 * 160 + 2 * 12 = 504 units and fit in 630;
    // four need 676, so 46 units can be scrolled.
    row->SetSpacing(12);
    row->SetChildForceExpandWidth(false);
    row->SetChildControlWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildControlHeight(false);
    row->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    // Makes the content as wide as its row. Without it the width would stay at zero and the
    // clamped scroll view would have no range to move in.
    content->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    strip.scroll->SetViewport(PanelLayout::RectOf(viewport));
    strip.scroll->SetContent(strip.content);
    strip.left = PanelLayout::AddButton(strip.object->GetTransform(), "ButtonLeft", "", "<", {-345, 0}, {50, height});
    strip.right = PanelLayout::AddButton(strip.object->GetTransform(), "ButtonRight", "", ">", {345, 0}, {50, height});
    return strip;
}

// The strip's panel over its scroll view and arrows, making tiles from `tileTemplate`.
template <class T>
T* AddStrip(const Strip& strip, const char* tileTemplate) {
    // T must offer the four fields set below, which the compiler checks for each panel type used.
    // Anything a particular panel needs beyond them is set by the caller.
    auto* ui = strip.object->AddComponent<T>();
    ui->_rectContent = strip.content;
    ui->_buttonLeft = strip.left;
    ui->_buttonRight = strip.right;
    ui->_templateTile = tileTemplate;
    return ui;
}

// In the strip's top-right corner, below the colour strip.
engine::Button* AddCloseButton(const Strip& strip) {
    // Within a 260-unit strip centred at -537 the button covers -462 to -412 on the screen. The
    // colour strip ends at -407, so 5 units stay free between them.
    return PanelLayout::AddButton(strip.object->GetTransform(), "ButtonClose", "", "x", {300, 100}, {70, 50});
}

// Children made later are drawn over earlier ones, so the order of creation here is also the
// stacking order.
void BuildScreen(engine::SceneObject& root) {
    if (!PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
    PanelLayout::RectOf(&root)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root.AddComponent<engine::CanvasGroup>();
    engine::Transform* t = root.GetTransform();

    // Behind everything else: drags that reach no button or strip turn the avatar.
    engine::SceneObject* dragArea = PanelLayout::FullScreen(t, "AvatarRotator");
    // Draws nothing, but as an image it can still receive the pointer, which an empty object could
    // not.
    PanelLayout::AddImage(dragArea, {0, 0, 0, 0});
    auto* rotator = dragArea->AddComponent<AvatarRotator>();

    engine::Text* title = PanelLayout::Label(t, "TextTitle", "", "@", 40, {0, 600}, {500, 60});
    engine::Button* back = PanelLayout::AddButton(t, "ButtonBack", "", "back", {-290, 600}, {140, 80});
    engine::Button* next = PanelLayout::AddButton(t, "ButtonNext", "", "next", {290, 600}, {140, 80});
    engine::Button* code = PanelLayout::AddButton(t, "ButtonCodeRedemption", "", "code", {290, 480}, {140, 80});
    // The three buttons share a parent so that the screen can show or hide them with a single
    // call.
    engine::SceneObject* side = PanelLayout::Box(t, "SideButtons", {310, 120}, {120, 400});
    engine::Button* reset = PanelLayout::AddButton(side->GetTransform(), "ButtonReset", "", "reset", {0, 130}, {120, 100});
    engine::Button* undo = PanelLayout::AddButton(side->GetTransform(), "ButtonUndo", "", "undo", {0, 0}, {120, 100});
    engine::Button* random =
        PanelLayout::AddButton(side->GetTransform(), "ButtonRandom", "", "random", {0, -130}, {120, 100});

    // The category strip and the part strip share the bottom; the colours sit above the parts.
    Strip categories = MakeStrip(t, "AvatarCategorySelectorUI", -537, 260);
    auto* categoryUI = AddStrip<AvatarCategorySelectorUI>(categories, AvatarCreatorTemplates::SelectorTile);
    categoryUI->_buttonClose = AddCloseButton(categories);

    // Takes up the same rectangle as the category strip, so only one of the two should be visible;
    // the screen hides the categories before it loads parts.
    Strip parts = MakeStrip(t, "AvatarPartSelectorUI", -537, 260);
    engine::Button* partsClose = AddCloseButton(parts);
    // Centred at -337 with a height of 140, it ends at -407, exactly where the part strip's top
    // edge lies (-537 + 130). Changing one height or position means moving the other.
    Strip colours = MakeStrip(t, "AvatarSubSelectorUI", -337, 140);
    auto* subUI = AddStrip<AvatarSubSelectorUI>(colours, AvatarCreatorTemplates::ColorTile);
    subUI->_templateSlider = AvatarCreatorTemplates::PartSlider;
    // Added after the colour panel because it keeps a reference to it and passes colour and slider
    // work on to it.
    auto* partUI = AddStrip<AvatarPartSelectorUI>(parts, AvatarCreatorTemplates::SelectorTile);
    partUI->_avatarSubSelectorUI = subUI;
    partUI->_avatarRotator = rotator;
    // The part panel also gets the scroll view itself, since it can be asked to scroll to a given
    // part.
    partUI->_scrollRect = parts.scroll;
    partUI->_buttonClose = partsClose;

    // Above the strips: the coming-soon panel and the confirmation box.
    AvatarComingSoonUI* comingSoonUI = AvatarPanelTemplates::AddComingSoon(t);
    AvatarMessageBoxUI* boxUI = AvatarPanelTemplates::AddMessageBox(t);

    // Added last, when all the objects it refers to exist. Its wardrobe is still unset until
    // AssignScene runs.
    auto* screen = root.AddComponent<AvatarCreatorUI>();
    screen->_avatarComingSoonUI = comingSoonUI;
    screen->_avatarMessageBoxUI = boxUI;
    screen->_avatarRotator = rotator;
    screen->_avatarCategorySelectorUI = categoryUI;
    screen->_avatarPartSelectorUI = partUI;
    screen->_textTitle = title;
    screen->_buttonCodeRedemption = code;
    screen->_buttonNext = next;
    screen->_buttonBack = back;
    screen->_buttonReset = reset;
    screen->_buttonUndo = undo;
    screen->_buttonRandom = random;
    screen->_sideButtons = side->GetTransform();
}

}  // namespace

// Needs a current engine. The names must be the same constants that the strips were given, because
// a name is the only link between a strip and its tiles.
void AvatarCreatorTemplates::Register() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    templates.Register(SelectorTile, BuildSelectorTile);
    templates.Register(ColorTile, BuildColorTile);
    templates.Register(PartSlider, BuildPartSlider);
    templates.Register(Screen, BuildScreen);
}

// Call this on a built screen before its Cleanup, which drops the references to the strips through
// which they are reached here. Missing pieces are passed over, so a partly built screen gets what
// it can hold.
void AvatarCreatorTemplates::AssignScene(AvatarCreatorUI& screen, AvatarWardrobe* wardrobe,
                                         engine::Transform* avatarRoot, engine::Camera* camera) {
    screen._avatarWardrobe = wardrobe;
    if (AvatarCategorySelectorUI* categories = screen._avatarCategorySelectorUI.Get())
        categories->_avatarWardrobe = wardrobe;
    if (AvatarPartSelectorUI* parts = screen._avatarPartSelectorUI.Get()) {
        parts->_avatarWardrobe = wardrobe;
        // The screen has no reference of its own to the colour panel, so it is reached through the
        // part panel.
        if (AvatarSubSelectorUI* sub = parts->_avatarSubSelectorUI.Get()) sub->_avatarWardrobe = wardrobe;
    }
    if (AvatarRotator* rotator = screen._avatarRotator.Get()) {
        rotator->_rootAvatar = avatarRoot;
        rotator->_camera = camera;
        // Started by hand once both fields are set, because the avatar root and the camera were
        // not known when the builder added the component.
        rotator->WhenCreated();
    }
}

// Built straight under the parent, not through a template. The fixed height of 260 leaves room for
// the 200-unit selector tiles; only the content, arrows and tile name are filled in, and there is
// no close button.
AvatarAnimationSelectorUI* AvatarCreatorTemplates::AddAnimationStrip(engine::Transform* parent, float y) {
    return AddStrip<AvatarAnimationSelectorUI>(MakeStrip(parent, "AvatarAnimationSelectorUI", y, 260), SelectorTile);
}

}  // namespace avatar
