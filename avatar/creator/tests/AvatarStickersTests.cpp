#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "avatar/creator/AvatarStickers.h"
#include "avatar/parts/AvatarAnimationPreset.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "avatar/parts/tests/TestParts.h"
#include "engine/archive/ZipReader.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

namespace {

using namespace avatar;
namespace fs = std::filesystem;

// Hands back one solid shot per preset at once (none where the test asks for a gap); the colour
// of shot i is (i + 1) * 20 in red, so a file tells which shot it holds.
class InstantWardrobe : public AvatarWardrobe {
public:
    // Holds positions in the batch, counted from 0, not sticker ids.
    std::set<size_t> missing;
    // Shots made unreadable, so writing their file fails.
    std::set<size_t> unreadable;
    // Differs from the 96 x 96 tray icon, so the tray test also proves that the shot was resized.
    int size = 32;
    using AvatarWardrobe::TakeSnapshots;
    void TakeSnapshots(const std::string&, const std::vector<IAvatarPart*>& presets, int, SnapshotsComplete done,
                       engine::TextureFormat format) override {
        // Recorded so a test can check which format the stickers asked for. The initial RGBA32
        // differs from the expected ARGB4444, so an unset value cannot pass.
        lastFormat = format;
        std::vector<std::shared_ptr<engine::Texture2D>> shots;
        for (size_t i = 0; i < presets.size(); ++i) {
            if (missing.count(i)) {
                // A null holds the place, so later shots keep the index their preset had.
                shots.push_back(nullptr);
                continue;
            }
            auto t = engine::Texture2D::Create(size, size);
            // The red value must fit in a byte: index 11 gives 240, but index 12 would give 260
            // and wrap to 4, so batches stay at twelve or fewer.
            std::vector<engine::Color32> px(static_cast<size_t>(size * size),
                                            engine::Color32(static_cast<uint8_t>((i + 1) * 20), 0, 0, 255));
            t->SetPixels32(px);
            // The second argument gives up the readable pixel copy, so the pixels are set first
            // and a later PNG encode of this texture has nothing to read.
            t->Apply(false, unreadable.count(i) > 0);
            shots.push_back(t);
        }
        // Runs before this method returns, which lets Pack use the shots straight after the
        // capture call.
        done(shots, false);
    }
    engine::TextureFormat lastFormat = engine::TextureFormat::RGBA32;
};

struct StickerScene {
    // Declared first because root reads its path from it and avatar builds on root. It is also
    // destroyed last, after the presets.
    engine::Engine engine{engine::test::QuietOptions()};
    InstantWardrobe* wardrobe = nullptr;
    AvatarStickers* stickers = nullptr;
    // Owns the presets behind the raw pointers that Presets hands out. It only grows, so pointers
    // from an earlier pack stay valid.
    std::vector<std::shared_ptr<AvatarStickerPreset>> presets;
    fs::path root{engine.Paths().PersistentDataPath()};
    fs::path avatar{root / "Avatar"};

