/*
 * Shows the XP result of a chapter in one of two layouts: a level-up with the chapter's picture,
 * or a ring filled by the progress to the next level. Create builds both layouts in the same
 * place, and Setup creates the strings and binds the buttons. ActivateScreen picks the layout from
 * the record's type, switches the other one off and fills the labels. The title also depends on
 * whether the chapter was won.
 */
#include "chapters/scene/postgame/TumbraPostgameXPLevelUpUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/render/StandInSprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

namespace chapters {

TumbraPostgameXPLevelUpUI* TumbraPostgameXPLevelUpUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    auto* screen = NewScreen<TumbraPostgameXPLevelUpUI>(parent, "TumbraPostgameXPLevelUpUI");
    engine::Transform* t = screen->GetTransform();
    // Laid out on the reference canvas (750 x 1334, origin at its centre), top to bottom.
    screen->_textTitle = PanelLayout::Label(t, "Title", "", "", 56, {0, 560}, {700, 100});
    screen->_textMastery = PanelLayout::Label(t, "Mastery", "", "", 36, {0, 470}, {700, 70});
    screen->_textSubtitle = PanelLayout::Label(t, "Subtitle", "", "", 44, {0, 390}, {700, 80});
    // Parent of the ring, its face and both circle texts, so switching this one object off hides
    // the whole XP layout.
    engine::SceneObject* xp = PanelLayout::Box(t, "XPGained", {0, 70}, {440, 440});
    screen->_objectXPGained = xp;
    auto* fill = PanelLayout::AddImage(xp, {1, 0.8f, 0.2f, 1}, false);
    // The face below is 360 wide inside this 440 box, and 360 / 440 is about 0.818, so the 0.82
    // passed here lines the ring up with the edge of the face.
    fill->SetSprite(engine::StandInRingSprite(0.82f));
    // The filled type is what lets SetFillAmount in ActivateScreen draw just a part of the ring.
    fill->SetType(engine::Image::Type::Filled);
    screen->_imageXPFill = fill;
    // The fill shows as a ring around the inner face, which keeps the texts off the fill.
    PanelLayout::AddImage(PanelLayout::Box(xp->GetTransform(), "Face", {0, 0}, {360, 360}), {0.1f, 0.1f, 0.16f, 1},
                          false)
        ->SetSprite(engine::StandInRingSprite(0));
    screen->_textCircleInnerTop = PanelLayout::Label(xp->GetTransform(), "CircleTop", "", "", 52, {0, 40}, {340, 80});
    screen->_textCircleInnerLower =
        PanelLayout::Label(xp->GetTransform(), "CircleLower", "", "", 30, {0, -45}, {340, 60});
    // Has the same position and size as the XP box, so the two must not be active together.
    engine::SceneObject* level = PanelLayout::Box(t, "LevelUp", {0, 70}, {440, 440});
    screen->_objectLevelUp = level;
    screen->_imageLevelUp = level->AddComponent<engine::RawImage>();
    screen->_textLowerBar = PanelLayout::Label(t, "LowerBar", "", "", 36, {0, -240}, {700, 70});
    screen->_buttonPlayAgain = PanelLayout::AddButton(t, "PlayAgain", "", "play again", {0, -390}, {420, 100});
    screen->_buttonNext = PanelLayout::AddButton(t, "Next", "", "", {0, -530}, {420, 100});
    // Despite its name, this caption reads either "next" or "back to home", as SetNextLabel
    // decides.
    screen->_buttonTextBack = CaptionOf(screen->_buttonNext);
    return screen;
}

void TumbraPostgameXPLevelUpUI::Setup() {
    TumbraOutroScreenUI::Setup();
    BindAction(_buttonPlayAgain, true);
    BindAdvance(_buttonNext, true);
    // Pairs each key with its English text. The {0} in some of them is filled by Format on
    // activation, so a translation has to keep that placeholder.
    auto text = [](const char* key, const char* english) { return std::make_shared<host::LocString>(key, english); };
    _locXPTitle = text("TUMBRA_POSTGAME_XPTITLE", "great job!");
    _locLevelUpTitle = text("TUMBRA_POSTGAME_LVLUPTITLE", "congratulations!");
    _locGameOverTitle = text("TUMBRA_POSTGAME_GAMEOVERTITLE", "game over!");
    _locButtonNext = text("TUMBRA_POSTGAME_BTNNEXT", "next");
    _locButtonBack = text("TUMBRA_POSTGAME_BTNBACK", "back to home");
    _locMastery = text("TUMBRA_POSTGAME_MASTERY", "{0} mastery");
    _locXPEarnedLevelUp = text("TUMBRA_POSTGAME_XPEARNEDLVLUP", "you earned +{0} xp");
    _locLevelUpLevel = text("TUMBRA_POSTGAME_LVLUPLEVEL", "level {0}");
    _locXPEarnedLevelUpXP = text("TUMBRA_POSTGAME_XPEARNEDLVLUPXP", "+{0} xp");
    _locXPToNextAmount = text("TUMBRA_POSTGAME_XPEARNEDXPTONEXTAMNT", "{0} xp");
    _locXPToNextDesc = text("TUMBRA_POSTGAME_XPEARNEDXPTONEXTDESC", "until level {0}");
    _locCurrentLevel = text("TUMBRA_POSTGAME_XPEARNEDCURRENTLEVEL", "currently at level {0}");
}

