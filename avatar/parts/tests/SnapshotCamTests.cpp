/*
 * Tests the cameras that photograph avatar parts: the order in which a batch dresses the
 * off-screen avatar, what a second request or a clean-up does to a batch in progress, who gets to
 * keep a finished texture, and what the part camera accepts. After a request the tests step the
 * engine so that the batch can advance, then compare the fixture's log and the textures given to
 * callbacks. The flags on the fixture's recording parts let a test hold a batch by leaving a part
 * unloaded. The last test saves a texture to disk from a temporary working directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "avatar/parts/AvatarMaterialPreset.h"
#include "avatar/parts/tests/WardrobeFixture.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace avatar;
using namespace avatar::test;

using Textures = std::vector<std::shared_ptr<engine::Texture2D>>;

// Small targets keep the renders cheap; the part camera still needs its 512 one.
struct SnapFixture : WardrobeFixture {
    // The sizes go to cam256a, cam256b and cam512 in that order, so the first two keep their names
    // but produce images 16 pixels wide.
    SnapFixture() : WardrobeFixture({16, 16, 512}) {}
    // The first thumbnail camera, which the wardrobe lists as cam256a. Tests reach it directly
    // through this or by that name through the wardrobe.
    AvatarWardrobeCam* Cam() const { return thumbnailCams[0]; }
    // Keeps the log lines that name the off-screen root, in the order they were written. Lines for
    // the on-screen avatar are left out, and so are the "unequip" lines, which name no root.
    std::vector<std::string> OffscreenLog() const {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.find("@OffScreen") != std::string::npos) out.push_back(line);
        return out;
    }
};

// Each case runs on a new fixture. If a part is loading, the log must first match "before" with
// the batch still open; then the part is marked loaded and the log must match "after". A failed
// part is never put on and its result stays null, while the other results carry their part's id as
// name.
TEST(AvatarSnapshotCams, BatchOrderWaitsForLoadingPartsAndSkipsFailedOnes) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, S::AsEnum>> parts;
        bool batchForm;   // the whole-batch callback (from index 0), else per shot from fromIndex
        // The per-shot form wraps around the list: from 3 of five parts the order is 3, 4, 0, 1,
        // 2.
        int fromIndex;
        // Index into parts of the one that stays unloaded during the first phase.
        int loading;      // -1: none
        // Index into parts of the one marked as failed, or -1 for none.
        int failed;
        // Index of the part put back on when a whole batch ends. An index outside the list, such
        // as 5 with a single part, puts nothing on.
        int currentPart;
        std::vector<std::string> before;  // the log while the loading part is still loading
        std::vector<std::string> after;   // the whole log at the end
    };
    const std::vector<std::pair<const char*, S::AsEnum>> five = {
        {"p0", S::Top}, {"p1", S::Top}, {"p2", S::Top}, {"p3", S::Top}, {"p4", S::Top}};
    // In the second case the order from 3 is 3, 4, 0, 1, 2. Part 4 is still loading, so the batch
    // goes on to 0, drops the failed 1, takes 2 and comes back to 4 once it has loaded: a slow
    // part does not hold up those behind it. In the third case p0 is not taken off after its shot,
    // but the pose and p2 are, and then p0, the current part, goes on again.
    const Case cases[] = {
        {"from 3 of five loaded parts",
         five, false, 3, -1, -1, -1, {},
         {"on p3@OffScreen", "on p4@OffScreen", "on p0@OffScreen", "on p1@OffScreen", "on p2@OffScreen"}},
        {"a loading part is waited for and a failed one skipped",
         five, false, 3, 4, 1, -1,
         {"on p3@OffScreen", "on p0@OffScreen", "on p2@OffScreen"},
         {"on p3@OffScreen", "on p0@OffScreen", "on p2@OffScreen", "on p4@OffScreen"}},
        {"after the first pose part every later part comes off, and the current part goes back on",
         {{"p0", S::Top}, {"pose", S::Animation}, {"p2", S::Top}}, true, 0, -1, -1, 0, {},
         {"on p0@OffScreen", "on pose@OffScreen", "off pose@OffScreen", "on p2@OffScreen", "off p2@OffScreen",
          "on p0@OffScreen"}},
        {"a current part out of range equips nothing again",
         {{"p0", S::Top}}, true, 0, -1, -1, 5, {}, {"on p0@OffScreen"}},
        {"an empty list completes at once", {}, true, 0, -1, -1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnapFixture f;
        std::vector<IAvatarPart*> parts;
        // Added without a category, so the parts are in the catalogue but in none of its category
        // lists.
        for (const auto& [id, slot] : c.parts) parts.push_back(f.Add(id, {slot}, nullptr));
        if (c.loading >= 0) f.parts[c.parts[static_cast<size_t>(c.loading)].first]->loaded = false;
        if (c.failed >= 0) f.parts[c.parts[static_cast<size_t>(c.failed)].first]->failed = true;

        int completed = 0;
        Textures result(parts.size());
        // The callback type selects the overload. The number after it means the current part in
        // the batch form but the start index in the per-shot form, so the two must not be swapped.
        if (c.batchForm) {
            f.Cam()->TakeSnapshots(parts, AvatarCaptureCam::SnapshotsComplete([&](const Textures& t, bool refresh) {
                                       ++completed;
                                       result = t;
                                       EXPECT_TRUE(refresh);
                                   }),
                                   c.currentPart, true);
        } else {
            // A shot arrives without its index, so it is matched to its part by the texture's
            // name, which is the part's id. A null texture matches nothing.
            f.Cam()->TakeSnapshots(parts, AvatarCaptureCam::SnapshotComplete([&](const std::shared_ptr<engine::Texture2D>& t) {
                                       for (size_t i = 0; i < parts.size(); ++i)
                                           if (t && parts[i]->Id() == t->Name()) result[i] = t;
                                   }),
                                   c.fromIndex, true);
        }
        // With no parts the callback must have run inside TakeSnapshots, as the engine has not
        // been stepped yet.
        if (c.parts.empty()) {
            EXPECT_EQ(completed, 1);
            EXPECT_TRUE(result.empty());
            continue;
        }
        if (c.loading >= 0) {
            // Thirty steps leave ample time for the other parts, so a batch still open here is
            // waiting for the loading part alone.
            f.engine.Step(30);
            EXPECT_EQ(f.OffscreenLog(), c.before);
            EXPECT_TRUE(f.Cam()->IsTakingSnapshots());
            f.parts[c.parts[static_cast<size_t>(c.loading)].first]->loaded = true;
        }
        f.engine.Step(30);
        EXPECT_FALSE(f.Cam()->IsTakingSnapshots());
        EXPECT_EQ(completed, c.batchForm ? 1 : 0);
        EXPECT_EQ(f.OffscreenLog(), c.after);
        ASSERT_EQ(result.size(), parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            if (static_cast<int>(i) == c.failed) {
                EXPECT_EQ(result[i], nullptr);
                continue;
            }
            ASSERT_TRUE(result[i]) << i;
            EXPECT_EQ(result[i]->Name(), parts[i]->Id());
            EXPECT_EQ(result[i]->Width(), 16);
        }
    }
}

// The first batch is held by an unloaded part when the second request arrives. Without abort both
// finish. With abort the first callback never runs, even after its part loads, but the new shot is
// still taken. After Cleanup neither callback runs.
TEST(AvatarSnapshotCams, RequestsStopOrKeepTheRunningBatch) {
    struct Case {
        const char* name;
        bool perShotAbort;
        bool cleanup;
        bool firstCompletes;
    };
    for (Case c : {Case{"a per-shot request without abort leaves the batch running", false, false, true},
                   Case{"a per-shot request with abort stops it", true, false, false},
                   Case{"clean-up stops every batch", false, true, false}}) {
        SCOPED_TRACE(c.name);
        SnapFixture f;
        auto* waiting = f.Add("waiting", {S::Top}, nullptr);
        waiting->loaded = false;
        auto* other = f.Add("other", {S::Hair}, nullptr);
        int firstDone = 0, shots = 0;
        f.Cam()->TakeSnapshots({waiting}, AvatarCaptureCam::SnapshotsComplete([&](const Textures&, bool) { ++firstDone; }),
                               -1, false);
        // Lets the first batch start and reach its wait before the second request comes in.
        f.engine.Step(3);
        f.Cam()->TakeSnapshots({other},
                               AvatarCaptureCam::SnapshotComplete([&](const std::shared_ptr<engine::Texture2D>&) { ++shots; }),
                               0, c.perShotAbort);
        if (c.cleanup) f.Cam()->Cleanup();
        f.engine.Step(5);
        // Set after the request and the clean-up, so a batch that was merely paused would finish
        // now and be counted.
        waiting->loaded = true;
        f.engine.Step(10);
        EXPECT_EQ(firstDone, c.firstCompletes ? 1 : 0);
        EXPECT_EQ(shots, c.cleanup ? 0 : 1);
        EXPECT_FALSE(f.Cam()->IsTakingSnapshots());
    }
}

// A finished texture belongs to whoever takes it first while the event is being raised, and the
// wardrobe destroys a thumbnail that nobody takes. The situations below run one after another on
// the same fixture, so an event used again is first replaced by an empty one to drop its earlier
// listeners.
TEST(AvatarSnapshotCams, ThumbnailsHaveOneOwner) {
    SnapFixture f;
    IAvatarPart* top = f.P("top_polo");
    f.wardrobe->WornPartsMap()[S::Top] = f.P("top_tee");

    // Two strips hear the same thumbnail: the first takes it, the second cannot.
    std::vector<bool> takes;
    std::shared_ptr<engine::Texture2D> held;
    auto strip = [&](bool keep) {
        return AvatarWardrobe::SnapshotComplete(engine::Bind(f.wardrobe, [&, keep](const std::shared_ptr<engine::Texture2D>& t) {
            const bool took = keep && f.wardrobe->TakeSnapshotTexture(t.get());
            takes.push_back(keep ? took : f.wardrobe->TakeSnapshotTexture(t.get()));
            if (took) held = t;
        }));
    };
    f.wardrobe->OnSnapshotReady += strip(true);
    f.wardrobe->OnSnapshotReady += strip(true);
    f.wardrobe->RefreshSnapshots("cam256a", {top}, 0);
    f.engine.Step(5);
    EXPECT_EQ(takes, (std::vector<bool>{true, false}));
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->IsAlive());
    EXPECT_EQ(held->Name(), "top_polo");

    // Nobody takes it: the wardrobe destroys it after the raise.
    f.wardrobe->OnSnapshotReady = AvatarWardrobe::SnapshotComplete();
    // Holding the shared pointer does not keep the texture alive. The object stays readable, and
    // IsAlive tells whether the wardrobe has destroyed it.
    std::shared_ptr<engine::Texture2D> seen;
    f.wardrobe->OnSnapshotReady += [&](const std::shared_ptr<engine::Texture2D>& t) { seen = t; };
    f.wardrobe->RefreshSnapshots("cam256a", {top}, 0);
    f.engine.Step(5);
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->IsAlive());
    EXPECT_TRUE(held->IsAlive());
    // Taking outside a raise is refused.
    EXPECT_FALSE(f.wardrobe->TakeSnapshotTexture(held.get()));

    // Sticker shots belong to the batch's receiver: a slider listening cannot take them.
    IAvatarPart* sticker = f.P("sticker_wave");
    Textures received;
    // Starts as true so that the check below also fails if the listener is never called.
    bool sliderTook = true;
    f.wardrobe->OnShotsReady += [&](const Textures& t, bool) {
        sliderTook = !t.empty() && f.wardrobe->TakeSnapshotTexture(t.front().get());
    };
    f.wardrobe->TakeSnapshots("cam256a", {sticker}, -1,
                              AvatarWardrobe::SnapshotsComplete([&](const Textures& t, bool) { received = t; }),
                              engine::TextureFormat::ARGB4444);
    f.engine.Step(5);
    ASSERT_EQ(received.size(), 1u);
    ASSERT_TRUE(received[0]);
    EXPECT_FALSE(sliderTook);
    EXPECT_TRUE(received[0]->IsAlive());
    EXPECT_EQ(received[0]->Format(), engine::TextureFormat::ARGB4444);

    // Range shots: named after the range, the value put back afterwards, taken by the slider.
    auto range = MakePart<AvatarMaterialRange>("skin_range", {S::Body_Sub});
    range->SetRange(MakePart<AvatarMaterialPreset>("skin_min", {S::Body_Sub}),
                    MakePart<AvatarMaterialPreset>("skin_max", {S::Body_Sub}),
                    MakePart<AvatarMaterialPreset>("skin_value", {S::Body_Sub}));
    // Drops the listener above, which would otherwise take the first range shot and keep it out of
    // "ends".
    f.wardrobe->OnShotsReady = AvatarWardrobe::SnapshotsComplete();
    Textures ends;
    f.wardrobe->OnShotsReady += [&](const Textures& t, bool refresh) {
        EXPECT_FALSE(refresh);
        for (const auto& tex : t)
            if (tex && f.wardrobe->TakeSnapshotTexture(tex.get())) ends.push_back(tex);
    };
    // The range must hold 0.3 again after its two shots, whatever values they were taken at. The
    // shots are told apart by a running number from 0 after the range's id.
    f.wardrobe->TakeSnapshots("cam256a", range.get(), 0.3f, 2);
    f.engine.Step(6);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0]->Name(), "skin_range (0)");
    EXPECT_EQ(ends[1]->Name(), "skin_range (1)");
    EXPECT_TRUE(ends[0]->IsAlive() && ends[1]->IsAlive());
    EXPECT_FLOAT_EQ(range->NormalizedValue(), 0.3f);
}

// The callback comes exactly once in both cases. A mesh preset gives a 512 pixel texture named
// after its id; a colour list gives null, so a caller still learns that the request has ended.
TEST(AvatarSnapshotCams, PartCameraPhotographsMeshPresetsOnly) {
    SnapFixture f;
    struct Case {
        IAvatarPart* part;
        bool texture;
    };
    auto colours = MakeColours(S::Top_Sub, {"c1"});
    for (Case c : {Case{f.P("top_polo"), true}, Case{colours.get(), false}}) {
        std::vector<std::shared_ptr<engine::Texture2D>> got;
        f.wardrobe->TakeSnapshotOfPart(c.part, [&](const std::shared_ptr<engine::Texture2D>& t) { got.push_back(t); });
        f.engine.Step(3);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0] != nullptr, c.texture);
        if (c.texture) {
            EXPECT_EQ(got[0]->Name(), "top_polo");
            EXPECT_EQ(got[0]->Width(), 512);
            EXPECT_EQ(got[0]->WrapMode(), engine::TextureWrapMode::Clamp);
        }
    }
    // The colour list is the last case, so its error is the latest one in the log.
    EXPECT_EQ(engine::test::LoggedErrors(f.engine).back(), "Can only take snapshots of AvatarMeshPreset objects");
    // The field of view goes to the tangent as it stands.
    f.partCam->GetCamera()->SetFieldOfView(1.0f);
    EXPECT_FLOAT_EQ(f.partCam->CalcDollyZ(2.0f), 2.0f / (2.0f * std::tan(0.5f)));
}

}  // namespace

namespace {

// SaveTexture writes relative to the working directory, so the test moves into a temporary one
// whose name holds the process id, which keeps parallel runs apart. For top_tee the path runs
// through its slot and id to tee_red, the first colour of its sub-part:
// PartImages/Top/top_tee/tee_red.png.
TEST(AvatarSnapshotCams, SaveTextureWritesUnderPartImagesOrWarns) {
    avatar::test::WardrobeFixture f({512});
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("save_texture_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    engine::Texture2D texture(4, 4);
    avatar::AvatarCaptureCam::SaveTexture(*f.P("top_tee"), texture);
    // Looked up while the directory still exists, but checked only after the old working directory
    // is back and the files are removed.
    const bool written = std::filesystem::exists("PartImages/Top/top_tee/tee_red.png");
    avatar::AvatarCaptureCam::SaveTexture(*f.P("top_polo"), texture);  // no sub-part
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(written);
    bool warned = false;
    // Messages of every type are searched, so the check rests on the text and not on the level it
    // was logged at.
    for (const auto& [type, message] : f.engine.Log().Recent())
        warned = warned || message == "Couldn't render out: " + f.P("top_polo")->Name();
    EXPECT_TRUE(warned);
}

}  // namespace
