/*
 * Drives the avatar creator screen through the handlers its buttons call and checks what it wears,
 * shows and reports. Each test builds a `CreatorFixture`, adds parts to its catalogue and then
 * calls the screen's `Setup`, so the screen starts with a filled catalogue. From there a payload
 * is loaded or a category opened, and the results are read from the wardrobe, the buttons' active
 * flags and counters hooked to the screen's events. Message boxes need frames to open and close,
 * so the device back test steps the engine between actions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "avatar/creator/AvatarMessageBoxUI.h"
#include "avatar/creator/tests/CreatorFixture.h"
#include "avatar/parts/tests/TestParts.h"
#include "backend/payloads/PayloadAvatar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace avatar::test {
namespace {

// An empty `subId` leaves the field unset, whereas `Id` is set even when empty. `Item("")` is thus
// an entry that names no part, which differs from a payload without the entry.
backend::PayloadAvatarItem Item(std::string id, std::string subId = {}, float value = 0) {
    backend::PayloadAvatarItem item;
    item.Id = std::move(id);
    if (!subId.empty()) item.SubId = std::move(subId);
    item.Value = value;
    return item;
}

// Reads the button object's own flag, so a hidden parent does not make a button count as hidden.
bool Active(const engine::Ref<engine::Button>& button) { return button->GetSceneObject()->ActiveSelf(); }

TEST(AvatarCreatorUITests, ASavedAvatarIsPutOnInLoadOrder) {
    CreatorFixture f;
    AvatarCollection& c = *f.catalogue;
    // Picks a sub-category by position, so the test relies on the catalogue's order: under Eyes 0
    // takes the shape and 1 the eyewear, under Body 0 takes the body and 1 the body art.
    auto sub = [&](CategoryCollection* parent, size_t i) { return parent->OwnedSubCategories()[i].get(); };
    f.Add("shoes_only", S::Shoes, c.Shoes.get());
    auto outfit = f.Add("outfit_suit", S::Outfit, c.Outfit.get());
    f.Add("bottom_jeans", S::Bottom, c.Bottom.get());
    f.Add("scarf", S::Accessory, c.Accessories.get());
    auto hair = f.Add("hair_short", S::Hair, c.Hair.get());
    auto colours = MakeColours(S::Hair_Sub, {"hair_black", "hair_brown"});
    hair->SetSubPart(colours);
    // Each colour is also added to the catalogue as a part of its own. It gets raw pointers, while
    // `colours` goes on owning the presets.
    for (const auto& preset : colours->PresetList()) c.AddPart(preset.get());
    f.Add("freckles", S::Face, c.Face.get());
    f.Add("brows_soft", S::Eyebrows, c.Eyebrows.get());
    f.Add("eyes_round", S::EyeShape, sub(c.Eyes.get(), 0));
    f.Add("glasses", S::Eyewear, sub(c.Eyes.get(), 1));
    f.Add("top_tee", S::Top, c.Top.get());
    auto body = f.Add("body_a", S::Body, sub(c.Body.get(), 0));
    // The body's sub-part is a range, not a list of choices, so the payload carries a number for
    // it instead of a sub id: 0.25 goes in below and is read back as the normalized value.
    auto range = std::make_shared<AvatarBlendShapeRange>();
    range->SetId("body_range");
    range->SetSlots({S::Body_Sub});
    body->SetSubPart(range);
    f.Add("stars", S::BodyArt, sub(c.Body.get(), 1));
    f.screen->Setup();
    // Written straight into the map, before the listener is attached, so the suit is worn without
    // an equip being noted. The load then has something to take off.
    f.wardrobe->WornPartsMap()[S::Outfit] = outfit.get();

    std::vector<std::string> equipped;
    AvatarWardrobe::OnPartEquipped() += [&](IAvatarPart* part) { equipped.push_back(part->Id()); };
    auto payload = std::make_shared<backend::PayloadAvatar>();
    // The order of these assignments plays no part: they fill named fields. Top is set first here
    // yet equipped tenth, and Shoes is set near the end yet equipped first.
    payload->Top = Item("top_tee");
    payload->Bottom = Item("bottom_jeans");
    payload->Outfit = Item("");
    payload->Body = Item("body_a", "", 0.25f);
    payload->Eyes = Item("eyes_round");
    payload->Eyewear = Item("glasses");
    payload->Eyebrows = Item("brows_soft");
    payload->Hair = Item("hair_short", "hair_brown");
    payload->Face = Item("freckles");
    payload->Accessories = Item("scarf");
    // The category holds a single pair, so the random choice can only be "shoes_only" and the
    // expected list stays fixed.
    payload->Shoes = Item("shoes_gone");  // unknown: a random pair of the Shoes category
    payload->BodyArt = Item("stars");
    // The second id is not in the catalogue; the load has to pass over it and still mark the scarf
    // as new.
    payload->NewParts = std::vector<std::string>{"scarf", "nothing_like_it"};
    payload->UnlockedParts = std::vector<std::string>{"glasses"};
    bool called = false;
    f.screen->LoadUserAvatar(payload, false, [&] { called = true; });

    // No frame is stepped after the load, so the callback has to run before `LoadUserAvatar`
    // returns.
    EXPECT_TRUE(called);
    // The hair colour is reported as a part right after its hair, while the body's range is not
    // reported: "stars" follows "body_a" directly.
    EXPECT_EQ(equipped, (std::vector<std::string>{"shoes_only", "bottom_jeans", "scarf", "hair_short", "hair_brown",
                                                  "freckles", "brows_soft", "eyes_round", "glasses", "top_tee",
                                                  "body_a", "stars"}));
    EXPECT_EQ(f.wardrobe->GetWornPart(S::Outfit), nullptr);
    EXPECT_EQ(f.wardrobe->GetWornPart(S::Outfit_Sub), nullptr);
    EXPECT_EQ(colours->CurrentPresetId(), "hair_brown");
    EXPECT_FLOAT_EQ(range->NormalizedValue(), 0.25f);
    EXPECT_FALSE(f.wardrobe->IsLoadingAvatar);
    EXPECT_TRUE(c.GetPart("scarf")->IsNew());
    EXPECT_TRUE(c.IsPartUnlocked("glasses"));
    EXPECT_TRUE(Active(f.screen->_buttonBack));

    // A new part put on is seen: the payload names it, and its new mark goes.
    f.screen->DoClickPart("scarf");
    std::shared_ptr<backend::PayloadAvatar> saved = f.screen->CreatePayload();
    ASSERT_TRUE(saved && saved->Top && saved->Hair);
    EXPECT_EQ(saved->Top->Id, "top_tee");
    EXPECT_EQ(saved->Hair->SubId, "hair_brown");
    ASSERT_TRUE(saved->SeenParts);
    EXPECT_NE(std::find(saved->SeenParts->begin(), saved->SeenParts->end(), "scarf"), saved->SeenParts->end());
    EXPECT_FALSE(c.GetPart("scarf")->IsNew());
}

// Runs the same path for both kinds of player. The back button is the one difference: a new player
// does not get it, neither after loading nor on return to the top level.
TEST(AvatarCreatorUITests, ButtonsForNewAndReturningPlayers) {
    for (bool isNew : {false, true}) {
        CreatorFixture f;
        f.Add("top_tee", S::Top, f.catalogue->Top.get());
        auto full = std::make_shared<FullAvatarPreset>();
        f.catalogue->FullPresets.push_back(full);
        f.screen->Setup();
        // Before an avatar is loaded the back button is hidden for both kinds of player, and there
        // is nothing to undo or reset.
        EXPECT_FALSE(Active(f.screen->_buttonBack));
        EXPECT_FALSE(f.screen->_buttonReset->IsInteractable());
        EXPECT_FALSE(f.screen->_buttonUndo->IsInteractable());
        f.screen->LoadUserAvatar(std::make_shared<backend::PayloadAvatar>(), isNew);
        f.screen->LoadCategorySelector();
        EXPECT_EQ(Active(f.screen->_buttonBack), !isNew) << isNew;
        EXPECT_TRUE(Active(f.screen->_buttonNext));
        EXPECT_TRUE(f.screen->_sideButtons->GetSceneObject()->ActiveSelf());

        std::vector<std::string> clicks;
        f.screen->OnClickCategory += [&](const std::string& id) { clicks.push_back(id); };
        f.screen->DoClickCategory("body");  // has sub-categories: their level, buttons hidden
        EXPECT_TRUE(f.Categories()->IsShowingSubCategories());
        EXPECT_FALSE(Active(f.screen->_buttonNext));
        EXPECT_FALSE(Active(f.screen->_buttonBack));
        EXPECT_FALSE(f.screen->_sideButtons->GetSceneObject()->ActiveSelf());
        f.screen->DoClickCategory("body_shape");
        f.Parts()->DoClickClose();  // back on the sub-category level: still hidden
        EXPECT_FALSE(Active(f.screen->_buttonNext));
        f.Categories()->DoCloseButtonClicked();  // the top level shows them again
        EXPECT_TRUE(Active(f.screen->_buttonNext));
        EXPECT_EQ(Active(f.screen->_buttonBack), !isNew);
        // Opening a category is reported once per click; closing the part strip and the
        // sub-category level adds nothing.
        EXPECT_EQ(clicks, (std::vector<std::string>{"body", "body_shape"}));
    }
}

// Each row opens a box or none, presses the device back once and counts the events. With nothing
// open, the press acts as the back button: back 1, and the question stays up. With the back
// message open, `DoClickBack` has already counted 1 and the press cancels it: 1 and 1. An open
// reset message is cancelled through the same event, so it gives 0 and 1. A new player gets a
// notice without a cancel button.
TEST(AvatarCreatorUITests, DeviceBackTable) {
    enum class Open { None, Back, Reset };
    struct Case {
        const char* name;
        bool isNew;
        Open open;
        int back, backCancel, newUserConfirm;
    };
    const Case cases[] = {
        {"returning player, nothing shown", false, Open::None, 1, 0, 0},
        {"returning player, back message shown", false, Open::Back, 1, 1, 0},
        {"returning player, reset message shown", false, Open::Reset, 0, 1, 0},
        {"new player", true, Open::None, 0, 0, 1},
    };
    for (const Case& c : cases) {
        CreatorFixture f;
        f.catalogue->FullPresets.push_back(std::make_shared<FullAvatarPreset>());
        f.screen->Setup();
        f.screen->LoadUserAvatar(std::make_shared<backend::PayloadAvatar>(), c.isNew);
        AvatarMessageBoxUI* box = f.screen->_avatarMessageBoxUI.Get();
        int back = 0, backCancel = 0, newUserConfirm = 0;
        f.screen->OnClickBack += [&] { ++back; };
        f.screen->OnClickBackCancel += [&] { ++backCancel; };
        f.screen->OnClickNewAvatarUserConfirm += [&] { ++newUserConfirm; };
        if (c.open == Open::Back) f.screen->DoClickBack();
        if (c.open == Open::Reset) f.screen->DoClickReset();
        // Gives the box time to finish opening, so that the device back meets it fully shown; the
        // wait after `GoBack` does the same for its closing.
        f.Step(20);

        f.screen->GoBack();
        f.Step(20);
        if (c.isNew) {
            EXPECT_TRUE(box->IsVisible()) << c.name;
            EXPECT_EQ(box->_textMessage->GetText(), "Please complete your avatar setup!");
            EXPECT_TRUE(box->_buttonConfirm->GetSceneObject()->ActiveSelf());
            EXPECT_FALSE(box->_buttonCancel->GetSceneObject()->ActiveSelf());
            // The new player's event is counted after this click, so its 1 covers the press and
            // the confirmation together.
            box->DoClickConfirm();
            f.Step(20);
            EXPECT_FALSE(box->IsVisible()) << c.name;
        } else if (c.open == Open::None) {
            EXPECT_TRUE(box->IsVisible()) << c.name;
            EXPECT_EQ(box->_textMessage->GetText(), "are you sure you want to exit and lose your changes?");
            EXPECT_EQ(box->_textCancel->GetText(), "cancel");
        } else {
            EXPECT_FALSE(box->IsVisible()) << c.name;
            EXPECT_FALSE(box->OnClickConfirm) << c.name;  // callbacks cleared
            EXPECT_FALSE(box->OnClickCancel) << c.name;
        }
        EXPECT_EQ(back, c.back) << c.name;
        EXPECT_EQ(backCancel, c.backCancel) << c.name;
        EXPECT_EQ(newUserConfirm, c.newUserConfirm) << c.name;
    }
}

TEST(AvatarCreatorUITests, ConfirmedResetClosesThePartStripQuietly) {
    CreatorFixture f;
    f.Add("top_tee", S::Top, f.catalogue->Top.get());
    f.screen->Setup();
    // `Setup` leaves reset disabled, so it is enabled first; otherwise the last check would hold
    // without the reset having done anything.
    f.screen->EnableResetButton();
    int backToMain = 0, resetConfirm = 0;
    f.screen->OnClickBackToMain += [&] { ++backToMain; };
    f.screen->OnClickResetConfirm += [&] { ++resetConfirm; };
    f.screen->LoadPartSelector("top");
    ASSERT_TRUE(f.Parts()->IsVisible());
    f.screen->DoClickReset();
    f.screen->_avatarMessageBoxUI->DoClickConfirm();
    // Confirming closes the part strip, which must not be reported as the player going back to the
    // main level. The results are read without stepping a frame, so they have to be in place when
    // the click returns.
    EXPECT_EQ(resetConfirm, 1);
    EXPECT_EQ(backToMain, 0);
    EXPECT_FALSE(f.Parts()->IsVisible());
    EXPECT_EQ(f.screen->CurrentCategory, nullptr);
    EXPECT_FALSE(f.screen->_buttonReset->IsInteractable());
}

}  // namespace
}  // namespace avatar::test