void TumbraPostgameXPLevelUpUI::Cleanup() {
    TumbraOutroScreenUI::Cleanup();
    BindAction(_buttonPlayAgain, false);
    BindAdvance(_buttonNext, false);
}

void TumbraPostgameXPLevelUpUI::ActivateScreen(const std::shared_ptr<ITumbraOutroUIData>& data, bool isWin,
                                               bool isFinalScreen) {
    // Both helpers skip references the scene has left empty.
    auto active = [](const engine::Ref<engine::SceneObject>& object, bool on) {
        if (engine::SceneObject* o = object.Get()) o->SetActive(on);
    };
    auto textActive = [](const engine::Ref<engine::Text>& text, bool on) {
        if (engine::Text* t = text.Get()) t->GetSceneObject()->SetActive(on);
    };
    // Text returns a temporary, whose life is extended by binding it to this const reference. Both
    // branches use it as the title of a lost game.
    const std::string& gameOver = Text(_locGameOverTitle);
    if (auto* levelUp = dynamic_cast<TumbraOutroUIDataLevelUp*>(data.get())) {
        // Each branch sets all three visibility states, because one screen object serves both
        // kinds of record and may still show the other layout from an earlier activation.
        active(_objectXPGained, false);
        active(_objectLevelUp, true);
        textActive(_textMastery, true);
        SetLabel(_textTitle, isWin ? Text(_locLevelUpTitle) : gameOver);
        // A record with NewLevel 5 and XPGained 120 reads "level 5" in the subtitle and "you
        // earned +120 xp" in the lower bar, in English.
        SetLabel(_textMastery, engine::compat::Format(Text(_locMastery), levelUp->ChapterName));
        SetLabel(_textSubtitle, engine::compat::Format(Text(_locLevelUpLevel), levelUp->NewLevel));
        SetLabel(_textLowerBar, engine::compat::Format(Text(_locXPEarnedLevelUp), levelUp->XPGained));
        if (engine::RawImage* image = _imageLevelUp.Get()) image->SetTexture(levelUp->ChapterSprite);
    } else if (auto* earned = dynamic_cast<TumbraOutroUIDataXPEarned*>(data.get())) {
        active(_objectXPGained, true);
        active(_objectLevelUp, false);
        // The mastery line belongs to the level-up layout, where it names the chapter; this
        // record's branch sets no text for it.
        textActive(_textMastery, false);
        // Passed on unscaled, so the record must already hold the value in the range the image's
        // fill amount expects.
        if (engine::Image* fill = _imageXPFill.Get()) fill->SetFillAmount(earned->PercentToNextLevel);
        SetLabel(_textTitle, isWin ? Text(_locXPTitle) : gameOver);
        SetLabel(_textSubtitle, engine::compat::Format(Text(_locXPEarnedLevelUpXP), earned->XPGained));
        SetLabel(_textCircleInnerTop, engine::compat::Format(Text(_locXPToNextAmount), earned->XPRemainingToLevelUp));
        // The target is the level after the current one: at CurrentLevel 4 with 30 XP remaining,
        // the circle reads "30 xp" and "until level 5", and the lower bar "currently at level 4".
        SetLabel(_textCircleInnerLower, engine::compat::Format(Text(_locXPToNextDesc), earned->CurrentLevel + 1));
        SetLabel(_textLowerBar, engine::compat::Format(Text(_locCurrentLevel), earned->CurrentLevel));
    } else {
        // Neither kind matched, or the record is null, so the screen is not shown.
        return;
    }
    // Common to both layouts, and done before the fade-in so that the caption is right from the
    // first visible frame.
    SetNextLabel(_buttonTextBack, isFinalScreen, _locButtonBack, _locButtonNext);
    ShowTween();
}

}  // namespace chapters