    StickerScene() {
        wardrobe = engine::SceneObject::Create("Wardrobe")->AddComponent<InstantWardrobe>();
        stickers = engine::SceneObject::Create("Stickers")->AddComponent<AvatarStickers>();
    }
    // Ids come from the index and display names from the list, so two stickers can share a name,
    // and therefore a file, while their ids differ.
    std::vector<IAvatarPart*> Presets(const std::vector<std::string>& names) {
        std::vector<IAvatarPart*> out;
        for (size_t i = 0; i < names.size(); ++i) {
            auto p = test::MakePart<AvatarStickerPreset>("sticker_" + std::to_string(i), {AvatarPartSlot::StickerFullShot});
            p->SetDisplayName(names[i]);
            presets.push_back(p);
            out.push_back(p.get());
        }
        return out;
    }
    // Captures and zips; the staged archive path and names when the pack was made.
    std::optional<std::pair<std::string, std::vector<std::string>>> Pack(const std::vector<std::string>& names) {
        std::vector<std::shared_ptr<engine::Texture2D>> shots;
        stickers->CaptureSnapShots(Presets(names), "StickersFullShot", wardrobe,
                                   [&](const std::vector<std::shared_ptr<engine::Texture2D>>& s) { shots = s; });
        // Stays empty when ZipTextures does not call back, which is how the tests see a pack that
        // was not made.
        std::optional<std::pair<std::string, std::vector<std::string>>> out;
        stickers->ZipTextures(shots, [&](const std::string& zip, const std::vector<std::string>& files) {
            out.emplace(zip, files);
        });
        return out;
    }
    static std::set<std::string> Listing(const fs::path& dir) {
        std::set<std::string> out;
        std::error_code ec;
        // The error code overload keeps a missing folder from throwing, so it lists as empty. Only
        // direct entries are listed, by bare name.
        for (const auto& e : fs::directory_iterator(dir, ec)) out.insert(e.path().filename().string());
        return out;
    }
};

TEST(AvatarStickers, PackNamesTrayIconFirstAndArchivesBareEntries) {
    StickerScene s;
    auto packed = s.Pack({"wave", "jump", "sit", "dance", "wave"});
    ASSERT_TRUE(packed);
    EXPECT_EQ(s.wardrobe->lastFormat, engine::TextureFormat::ARGB4444);
    // One more name than shots, the tray icon first; a repeated name writes one file.
    EXPECT_EQ(packed->second, (std::vector<std::string>{"TrayIcon.png", "wave.png", "jump.png", "sit.png",
                                                         "dance.png", "wave.png"}));
    ASSERT_TRUE(s.stickers->CommitStagedFiles());
    EXPECT_EQ(StickerScene::Listing(s.avatar), (std::set<std::string>{"AvatarStickers", "AvatarStickers.zip"}));
    const fs::path folder = s.avatar / "AvatarStickers";
    EXPECT_EQ(StickerScene::Listing(folder),
              (std::set<std::string>{"TrayIcon.png", "wave.png", "jump.png", "sit.png", "dance.png"}));
    // The later shot of a repeated name wins; the tray icon is the fourth shot at 96 x 96.
    auto wave = engine::DecodePng(*engine::File::ReadAllBytes(folder / "wave.png"));
    ASSERT_TRUE(wave);
    // The name wave is used by shots 0 and 4, with reds 20 and 100, so 100 shows that the later
    // one was kept.
    EXPECT_EQ(wave->GetPixel32(1, 1).r, 100);
    auto tray = engine::DecodePng(*engine::File::ReadAllBytes(folder / "TrayIcon.png"));
    ASSERT_TRUE(tray);
    EXPECT_EQ(tray->Width(), 96);
    EXPECT_EQ(tray->Height(), 96);
    // The fourth shot has index 3, so its red is (3 + 1) * 20 = 80.
    EXPECT_EQ(tray->GetPixel32(48, 48).r, 80);
    auto zip = engine::ZipReader::Open(s.avatar / "AvatarStickers.zip");
    ASSERT_TRUE(zip.IsOpen());
    const auto entries = zip.EntryNames();
    // Bare names, with no folder in front, are expected inside the archive. The sets make the
    // check independent of entry order.
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()),
              (std::set<std::string>{"TrayIcon.png", "wave.png", "jump.png", "sit.png", "dance.png"}));
    EXPECT_TRUE(s.stickers->PendingParts().empty());
}

TEST(AvatarStickers, SmallPacksGapsAndEmptyPacks) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::set<size_t> missing;
        bool packed;
        std::vector<std::string> files;
        uint8_t trayRed;
    };
    // The tray takes the fourth shot that exists, or the last when there are fewer. With two shots
    // that is index 1, red 40. With index 1 missing from five, the remaining shots are a, c, d and
    // e, so the fourth is e with red 100, not d with red 80.
    const Case cases[] = {
        {"two shots: the tray uses the last", {"a", "b"}, {}, true, {"TrayIcon.png", "a.png", "b.png"}, 40},
        {"a missing shot is left out", {"a", "b", "c", "d", "e"}, {1}, true,
         {"TrayIcon.png", "a.png", "c.png", "d.png", "e.png"}, 100},
        {"no shot at all packs nothing", {"a", "b"}, {0, 1}, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StickerScene s;
        s.wardrobe->missing = c.missing;
        auto packed = s.Pack(c.names);
        ASSERT_EQ(packed.has_value(), c.packed);
        if (!c.packed) {
            // With nothing to pack, no staging folder may be left for a later commit to pick up.
            EXPECT_FALSE(fs::exists(s.stickers->StagingFolder()));
            continue;
        }
        EXPECT_EQ(packed->second, c.files);
        ASSERT_TRUE(s.stickers->CommitStagedFiles());
        auto tray = engine::DecodePng(*engine::File::ReadAllBytes(s.avatar / "AvatarStickers" / "TrayIcon.png"));
        ASSERT_TRUE(tray);
        EXPECT_EQ(tray->GetPixel32(10, 10).r, c.trayRed);
    }
}

TEST(AvatarStickers, FileNamesAreMadeSafe) {
    struct Case {
        std::string name, fallback, expected;
    };
    // Path separators and reserved characters each become one underscore, so the result stays a
    // single path component. Dots inside a longer name are kept, but a name that is empty or just
    // two dots gives way to the fallback, and an underscore is used when that is empty too. Bytes
    // outside ASCII pass through, so accented names survive.
    const Case cases[] = {
        {"happy", "id", "happy"},
        {"../../etc/passwd", "id", ".._.._etc_passwd"},
        {"a:b*c?d\"e<f>g|h\\i", "id", "a_b_c_d_e_f_g_h_i"},
        {"", "sticker_7", "sticker_7"},
        {"..", "sticker_7", "sticker_7"},
        {"", "", "_"},
        {"caf\xc3\xa9", "id", "caf\xc3\xa9"},
    };
    for (const Case& c : cases) EXPECT_EQ(AvatarStickers::SafeFileName(c.name, c.fallback), c.expected) << c.name;
}

