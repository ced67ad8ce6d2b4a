/*
 * Checks that folders survive the trip into an archive and back, that extraction refuses names
 * leading out of the target, and that failures are logged. The good archives come from the folder
 * writer. The hostile or minimal ones are built with libzip directly, which takes entry names as
 * given. Files go below the engine's temporary cache path, and the engine's error log is checked
 * along with the results.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>

#include "engine/archive/ZipFolder.h"
#include "engine/archive/ZipReader.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The marker keeps a missing entry distinct from an empty one when a comparison fails.
std::string Text(const std::optional<std::vector<uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// A sticker-like folder: files at the root, one in a sub-folder, one empty sub-folder.
fs::path MakeFolder(Engine& e) {
    fs::path root = fs::path(e.Paths().TemporaryCachePath()) / "Stickers";
    fs::create_directories(root / "sub");
    fs::create_directories(root / "empty");
    File::WriteAllText(root / "TrayIcon.png", "tray");
    // A long run of one letter compresses well, so the test can tell Deflate from plain storage by
    // size.
    File::WriteAllText(root / "sticker_1.webp", std::string(5000, 'a'));
    File::WriteAllText(root / "sub" / "data.json", "{\"x\":1}");
    return root;
}

// An archive with the given entries, built directly with libzip.
std::vector<uint8_t> MakeArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
    zip_source_keep(buffer);
    for (auto& [name, data] : entries) {
        // The source borrows the string's bytes until the close, so the entries must outlive it;
        // the 0 keeps libzip from freeing them.
        zip_source_t* s = zip_source_buffer(za, data.data(), data.size(), 0);
        zip_file_add(za, name.c_str(), s, 0);
    }
    zip_close(za);
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    std::vector<uint8_t> out(static_cast<size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, out.data(), out.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&ze);
    return out;
}

TEST(Zip, FolderIsArchivedWithBareNamesAndDeflateAndReadsBack) {
    Engine e(test::QuietOptions());
    fs::path folder = MakeFolder(e);
    fs::path zipPath = fs::path(e.Paths().TemporaryCachePath()) / "stickers.zip";
    ASSERT_TRUE(ZipFolder(folder, zipPath));
    std::optional<std::vector<uint8_t>> bytes = ZipFolderToBytes(folder);
    ASSERT_TRUE(bytes);

    // Byte order puts the capital T first. "empty/" has its own entry because nothing else would
    // record it, while "sub" shows only through its file.
    const std::vector<std::string> expected = {"TrayIcon.png", "empty/", "sticker_1.webp", "sub/data.json"};
    ZipReader fromFile = ZipReader::Open(zipPath);
    ZipReader fromBytes = ZipReader::FromBytes(*bytes);
    for (ZipReader* r : {&fromFile, &fromBytes}) {
        ASSERT_TRUE(r->IsOpen());
        EXPECT_EQ(r->EntryNames(), expected);
        EXPECT_EQ(Text(r->Read("TrayIcon.png")), "tray");
        EXPECT_EQ(Text(r->Read("sub/data.json")), "{\"x\":1}");
        EXPECT_EQ(Text(r->Read("sticker_1.webp")), std::string(5000, 'a'));
        // The folder's own name must not appear in front of an entry.
        EXPECT_FALSE(r->Has("Stickers/TrayIcon.png"));
    }

    // The archive is opened again with libzip itself, because the reader does not expose the
    // compression method.
    int error = 0;
    zip_t* za = zip_open(zipPath.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(za, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(za, "sticker_1.webp", 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_LT(st.comp_size, st.size);
    zip_discard(za);

    fs::path out = fs::path(e.Paths().TemporaryCachePath()) / "out";
    ASSERT_TRUE(fromFile.ExtractAll(out));
    EXPECT_EQ(File::ReadAllText(out / "sub" / "data.json").value_or(""), "{\"x\":1}");
    EXPECT_TRUE(File::DirectoryExists(out / "empty"));
    EXPECT_TRUE(test::LoggedErrors(e).empty());
}

TEST(Zip, ArchiveWithAnEscapingEntryIsRefusedBeforeAnythingIsWritten) {
    // The cases are a direct climb, a climb hidden behind a folder (one step down, two up) and an
    // absolute path.
    for (const char* bad : {"../evil.txt", "a/../../evil.txt", "/etc/evil.txt"}) {
        Engine e(test::QuietOptions());
        fs::path base = e.Paths().TemporaryCachePath();
        // The good entry comes first, so an extraction that checked names while writing would
        // leave good.txt behind.
        ZipReader r = ZipReader::FromBytes(MakeArchive({{"good.txt", "ok"}, {bad, "boom"}}));
        // Opening succeeds; the refusal has to come from the extraction.
        ASSERT_TRUE(r.IsOpen()) << bad;
        // The target lies two levels below the base, so both relative names would land at
        // "x/evil.txt", still inside the temporary folder.
        EXPECT_FALSE(r.ExtractAll(base / "x" / "out")) << bad;
        EXPECT_FALSE(fs::exists(base / "x" / "out" / "good.txt")) << bad;
        EXPECT_FALSE(fs::exists(base / "x" / "evil.txt")) << bad;
        EXPECT_FALSE(fs::exists(base / "evil.txt")) << bad;
        EXPECT_EQ(test::LoggedErrors(e).size(), 1u) << bad;
    }
    // Dots count only when they make up a whole path part.
    EXPECT_TRUE(ZipReader::IsSafeEntryName("a/b..c/..d.txt"));
    EXPECT_FALSE(ZipReader::IsSafeEntryName("a\\..\\b"));
    EXPECT_FALSE(ZipReader::IsSafeEntryName("C:evil"));
}

TEST(Zip, FailuresAreLoggedAndGiveDefaults) {
    Engine e(test::QuietOptions());
    ZipReader garbage = ZipReader::FromBytes({'n', 'o', 't', ' ', 'z', 'i', 'p'});
    EXPECT_FALSE(garbage.IsOpen());
    EXPECT_TRUE(garbage.EntryNames().empty());
    EXPECT_FALSE(garbage.Read("x"));
    EXPECT_FALSE(ZipFolder(fs::path(e.Paths().TemporaryCachePath()) / "missing",
                           fs::path(e.Paths().TemporaryCachePath()) / "m.zip"));
    ZipReader ok = ZipReader::FromBytes(MakeArchive({{"a.txt", "a"}}));
    EXPECT_FALSE(ok.Read("b.txt"));
    // The four errors are the failed open, the read from the closed reader, the missing folder and
    // the missing entry. Asking the closed reader for its names logs nothing.
    EXPECT_EQ(test::LoggedErrors(e).size(), 4u);
}

}  // namespace
}  // namespace engine
