/*
 * Loads avatars from payloads against the catalogue served by the loopback host, then follows the
 * same path through the manager that shows an avatar in games. The fixtures build on each other:
 * one initializes the catalogue and records the part ids of each finished load, the next adds an
 * app, a root and a manager. Loads finish over engine steps, so a test starts one, steps until a
 * report is recorded, and then checks the ids and the worn parts. Handlers and player data must be
 * in place before the load starts.
 */
#include <gtest/gtest.h>

#include "avatar/parts/AvatarInGameManager.h"
#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarPartPresets.h"
#include "avatar/parts/AvatarRig.h"
#include "avatar/parts/tests/TestParts.h"
#include "avatar/parts/InGameAvatar.h"
#include "avatar/parts/tests/CatalogueFixture.h"
#include "avatar/model/AvatarDataManager.h"
#include "core/testing/FakeAppDataManager.h"

namespace {

using namespace avatar;
using namespace avatar::test;

struct PayloadFixture : CatalogueFixture {
    std::vector<std::vector<std::string>> loads;  // ids per OnPlayerAvatarLoaded
    // The record has to be loaded before it can be initialized, and the handler is added before
    // any test starts a load. It copies the ids out of the parts, so the lists stay readable after
    // the catalogue is cleaned up.
    PayloadFixture() {
        LoadCatalogueRecord();
        catalogue->Initialize({}, false, nullptr);
        catalogue->OnPlayerAvatarLoaded += [this](const std::vector<AvatarPart*>& parts) {
            std::vector<std::string> ids;
            for (auto* p : parts) ids.push_back(p->Id());
            loads.push_back(ids);
        };
    }
    // The ten extra steps give a second, unwanted report time to arrive, which is what makes a
    // later check for exactly one load meaningful. A wait that runs out is not reported here; it
    // shows in the caller's check of the count.
    void RunUntilLoaded(size_t n = 1) {
        engine::test::StepUntil(engine, [&] { return loads.size() >= n; });
        Steps(10);
    }
};

bool Has(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// An id the catalogue does not know is replaced by its category's fallback, here top_tee, on a
// copy of the payload. The record is written to JSON before and after the load, so a change to any
// written field would show.
TEST(LoadAvatarFromPayload, UnknownIdsBecomeFallbacksOnACopyInEquipOrder) {
    PayloadFixture f;
    auto payload = CatalogueFixture::FixtureAvatar();
    payload->Top->Id = "top_that_never_was";
    const std::string before = engine::json::Write(*payload);
    f.catalogue->LoadAvatarFromPayload(payload);
    f.RunUntilLoaded();
    ASSERT_EQ(f.loads.size(), 1u);
    const auto& ids = f.loads[0];
    EXPECT_EQ(ids.size(), 11u);  // every item, fallbacks included
    EXPECT_TRUE(Has(ids, "top_tee"));
    EXPECT_TRUE(Has(ids, "eyewear_none"));
    EXPECT_EQ(engine::json::Write(*payload), before);  // the caller's record is unchanged
    // Equip order: parts without physical slots first, then by category slot.
    std::vector<AvatarPart*> parts;
    for (const auto& id : ids) parts.push_back(dynamic_cast<AvatarPart*>(f.catalogue->GetPart(id)));
    // Neighbours that compare equal may stand in either order; the check fails only where a later
    // part sorts strictly before an earlier one.
    EXPECT_TRUE(std::is_sorted(parts.begin(), parts.end(), [](const AvatarPart* a, const AvatarPart* b) {
        return AvatarPart::EquipSorter.Compare(a, b) < 0;
    }));
    // The sub ids chose the presets.
    auto* hair = dynamic_cast<IAvatarPartPresets*>(f.catalogue->GetPart("hair_short")->SubPart());
    EXPECT_EQ(hair->CurrentPresetId(), "hair_short_brown");
    // The body's sub-part is a range rather than a list of presets, so it is set by a number; 0.5
    // is the middle of the normalized range.
    auto* skin = dynamic_cast<IAvatarPartRange*>(f.catalogue->GetPart("body_range")->SubPart());
    EXPECT_FLOAT_EQ(skin->NormalizedValue(), 0.5f);
    // The report must not come before the assets of every listed part are in.
    for (const auto& id : ids) EXPECT_TRUE(f.catalogue->GetPart(id)->IsAssetBundlesLoaded()) << id;
}

// A null payload is not an error: each category supplies its fallback. Four of the eleven are
// "none" parts, which stand for wearing nothing there. The count and the eleven distinct names
// together pin the exact set.
TEST(LoadAvatarFromPayload, ANullPayloadLoadsTheElevenFallbacks) {
    PayloadFixture f;
    f.catalogue->LoadAvatarFromPayload(nullptr);
    f.RunUntilLoaded();
    ASSERT_EQ(f.loads.size(), 1u);
    EXPECT_EQ(f.loads[0].size(), 11u);
    for (const char* id : {"accessory_none", "bottom_jeans", "brows_soft", "eyes_round", "eyewear_none", "hair_short",
                           "face_none", "shoes_sneaker", "top_tee", "body_range", "body_art_none"})
        EXPECT_TRUE(Has(f.loads[0], id)) << id;
}

// No step runs between the two calls, so the first load is still open when the second replaces it.
// Only the top differs, which lets top_hoodie and top_tee tell whose parts were reported.
TEST(LoadAvatarFromPayload, TwoLoadsInARowReportOnlyTheSecond) {
    PayloadFixture f;
    auto first = CatalogueFixture::FixtureAvatar();
    auto second = CatalogueFixture::FixtureAvatar();
    second->Top->Id = "top_hoodie";
    f.catalogue->LoadAvatarFromPayload(first);
    f.catalogue->LoadAvatarFromPayload(second);
    f.RunUntilLoaded();
    // Time for the first load to report late, if it had survived.
    f.Steps(30);
    ASSERT_EQ(f.loads.size(), 1u);
    EXPECT_TRUE(Has(f.loads[0], "top_hoodie"));
    EXPECT_FALSE(Has(f.loads[0], "top_tee"));
}

// --- the avatar in games ----------------------------------------------------------------------

struct InGameFixture : PayloadFixture {
    core::FakeAppDataManager* appData = nullptr;
    AvatarInGameManager* manager = nullptr;
    engine::SceneObject* root = nullptr;

    // The sign-in state, catalogue and default preset are all set before Init and Setup. A
    // signed-in test must still supply the player's avatar data itself, before it instantiates the
    // avatar.
    explicit InGameFixture(bool signedIn) {
        RegisterAvatarRigTemplates();
        appData = engine::SceneObject::Create("App")->AddComponent<core::FakeAppDataManager>();
        if (signedIn) appData->SetAuthToken("token");
        root = engine::SceneObject::Create("Root3D");
        manager = engine::SceneObject::Create("AvatarManager")->AddComponent<AvatarInGameManager>();
        manager->SetAvatarCollection(catalogue);
        // The checked access throws if the content has fewer than three presets.
        manager->SetDefaultAvatarPreset(catalogue->FullPresets.at(2));  // the party outfit
        manager->Init(appData, root->GetTransform(), "COLLECTIBLE_LOCATION");
        manager->Setup();
    }
};

TEST(AvatarInGame, AGuestWearsTheDefaultPresetWithTheOutfitLast) {
    InGameFixture f(false);
    std::vector<std::string> equipped;
    // This records single parts as they are put on, in order, while loads records a whole load at
    // once; the order of the outfit can be checked only here.
    AvatarWardrobe::OnPartEquipped() += [&](IAvatarPart* p) { equipped.push_back(p->Id()); };
    f.manager->StartAI();  // no avatar yet: nothing
    // The avatar object exists as soon as this returns, with its parent and state key set, but its
    // root stays inactive until the load reports.
    f.manager->InstantiateAvatar();
    InGameAvatar* avatar = f.manager->Avatar();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->GetTransform()->Parent(), f.root->GetTransform());
    EXPECT_EQ(avatar->StateKey(), "COLLECTIBLE_LOCATION");
    EXPECT_FALSE(avatar->RootGO()->ActiveSelf());  // hidden until the parts arrive
    f.RunUntilLoaded();
    ASSERT_EQ(f.loads.size(), 1u);
    EXPECT_TRUE(Has(f.loads[0], "outfit_overall"));
    EXPECT_TRUE(avatar->RootGO()->ActiveSelf());
    // The outfit comes after every other part, whatever its place in the equip order.
    auto outfit = std::find(equipped.begin(), equipped.end(), "outfit_overall");
    // Must hold before the loop, which starts one past the outfit. After it, only the outfit's own
    // sub-part may still be reported.
    ASSERT_NE(outfit, equipped.end());
    for (auto it = outfit + 1; it != equipped.end(); ++it)
        EXPECT_EQ(f.catalogue->GetPart(*it), f.catalogue->GetPart("outfit_overall")->SubPart()) << *it;
    EXPECT_EQ(avatar->WornPart(S::Accessory)->Id(), "hat_party");
    // The hat is alone in its one logical slot, so its hidden transforms stay as they are.
    EXPECT_TRUE(avatar->Root()->Find("Clothes/HeadCover")->GetSceneObject()->ActiveSelf());
    f.manager->Cleanup();
    EXPECT_EQ(f.manager->Avatar(), nullptr);
}

TEST(AvatarInGame, ASignedInPlayerWearsTheHeldAvatar) {
    InGameFixture f(true);
    auto* data = engine::SceneObject::Create("AvatarData")->AddComponent<AvatarDataManager>();
    data->OverridePayload(CatalogueFixture::FixtureAvatar());
    // Set before the avatar is instantiated, so that the player's payload is there to be used. The
    // check for top_tee tells it from the default preset, whose load carries outfit_overall.
    f.appData->avatarDataManager = data;
    f.manager->InstantiateAvatar();
    f.RunUntilLoaded();
    ASSERT_EQ(f.loads.size(), 1u);
    EXPECT_TRUE(Has(f.loads[0], "top_tee"));
    EXPECT_EQ(f.manager->Avatar()->WornPart(S::Top)->Id(), "top_tee");
}

// One step puts the load under way without letting it finish. The cleanup must then cancel it,
// take the manager's handler off the catalogue and remove the avatar from the root.
TEST(AvatarInGame, ACleanupBeforeThePartsArriveLeavesNothingBehind) {
    InGameFixture f(false);
    f.manager->InstantiateAvatar();
    f.Steps(1);
    f.manager->Cleanup();
    EXPECT_FALSE(f.catalogue->OnPlayerAvatarLoaded.Count() > 1);  // only the fixture's own handler
    // Enough steps for an abandoned load to show itself: the fixture's handler is still subscribed
    // and would record it.
    f.Steps(60);
    EXPECT_TRUE(f.loads.empty());
    EXPECT_EQ(f.manager->Avatar(), nullptr);
    EXPECT_EQ(f.root->GetTransform()->ChildCount(), 0);
}

}  // namespace