TEST(AvatarStickers, CommitReplacesFilesKeepsSubFoldersAndNeverFollowsLinks) {
    StickerScene s;
    fs::create_directories(s.avatar / "AvatarStickers");
    fs::create_directories(s.avatar / "Keep");
    engine::File::WriteAllText(s.avatar / "AvatarData.json", "old");
    engine::File::WriteAllText(s.avatar / "Stale.txt", "old");
    engine::File::WriteAllText(s.avatar / "AvatarStickers" / "old.png", "old");
    // A link inside the old sticker folder points at a folder outside; removing it keeps the target.
    const fs::path outside = s.root / "Outside";
    fs::create_directories(outside);
    engine::File::WriteAllText(outside / "precious.txt", "keep");
    fs::create_directory_symlink(outside, s.avatar / "AvatarStickers" / "link");

    ASSERT_TRUE(s.Pack({"a", "b", "c", "d"}));
    // Written after the pack, into the staging folder the pack has filled, so the commit carries
    // this file along with the stickers.
    engine::File::WriteAllText(s.stickers->StagingFolder() / "AvatarData.json", "new");
    ASSERT_TRUE(s.stickers->CommitStagedFiles());

    // Stale.txt is gone although nothing staged replaces it, while the unrelated folder Keep
    // stays. Loose files are cleared, and of the folders only the sticker folder is replaced.
    EXPECT_EQ(StickerScene::Listing(s.avatar),
              (std::set<std::string>{"AvatarData.json", "AvatarStickers", "AvatarStickers.zip", "Keep"}));
    EXPECT_EQ(*engine::File::ReadAllText(s.avatar / "AvatarData.json"), "new");
    EXPECT_FALSE(fs::exists(s.avatar / "AvatarStickers" / "old.png"));
    EXPECT_EQ(*engine::File::ReadAllText(outside / "precious.txt"), "keep");
}

TEST(AvatarStickers, AFailingWriteLeavesThePreviousSetWhole) {
    StickerScene s;
    ASSERT_TRUE(s.Pack({"a", "b", "c", "d"}));
    engine::File::WriteAllText(s.stickers->StagingFolder() / "AvatarData.json", "first");
    ASSERT_TRUE(s.stickers->CommitStagedFiles());
    const auto before = StickerScene::Listing(s.avatar / "AvatarStickers");

    // The third shot of the next pack cannot be written.
    s.wardrobe->unreadable = {2};
    auto packed = s.Pack({"x", "y", "z", "w"});
    EXPECT_FALSE(packed);
    // The whole staging folder goes, including files already written for other shots, so no half
    // pack can be committed.
    EXPECT_FALSE(fs::exists(s.stickers->StagingFolder()));
    EXPECT_FALSE(engine::test::LoggedErrors(s.engine).empty());
    EXPECT_EQ(*engine::File::ReadAllText(s.avatar / "AvatarData.json"), "first");
    EXPECT_EQ(StickerScene::Listing(s.avatar / "AvatarStickers"), before);
    EXPECT_TRUE(fs::exists(s.avatar / "AvatarStickers.zip"));
}

TEST(AvatarStickers, AnAvatarFolderThatIsALinkIsNotWrittenThrough) {
    StickerScene s;
    const fs::path outside = s.root / "Elsewhere";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, s.avatar);
    // The refusal comes while packing, before any commit, and the empty listing below shows that
    // nothing reached the link's target.
    EXPECT_FALSE(s.Pack({"a", "b", "c", "d"}));
    EXPECT_TRUE(StickerScene::Listing(outside).empty());
}

TEST(AvatarStickers, AnOldStickerFolderAtTheTopGoesAtCreation) {
    // Uses a bare engine because StickerScene adds the stickers component in its constructor,
    // which would leave no moment to plant the old folder first.
    engine::Engine engine{engine::test::QuietOptions()};
    const fs::path old = fs::path(engine.Paths().PersistentDataPath()) / "AvatarStickers";
    // The nested file means the removal has to be recursive, as a plain remove fails on a folder
    // that is not empty.
    fs::create_directories(old / "sub");
    engine::File::WriteAllText(old / "sub" / "a.png", "x");
    // Adding the component is enough to trigger the cleanup; no frame is stepped before the check.
    engine::SceneObject::Create("Stickers")->AddComponent<AvatarStickers>();
    EXPECT_FALSE(fs::exists(old));
}

}  // namespace
