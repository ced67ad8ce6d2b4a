/*
 * Tests for the avatar creator's selector strips, run against a CreatorFixture whose wardrobe
 * records and answers snapshot requests. Parts that should appear go into the catalogue before
 * Setup, a Load call then fills a strip, and the test reads back its tiles, selection and events.
 * Loading selects and raises events by itself, so handlers are attached before the call they
 * watch. Thumbnails arrive over later frames, so those tests step the engine until a condition
 * holds. Texture ownership is checked with an engine::Ref, which turns false once its object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "avatar/creator/AvatarAnimationSelectorUI.h"
#include "avatar/creator/AvatarColorTileUI.h"
#include "avatar/creator/AvatarPartSliderUI.h"
#include "avatar/creator/AvatarTileGlowUI.h"
#include "avatar/creator/tests/CreatorFixture.h"
#include "avatar/parts/tests/TestParts.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace avatar::test {
namespace {

// Keeps strip order, so comparing the result checks sorting as well as content. Empty refs are
// skipped and leave no gap.
std::vector<std::string> TileIds(const std::vector<engine::Ref<AvatarSelectorTileUI>>& tiles) {
    std::vector<std::string> ids;
    for (const auto& t : tiles)
        if (t) ids.push_back(t->Id());
    return ids;
}

// Returns null when no tile has the id. The pointer is borrowed from the strip, so it must not be
// used after the strip rebuilds its tiles.
AvatarSelectorTileUI* TileOf(const std::vector<engine::Ref<AvatarSelectorTileUI>>& tiles, const std::string& id) {
    for (const auto& t : tiles)
        if (t && t->Id() == id) return t.Get();
    return nullptr;
}

// The tile must exist: a null result from TileOf would be dereferenced here.
bool RedeemIconShown(AvatarSelectorTileUI* tile) { return tile->_imageUnlockIcon->Enabled(); }

TEST(AvatarSelectorTests, PartStripListsUsablePartsWornFirstAndSelectsIt) {
    CreatorFixture f;
    using L = AvatarPart::LockStates;
    CategoryCollection* top = f.catalogue->Top.get();
    // Sort orders put the worn part last, so only the worn-first step can move it.
    f.Add("top_a", S::Top, top, 1, L::Unlocked);
    f.Add("top_code_redeemed", S::Top, top, 2, L::CodeRedemption);
    f.Add("top_code_locked", S::Top, top, 3, L::CodeRedemption);
    f.Add("top_challenge", S::Top, top, 4, L::Challenge);
    f.Add("top_seasonal", S::Top, top, 5, L::Seasonal);
    f.Add("top_other_state", S::Top, top, 6, 7);
    auto worn = f.Add("top_worn", S::Top, top, 9, L::Unlocked);
    worn->SetSubPart(MakeColours(S::Top_Sub, {"worn_red", "worn_blue"}));
    // Redeeming is what separates this part from top_code_locked. Both have the CodeRedemption
    // state, yet only the redeemed one is expected in the strip.
    f.catalogue->AddToUnlockedParts("top_code_redeemed");
    f.screen->Setup();
    // The worn part must be known before the strip loads, because the load reads it to choose the
    // first tile and the selection.
    f.wardrobe->WornPartsMap()[S::Top] = worn.get();
    std::vector<std::string> clicked;
    // Attached before the load, since the one expected click comes from the strip selecting the
    // worn part and not from a tap.
    f.screen->OnClickPart += [&](const std::string& id) { clicked.push_back(id); };

    f.screen->LoadPartSelector("top");
    AvatarPartSelectorUI* strip = f.Parts();
    // Code parts sort first among the rest (their lock state's sort order).
    EXPECT_EQ(TileIds(strip->Tiles()), (std::vector<std::string>{"top_worn", "top_code_redeemed", "top_a",
                                                                 "top_seasonal", "top_other_state"}));
    EXPECT_TRUE(RedeemIconShown(TileOf(strip->Tiles(), "top_code_redeemed")));
    EXPECT_FALSE(RedeemIconShown(TileOf(strip->Tiles(), "top_a")));
    ASSERT_NE(strip->LastSelectedTile(), nullptr);
    EXPECT_EQ(strip->LastSelectedTile()->Id(), "top_worn");
    EXPECT_EQ(strip->LastSelectedTile()->_imageOutline->GetColor().a, 1);
    EXPECT_EQ(clicked, std::vector<std::string>{"top_worn"});
    // Its colours open, with the current colour selected.
    ASSERT_EQ(f.Sub()->Tiles().size(), 2u);
    ASSERT_NE(f.Sub()->LastSelectedTile(), nullptr);
    EXPECT_EQ(f.Sub()->LastSelectedTile()->Id(), "worn_red");
    EXPECT_EQ(f.screen->CurrentCategory, f.catalogue->Top.get());
}

TEST(AvatarSelectorTests, FreshThumbnailsStartNearTheVisibleTiles) {
    struct Case {
        float scroll;
        int from;
    };
    for (const Case c : {Case{0, 0}, Case{1, 15}}) {
        CreatorFixture f;
        // Counting from 100 keeps every id at three digits, so text order, sort order and tile
        // index all agree.
        for (int i = 0; i < 20; ++i) f.Add("top_" + std::to_string(100 + i), S::Top, f.catalogue->Top.get(), i);
        f.screen->Setup();
        f.screen->LoadPartSelector("top");
        f.Step();
        f.Parts()->_scrollRect->SetHorizontalNormalizedPosition(c.scroll);
        // Guards the premise: the start index below means nothing unless the strip really sits at
        // the requested scroll.
        ASSERT_NEAR(f.Parts()->NormalizedHorizontalScroll(), c.scroll, 1e-3f);
        // Drops whatever the load itself requested, so the count of one below belongs to the
        // explicit request alone.
        f.wardrobe->refreshes.clear();
        f.Parts()->RequestFreshThumbnails();
        ASSERT_EQ(f.wardrobe->refreshes.size(), 1u);
        EXPECT_EQ(f.wardrobe->refreshes[0].from, c.from) << c.scroll;
        // The scroll moves only the starting point. At scroll 1 the batch starts at index 15 of
        // 20, yet it still carries all 20 ids.
        EXPECT_EQ(f.wardrobe->refreshes[0].ids.size(), 20u);
        EXPECT_EQ(f.wardrobe->refreshes[0].camera, "cam");
    }
}

TEST(AvatarSelectorTests, CategoryLevelsClimbBackToTheTop) {
    CreatorFixture f;
    f.screen->Setup();
    int topLevels = 0;
    // Counts each arrival at the top level: the first load makes it 1, and closing the body level
    // makes it 2. Entering a category must not raise it.
    f.Categories()->OnShowingAllCategories += [&] { ++topLevels; };
    f.screen->LoadCategorySelector();
    EXPECT_EQ(TileIds(f.Categories()->Tiles()),
              (std::vector<std::string>{"body", "eyes", "eyebrows", "hair", "face", "costume", "outfit", "top",
                                        "bottom", "shoes", "accessories"}));
    EXPECT_EQ(topLevels, 1);
    // Top-level tiles carry no picture here, so they are entered, not tapped.
    f.Categories()->EnterCategory(f.catalogue->Body.get());
    EXPECT_TRUE(f.Categories()->IsShowingSubCategories());
    EXPECT_EQ(TileIds(f.Categories()->Tiles()), (std::vector<std::string>{"body_shape", "body_art"}));
    f.Categories()->EnterCategory(f.catalogue->Hair.get());  // not on this level
    EXPECT_TRUE(f.Categories()->IsShowingSubCategories());
    // Inside a sub-level the close button goes up one level and shows the top categories again.
    f.Categories()->DoCloseButtonClicked();
    EXPECT_FALSE(f.Categories()->IsShowingSubCategories());
    EXPECT_EQ(topLevels, 2);
}

// One thumbnail goes to one tile: the part strip's tile keeps it while the animation strip, which
// hears it too, has no tile for it; a newer thumbnail replaces and destroys it.
TEST(AvatarSelectorTests, AThumbnailHeardByBothStripsHasOneOwner) {
    CreatorFixture f;
    f.Add("hair_short", S::Hair, f.catalogue->Hair.get(), 1);
    f.Add("hair_bun", S::Hair, f.catalogue->Hair.get(), 2);
    f.Add(AvatarConstants::Ids::Animations::Idle, S::Animation, f.catalogue->Animations.get(), 1);
    f.Add("dance", S::Animation, f.catalogue->Animations.get(), 2);
    f.screen->Setup();

    // This strip is put together by hand beside the fixture's own. Its content, template tile,
    // wardrobe and collection are all set before Setup runs.
    engine::SceneObject* animationObject = engine::SceneObject::CreateWith<engine::RectTransform>("Animations");
    auto* content = engine::SceneObject::CreateWith<engine::RectTransform>("Content")->GetTransform();
    content->SetParent(animationObject->GetTransform(), false);
    auto* animations = animationObject->AddComponent<AvatarAnimationSelectorUI>();
    animations->_rectContent = dynamic_cast<engine::RectTransform*>(content);
    animations->_templateTile = AvatarCreatorTemplates::SelectorTile;
    // Sharing the fixture's wardrobe is what makes both strips hear the same thumbnails, which the
    // rest of the test depends on.
    animations->_avatarWardrobe = f.wardrobe;
    animations->SetAvatarCollection(f.catalogue.get());
    animations->Setup();
    std::vector<int> partial;
    int loaded = 0;
    // The first callback gets the running count, 1 then 2 for the two animations, and the second
    // fires once when all are loaded.
    animations->LoadAnimations([&](int n) { partial.push_back(n); }, [&] { ++loaded; });
    // The strip stops listening when its last thumbnail has landed, so the end of its registration
    // marks the end of loading.
    engine::test::StepUntil(f.engine, [&] { return !animations->IsRegisteredToOnSnapshotReady(); }, 200);
    EXPECT_EQ(partial, (std::vector<int>{1, 2}));
    EXPECT_EQ(loaded, 1);
    AvatarSelectorTileUI* idleTile = TileOf(animations->Tiles(), AvatarConstants::Ids::Animations::Idle);
    ASSERT_NE(idleTile, nullptr);
    ASSERT_TRUE(idleTile->DynamicTexture());

    // The strip listens again, and hears the hair thumbnails of the part strip.
    animations->RegisterToOnSnapshotReady();
    f.screen->LoadPartSelector("hair");
    AvatarSelectorTileUI* hairTile = TileOf(f.Parts()->Tiles(), "hair_short");
    ASSERT_NE(hairTile, nullptr);
    engine::test::StepUntil(f.engine, [&] { return hairTile->DynamicTexture() != nullptr; }, 200);
    ASSERT_TRUE(hairTile->DynamicTexture());
    // Watches the texture without keeping it alive. A shared_ptr here would hide whether the tile
    // really lets it go.
    engine::Ref<engine::Texture2D> first(hairTile->DynamicTexture().get());
    EXPECT_FALSE(animations->IsRegisteredToOnSnapshotReady());  // no tile for it: the wait ended
    EXPECT_TRUE(idleTile->DynamicTexture());
    // Extra frames give a wrong destroy by the animation strip time to show before the check.
    f.Step(10);
    EXPECT_TRUE(first);  // held by its tile

    f.Parts()->RequestFreshThumbnails();
    engine::test::StepUntil(f.engine, [&] { return hairTile->DynamicTexture().get() != first.Get(); }, 200);
    EXPECT_FALSE(first);  // replaced, and destroyed once by its tile
    EXPECT_TRUE(hairTile->DynamicTexture());
    // The picture on screen must follow the replacement, or the sprite would still point at the
    // destroyed texture.
    EXPECT_EQ(hairTile->_imageMain->GetSprite()->GetTexture(), hairTile->DynamicTexture());
}

TEST(AvatarSelectorTests, ASliderTakesOnlyItsOwnRangeShots) {
    CreatorFixture f;
    auto range = std::make_shared<AvatarBlendShapeRange>();
    range->SetId("body_range");
    range->SetSlots({S::Body_Sub});
    range->SetRange(std::make_shared<AvatarBlendShapePreset>(), std::make_shared<AvatarBlendShapePreset>(),
                    std::make_shared<AvatarBlendShapePreset>());
    // The body part sits in the first sub-category of Body, the one loaded below as body_shape.
    auto body = f.Add("body_a", S::Body, f.catalogue->Body->OwnedSubCategories()[0].get());
    body->SetSubPart(range);
    auto sticker = f.Add("sticker_wave", S::StickerFullShot, nullptr);
    f.screen->Setup();
    // Wearing the body makes the load open its sub-part, and a range sub-part appears as a slider
    // rather than as tiles.
    f.wardrobe->WornPartsMap()[S::Body] = body.get();

    std::vector<std::shared_ptr<engine::Texture2D>> stickerShots;
    // Queued before the slider asks for its own shots, so this batch finishes while the slider is
    // still waiting. The lambda keeps shared ownership of the result for the check at the end.
    f.wardrobe->TakeSnapshots("stickers", {sticker.get()}, -1,
                              [&](const std::vector<std::shared_ptr<engine::Texture2D>>& shots, bool) {
                                  stickerShots = shots;
                              });
    int sliderEnds = 0;
    f.Parts()->_onSliderEndDrag += [&] { ++sliderEnds; };
    f.screen->LoadPartSelector("body_shape");
    AvatarPartSliderUI* slider = f.Sub()->ActiveSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(f.wardrobe->rangeShots, std::vector<std::string>{"body_range"});
    engine::test::StepUntil(f.engine, [&] { return !stickerShots.empty(); }, 200);
    ASSERT_EQ(stickerShots.size(), 1u);
    ASSERT_TRUE(stickerShots[0]);
    EXPECT_TRUE(f.Sub()->IsWaitingForRangeShots());  // the sticker batch went by
    EXPECT_FALSE(slider->_imageMin->GetTexture());

    engine::test::StepUntil(f.engine, [&] { return !f.Sub()->IsWaitingForRangeShots(); }, 200);
    ASSERT_TRUE(slider->_imageMin->GetTexture());
    // Shot 0 of the range belongs to the minimum end and shot 1 to the maximum, so swapped images
    // would fail here.
    EXPECT_EQ(slider->_imageMin->GetTexture()->Name(), "body_range (0)");
    EXPECT_EQ(slider->_imageMax->GetTexture()->Name(), "body_range (1)");
    EXPECT_TRUE(slider->_imageMin->GetTransform()->Parent()->Parent()->GetSceneObject()->ActiveSelf());
    // One end-of-drag event is expected although nothing in the test drags the slider.
    EXPECT_EQ(sliderEnds, 1);
    engine::Ref<engine::Texture2D> min(dynamic_cast<engine::Texture2D*>(slider->_imageMin->GetTexture().get()));
    f.Sub()->ClearSubSelector();
    f.Step();
    EXPECT_FALSE(min);  // the slider's own, destroyed with it
    // Clearing the slider must destroy only the textures it took, and the sticker batch belongs to
    // its requester.
    EXPECT_TRUE(stickerShots[0]->IsAlive());
}

}  // namespace
}  // namespace avatar::test

namespace avatar::test {
namespace {

TEST(AvatarSelectorTests, ScrollToPartGlowsItsTileAndEndsAtIndexOverCount) {
    CreatorFixture f;
    for (int i = 0; i < 10; ++i) f.Add("top_" + std::to_string(i), S::Top, f.catalogue->Top.get(), i);
    f.screen->Setup();
    f.screen->LoadPartSelector("top");
    f.Step();
    AvatarPartSelectorUI* strip = f.Parts();
    AvatarSelectorTileUI* fifth = TileOf(strip->Tiles(), "top_4");
    ASSERT_NE(fifth, nullptr);
    // The target is index over count: top_4 has index 4 of 10 tiles, giving 0.4. Dividing by the
    // last index, 4 / 9, would give about 0.444 and fail the tolerance.
    strip->ScrollToPart(f.catalogue->GetPart("top_4"));
    // Checked before any frame passes, so the glow has to start with the call and not when the
    // scroll arrives.
    EXPECT_TRUE(fifth->_glow->Enabled());
    f.Step(60);  // about 1.3 s at 30 frames a second
    EXPECT_NEAR(strip->NormalizedHorizontalScroll(), 0.4f, 1e-3f);

    // Added after the strip was loaded and without a category, so the part exists but has no tile.
    // The call must then log an error that names the id.
    auto missing = f.Add("top_unlisted", S::Top, nullptr);
    strip->ScrollToPart(missing.get());
    const auto errors = f.engine.Log().Recent();
    EXPECT_EQ(errors.back().second, "Could not find tile with part id [top_unlisted]");
}

}  // namespace
}  // namespace avatar::test
