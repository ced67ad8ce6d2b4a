/*
 * Checks the wardrobe's slot bookkeeping, camera handling, payload export and photo capture
 * against a fixture that supplies parts, cameras and an engine. Starting states are written
 * straight into the worn and last-worn maps, so only the action under test runs the wardrobe's
 * rules. Results are then read from three places: the maps, the fixture's log of part events, and
 * the messages the engine logged. Table-driven tests build a new fixture for each row, which keeps
 * one row's parts and log out of the next. Time moves only when a test steps the engine, so the
 * state between two frames can be checked too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "avatar/parts/tests/WardrobeFixture.h"
#include "backend/payloads/PayloadAvatar.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace avatar;
using namespace avatar::test;

using Slots = std::vector<std::pair<S::AsEnum, const char*>>;

// Writes the map directly instead of equipping, so no equip rule runs and seeding shows up neither
// in the log nor among the seen parts. If a slot is named twice, the later entry wins.
void Fill(WardrobeFixture& f, AvatarWardrobe::SlotMap& map, const Slots& slots) {
    for (const auto& [slot, id] : slots) map[slot] = f.P(id);
}

// Every slot not named reads as empty.
void ExpectSlots(const AvatarWardrobe::SlotMap& map, const Slots& expected, const std::string& what) {
    // The walk goes over the map's own keys, so it catches slots that were filled by mistake, but
    // it relies on the map holding a key for each slot the caller expects.
    for (const auto& [slot, part] : map) {
        std::string want;
        for (const auto& [s, id] : expected)
            if (s == slot) want = id;
        EXPECT_EQ(WardrobeFixture::IdIn(map, slot), want) << what << " slot " << S::Name(slot);
    }
}

TEST(AvatarWardrobe, EquipRules) {
    // One row is a starting state (worn, last), the part to equip, and the state that must follow.
    // Log lines read as event, part id and the avatar it happened on, in the exact order they must
    // occur.
    struct Case {
        const char* name;
        Slots worn, last;
        const char* equip;
        bool loading = false;
        bool noTopFallback = false;
        Slots wornAfter, lastAfter;
        std::vector<std::string> log;
        std::vector<std::string> seen = {};
    };
    // Traced for the first row: outfit_suit goes into Top, Bottom and Outfit, and Top_Sub loses
    // tee_red because the tee it belonged to is gone. In the last-worn map Top already names
    // outfit_suit, while Bottom keeps bottom_jeans, the piece that was covered. The third row
    // shows what that memory is for: top_tee breaks up the outfit, so bottom_shorts comes back
    // from the last-worn map, and the log has it going on before the top.
    const Case cases[] = {
        {"an outfit over top and bottom takes both slots and keeps the bottom as the last one",
         {{S::Top, "top_tee"}, {S::Top_Sub, "tee_red"}, {S::Bottom, "bottom_jeans"}},
         {},
         "outfit_suit",
         false,
         false,
         {{S::Top, "outfit_suit"}, {S::Bottom, "outfit_suit"}, {S::Outfit, "outfit_suit"}},
         {{S::Top, "outfit_suit"}, {S::Bottom, "bottom_jeans"}},
         {"on outfit_suit@OnScreen"}},
        {"a costume over the hair takes the hair slot and remembers the hair",
         {{S::Top, "top_tee"}, {S::Top_Sub, "tee_red"}, {S::Hair, "hair_long"}},
         {},
         "costume_robot",
         false,
         false,
         {{S::Top, "costume_robot"}, {S::Hair, "costume_robot"}, {S::Costume, "costume_robot"}},
         {{S::Top, "costume_robot"}, {S::Hair, "hair_long"}},
         {"on costume_robot@OnScreen"}},
        {"a top over an outfit restores the bottom from the last worn parts",
         {{S::Top, "outfit_suit"}, {S::Bottom, "outfit_suit"}, {S::Outfit, "outfit_suit"}},
         {{S::Bottom, "bottom_shorts"}},
         "top_tee",
         false,
         false,
         {{S::Top, "top_tee"}, {S::Top_Sub, "tee_red"}, {S::Bottom, "bottom_shorts"}, {S::Outfit, "outfit_suit"}},
         {{S::Top, "top_tee"}, {S::Bottom, "bottom_shorts"}},
         {"on bottom_shorts@OnScreen", "on top_tee@OnScreen"}},
        {"a new animation takes the old one off and remembers it",
         {{S::Animation, "idle"}},
         {},
         "dance",
         false,
         false,
         {{S::Animation, "dance"}},
         {{S::Animation, "idle"}},
         {"unequip idle"}},
        {"a half-worn outfit gives its top slot to the fallback, the last logical slot deciding",
         {{S::Top, "outfit_suit"}, {S::Bottom, "outfit_suit"}, {S::Outfit, "outfit_suit"}},
         {{S::Top, "top_polo"}},
         "belt",
         false,
         false,
         {{S::Top, "top_tee"}, {S::Top_Sub, "tee_red_list"}, {S::Bottom, "belt"}, {S::Accessory, "belt"},
          {S::Outfit, "outfit_suit"}},
         {{S::Top, "top_polo"}},
         {"on top_polo@OnScreen", "on top_tee@OnScreen"}},
        {"a half-worn repair without a fallback empties the slot",
         {{S::Top, "outfit_suit"}, {S::Bottom, "outfit_suit"}, {S::Outfit, "outfit_suit"}},
         {},
         "belt",
         false,
         true,
         {{S::Bottom, "belt"}, {S::Accessory, "belt"}, {S::Outfit, "outfit_suit"}},
         {},
         {}},
        {"slots to unequip that name the new part's category are emptied without taking parts off",
         {{S::Hair, "hood"}, {S::Eyewear, "glasses"}},
         {},
         "visor",
         false,
         false,
         {{S::Hair, "hood"}},
         {{S::Eyewear, "visor"}, {S::Hair, "hood"}},
         {"on hair_short@OnScreen", "on hood@OnScreen"}},
        {"loading a saved avatar only fills the slots",
         {{S::Top, "top_tee"}, {S::Top_Sub, "tee_red"}},
         {},
         "outfit_suit",
         true,
         false,
         {{S::Top, "outfit_suit"}, {S::Top_Sub, "tee_red"}, {S::Bottom, "outfit_suit"}, {S::Outfit, "outfit_suit"}},
         {},
         {},
         {}},
        {"a part already worn only counts as seen",
         {{S::Top, "top_tee"}, {S::Top_Sub, "tee_red"}},
         {},
         "top_tee",
         false,
         false,
         {{S::Top, "top_tee"}, {S::Top_Sub, "tee_red"}},
         {},
         {},
         {"top_tee"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WardrobeFixture f;
        // Matters for the belt row that sets it: the belt takes Bottom, outfit_suit is left on Top
        // alone, and the repair then has nothing to put there. The same flag decides below whether
        // the warning must appear.
        if (c.noTopFallback) f.catalogue->Top->SetFallbackPart("");
        Fill(f, f.wardrobe->WornPartsMap(), c.worn);
        Fill(f, f.wardrobe->LastWornParts(), c.last);
        f.wardrobe->IsLoadingAvatar = c.loading;
        std::vector<std::string> heard;
        AvatarWardrobe::OnPartEquipped() += [&](IAvatarPart* p) { heard.push_back(p->Id()); };
        IAvatarPart* part = f.P(c.equip);
        // Every row equips a part flagged as new, so the seen list is tested even where the slots
        // do not change.
        part->SetIsNew(true);
        part->Equip();  // reports itself, as every part put on the on-screen avatar does
        ExpectSlots(f.wardrobe->WornPartsMap(), c.wornAfter, "worn");
        ExpectSlots(f.wardrobe->LastWornParts(), c.lastAfter, "last");
        EXPECT_EQ(f.log, c.log);
        // Loading a saved avatar must not mark parts as seen. Outside loading the equipped part is
        // expected even when it was already worn, as in the last row.
        const std::vector<std::string> expectSeen =
            c.loading ? std::vector<std::string>{} : std::vector<std::string>{c.equip};
        EXPECT_EQ(std::vector<std::string>(f.wardrobe->SeenParts().begin(), f.wardrobe->SeenParts().end()),
                  expectSeen);
        // The event must fire once, for the requested part only. In the row that restores
        // bottom_shorts the log shows two parts going on, yet only top_tee is announced.
        EXPECT_EQ(heard, std::vector<std::string>{c.equip});
        // Recent() is a copy: one of them, so both ends bound the same messages.
        const auto recent = f.engine.Log().Recent();
        // The message is matched by a fragment, so its other wording may change. Comparing with
        // the flag, rather than just expecting true, also proves that the other rows log no such
        // warning.
        const bool warned = std::any_of(recent.begin(), recent.end(),
                                        [](const auto& e) { return e.second.find("no fallback part") != std::string::npos; });
        EXPECT_EQ(warned, c.noTopFallback);
    }
}

// Four cameras share two targets here: two thumbnail cameras draw into the 256 one, and the third
// thumbnail camera and the part camera share the 512 one. A target per camera would fail the size
// check at the top.
TEST(AvatarWardrobe, SetupMakesOneTargetPerResolutionAndCleanupReleasesThem) {
    WardrobeFixture f;
    ASSERT_EQ(f.wardrobe->TargetTextures().size(), 2u);
    engine::RenderTexture* t256 = f.wardrobe->GetTargetTexture(256);
    engine::RenderTexture* t512 = f.wardrobe->GetTargetTexture(512);
    ASSERT_TRUE(t256 && t512);
    // The number in front counts the targets from 1, so the name depends on the order in which the
    // resolutions are met.
    EXPECT_EQ(t256->Name(), "1>> 256x256 Render Target");
    EXPECT_EQ(t512->Name(), "2>> 512x512 Render Target");
    for (engine::RenderTexture* t : {t256, t512}) {
        EXPECT_EQ(t->Depth(), 16);
        EXPECT_EQ(t->AntiAliasing(), 2);
        EXPECT_EQ(t->Format(), engine::TextureFormat::ARGB32);
    }
    EXPECT_EQ(f.thumbnailCams[0]->GetCamera()->GetTargetTexture(), t256);
    EXPECT_EQ(f.thumbnailCams[1]->GetCamera()->GetTargetTexture(), t256);
    EXPECT_EQ(f.thumbnailCams[2]->GetCamera()->GetTargetTexture(), t512);
    EXPECT_EQ(f.partCam->GetCamera()->GetTargetTexture(), t512);
    // Every slot has a key, and no part.
    EXPECT_EQ(f.wardrobe->WornPartsMap().size(), 22u + 22u);
    // Asking for the NONE slot is allowed and answers null.
    EXPECT_EQ(f.wardrobe->GetWornPart(S::NONE), nullptr);
    EXPECT_EQ(AvatarWardrobe::Instance(), f.wardrobe);

    // Taken before the clean-up because this reference turns false once its object is destroyed,
    // which the raw pointer t256 could not show.
    engine::Ref<engine::RenderTexture> held = t256;
    f.wardrobe->Cleanup();
    EXPECT_FALSE(held);
    EXPECT_EQ(AvatarWardrobe::Instance(), nullptr);
    // Clean-up also switches the off-screen avatar's object off, besides giving up the instance.
    EXPECT_FALSE(f.offScreen->GetSceneObject()->ActiveSelf());
    // Put on after clean-up: the rules no longer listen.
    f.P("top_tee")->Equip();
    EXPECT_EQ(f.wardrobe->GetWornPart(S::Top), nullptr);
}

// A failed lookup by name is not fatal: it logs an error naming both the missing camera and the
// one used instead, then returns entry 0. Only an empty list gives null.
TEST(AvatarWardrobe, CameraLookupsFallBackToTheFirstEntry) {
    WardrobeFixture f;
    EXPECT_EQ(f.wardrobe->GetWardrobeCamera("cam512"), f.thumbnailCams[2]);
    EXPECT_EQ(f.wardrobe->GetWardrobeCamera("nope"), f.thumbnailCams[0]);
    auto errors = engine::test::LoggedErrors(f.engine);
    // Stops the test here if nothing was logged, since back() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Cannot find camera [nope].\nUsing default camera: [cam256a]");
    // A point of view no avatar camera has: entry 0, after the error.
    auto* body = engine::SceneObject::Create("Body")->AddComponent<engine::Camera>();
    // The list is replaced directly with a single camera whose object is called Body, the name
    // that the fallback message must then show.
    f.wardrobe->_avatarCameras = {body};
    EXPECT_EQ(f.wardrobe->GetAvatarCamera("Face"), body);
    EXPECT_EQ(engine::test::LoggedErrors(f.engine).back(), "Cannot find camera [Face].\nUsing default camera: [Body]");
    f.wardrobe->_avatarCameras.clear();
    // Without avatar cameras the lookup answers none and the move is skipped.
    EXPECT_EQ(f.wardrobe->GetAvatarCamera("Face"), nullptr);
    f.wardrobe->ShowAvatarCamera("Face");

    // Without a 512 target the part camera has nothing to draw into and calls back with none.
    WardrobeFixture small({256});
    // The expectation inside the callback proves nothing if the callback never runs, so the flag
    // is checked separately after a few frames.
    bool called = false;
    small.wardrobe->TakeSnapshotOfPart(small.P("top_tee"), [&](const std::shared_ptr<engine::Texture2D>& t) {
        called = true;
        EXPECT_EQ(t, nullptr);
    });
    small.engine.Step(3);
    EXPECT_TRUE(called);
}

// The result says whether the off-screen avatar was dressed. In the clash row costume_robot needs
// the hair slot, so hair_short, the hair category's fallback, must show up in the log for the
// off-screen avatar.
TEST(AvatarWardrobe, PrepOffscreenAvatar) {
    struct Case {
        const char* name;
        Slots worn;
        std::vector<const char*> presets;
        bool result;
        std::vector<std::string> mustContain;
    };
    const Case cases[] = {
        {"an empty list changes nothing", {{S::Top, "top_tee"}}, {}, false, {}},
        {"a whole worn part re-dresses the body",
         {{S::Top, "top_tee"}, {S::Bottom, "bottom_jeans"}, {S::Body, "body"}},
         {"top_polo"},
         true,
         {"on top_tee@OffScreen", "on bottom_jeans@OffScreen", "on body@OffScreen"}},
        {"a clashing worn part is replaced by its category's fallback",
         {{S::Top, "top_tee"}, {S::Hair, "hair_long"}},
         {"costume_robot"},
         true,
         {"on hair_long@OffScreen", "on hair_short@OffScreen"}},
        {"a half-worn part in the first preset's primary slot",
         {{S::Top, "outfit_suit"}, {S::Outfit, "outfit_suit"}, {S::Bottom, "bottom_shorts"}},
         {"top_tee"},
         false,
         {}},
        {"a first preset without slots", {{S::Top, "top_tee"}}, {"no_slots"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WardrobeFixture f;
        // A part that fills no slot at all, used by the last row: with no primary slot to work
        // from, the preparation must answer false.
        f.Add("no_slots", {}, nullptr);
        Fill(f, f.wardrobe->WornPartsMap(), c.worn);
        std::vector<IAvatarPart*> presets;
        for (const char* id : c.presets) presets.push_back(f.P(id));
        EXPECT_EQ(f.wardrobe->PrepOffscreenAvatar(presets), c.result);
        // With no presets, not even a temporary change to the off-screen avatar is accepted. The
        // other rows that return false leave the log unchecked.
        if (c.presets.empty()) {
            EXPECT_TRUE(f.log.empty());
        }
        // The lines may stand anywhere in the log, so the order in which the parts go on is left
        // open, except for the body below.
        for (const std::string& line : c.mustContain)
            EXPECT_NE(std::find(f.log.begin(), f.log.end(), line), f.log.end()) << line;
        // Applies to the row that wears a body and succeeds: the body has to go on after all the
        // other parts.
        if (f.wardrobe->GetWornPart(S::Body) && c.result) {
            EXPECT_EQ(f.log.back(), "on body@OffScreen");
        }
    }
}

// An outfit is exported through the slots it covers: Top and Bottom both carry outfit_suit, while
// the payload's own Outfit field stays unset although that slot is filled.
TEST(AvatarWardrobe, CreatePayloadExportsTheWornSlots) {
    WardrobeFixture f;
    Fill(f, f.wardrobe->WornPartsMap(),
         {{S::Top, "outfit_suit"}, {S::Bottom, "outfit_suit"}, {S::Outfit, "outfit_suit"}, {S::Body, "body"}});
    // The hair is really equipped, not just written into the map, so it alone reaches SeenParts.
    // The filled parts must not appear there.
    f.P("hair_long")->SetIsNew(true);
    f.P("hair_long")->Equip();
    auto payload = f.wardrobe->CreatePayload();
    // Asserted together because the lines below dereference these fields.
    ASSERT_TRUE(payload->Top && payload->Bottom && payload->Body && payload->Hair);
    EXPECT_EQ(payload->Top->Id, "outfit_suit");
    EXPECT_EQ(payload->Bottom->Id, "outfit_suit");
    EXPECT_EQ(payload->Body->Id, "body");
    EXPECT_EQ(payload->Hair->Id, "hair_long");
    EXPECT_FALSE(payload->Outfit);
    EXPECT_FALSE(payload->Accessories);
    EXPECT_FALSE(payload->Shoes);
    EXPECT_FALSE(payload->UnlockedParts);
    EXPECT_FALSE(payload->ProfileURL);
    ASSERT_TRUE(payload->SeenParts);
    EXPECT_EQ(*payload->SeenParts, std::vector<std::string>{"hair_long"});
}

// The still pose is switched on as soon as the capture is requested, has to hold while the picture
// is taken in the next frame, and must be off again when that frame ends.
TEST(AvatarWardrobe, ProfileCaptureHoldsIdleStillForExactlyOneFrame) {
    WardrobeFixture f;
    engine::SceneObject* photo = engine::SceneObject::Create("Photo");
    auto* camera = photo->AddComponent<engine::Camera>();
    // Width and height differ on purpose of the check below: a capture that swapped them, or
    // ignored the target's size, would fail.
    engine::RenderTexture target(64, 48, 16);
    camera->SetTargetTexture(&target);
    f.wardrobe->_profilePhotoCamera = camera;

    // Records the pose at the moment of the callback, one entry per call, so comparing with a
    // single true checks both the pose and that the callback ran once.
    std::vector<bool> stillAtCapture;
    std::shared_ptr<engine::Texture2D> taken;
    f.wardrobe->CaptureProfileImage(AvatarWardrobe::ProfileImageCallback([&](const std::shared_ptr<engine::Texture2D>& t) {
        stillAtCapture.push_back(f.animator->GetBool(AvatarConstants::AnimatorBools::IdleStill));
        taken = t;
    }));
    EXPECT_TRUE(f.animator->GetBool(AvatarConstants::AnimatorBools::IdleStill));
    EXPECT_TRUE(stillAtCapture.empty());
    f.engine.Step();
    EXPECT_EQ(stillAtCapture, std::vector<bool>{true});
    EXPECT_FALSE(f.animator->GetBool(AvatarConstants::AnimatorBools::IdleStill));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Width(), 64);
    EXPECT_EQ(taken->Height(), 48);
    EXPECT_EQ(taken->Format(), engine::TextureFormat::RGBA32);
}

// The fixture has no full presets to choose from, so nothing may be put on, and the lack must be
// reported as an error.
TEST(AvatarWardrobe, RandomizeWithoutFullPresetsDoesNothing) {
    WardrobeFixture f;
    f.wardrobe->RandomizeCurrentWardrobe();
    EXPECT_TRUE(f.log.empty());
    EXPECT_FALSE(engine::test::LoggedErrors(f.engine).empty());
}

// Blend shape i drives animator layer i + 1, with its 0 to 100 weight scaled to 0 to 1: shape 1 at
// 50 gives layer 2 a weight of 0.5, and shape 0 leaves layer 1 at 0. The base layer has no shape.
TEST(AvatarWardrobe, BlendShapeWeightsDriveAnimatorLayers) {
    WardrobeFixture f;
    engine::Transform* rig = MakeRig("Weights");
    auto* skinned = rig->Find("Head")->GetSceneObject()->GetComponent<engine::SkinnedMeshRenderer>();
    skinned->SetBlendShapeWeight(1, 50);
    f.wardrobe->_avatarAnimWeightsSource = skinned;
    // Three layers are the least that give shape 1 a layer of its own. Their states are only
    // fillers, as the test reads nothing but weights.
    auto controller = engine::AnimatorController::FromJson(R"({"name": "Layers", "layers": [
        {"name": "Base", "defaultState": "A", "states": [{"name": "A", "length": 1}]},
        {"name": "One", "defaultState": "A", "states": [{"name": "A", "length": 1}]},
        {"name": "Two", "defaultState": "A", "states": [{"name": "A", "length": 1}]}]})");
    ASSERT_TRUE(controller);
    f.animator->SetController(*controller);
    f.wardrobe->RefreshAnimatorLayerWeights();
    // The reads below use layer indexes 1 and 2, so the count has to be right first.
    ASSERT_EQ(f.animator->LayerCount(), 3);
    EXPECT_FLOAT_EQ(f.animator->GetLayerWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(f.animator->GetLayerWeight(2), 0.5f);
}

}  // namespace

namespace {

// The live camera starts at a field of view of 60 and heads for 30, then is sent to 90 on the way.
// The second move must start from the value reached, without a jump, and the first one must not
// pull the camera back to 30 later.
TEST(AvatarWardrobe, ACameraMoveStartedDuringAnotherTakesOverFromWhereItIs) {
    avatar::test::WardrobeFixture f;
    // These cameras are disabled because they only supply a position and a field of view to aim
    // for; the live camera is the one that moves.
    auto pov = [](const char* name, engine::Vector3 at, float fov) {
        auto* c = engine::SceneObject::Create(name)->AddComponent<engine::Camera>();
        c->GetTransform()->SetPosition(at);
        c->SetFieldOfView(fov);
        c->SetEnabled(false);
        return c;
    };
    auto* live = engine::SceneObject::Create("Live")->AddComponent<engine::Camera>();
    live->SetFieldOfView(60);
    f.wardrobe->_liveCamera = live;
    f.wardrobe->_avatarCameras = {pov("Body", engine::Vector3(0, 0, 10), 30), pov("Face", engine::Vector3(10, 0, 0), 90)};

    f.wardrobe->ShowAvatarCamera("Body");
    f.engine.StepSeconds(0.2);
    const float fovMidway = live->FieldOfView();
    // Only the bounds are checked, so the easing curve and the exact length of the move can change
    // as long as 0.2 seconds falls inside it.
    EXPECT_LT(fovMidway, 60);
    EXPECT_GT(fovMidway, 30);
    f.wardrobe->ShowAvatarCamera("Face");
    // Read before any further frame is stepped, so a new move that snapped to its start or its end
    // would be caught here.
    EXPECT_FLOAT_EQ(live->FieldOfView(), fovMidway);
    // Long enough for the second move to finish, counted from its own start.
    f.engine.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(live->FieldOfView(), 90);
    EXPECT_EQ(live->GetTransform()->Position(), engine::Vector3(10, 0, 0));
    // The first move's end never came.
    f.engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(live->FieldOfView(), 90);
}

}  // namespace
