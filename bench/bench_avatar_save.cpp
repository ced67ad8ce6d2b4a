// The avatar creator's save frame: the sticker pack (tray icon, the eight shots as PNG files, the
// archive) staged, the profile image encoded for the avatar folder and again for the offline
// store, and the staged set swapped in; beside it the same files encoded and written one after
// another by the plain libpng calls that size the file first and then write it.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "avatar/creator/AvatarStickers.h"
#include "engine/archive/ZipFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/image/ImageCodec.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

namespace {

// Eight square shots of 512 pixels a side; both benchmarks use these values, which keeps their
// times comparable.
constexpr int kShots = 8, kShotSize = 512;

engine::EngineOptions Quiet() {
    engine::EngineOptions options;
    options.echoLog = false;
    return options;
}

// A figure of lit stand-in pieces on a clear background, as the wardrobe's sticker cameras shoot
// it: each shot turns it a little, read back in the shots' 16-bit format.
std::vector<std::shared_ptr<engine::Texture2D>> Shots(int count, int size, engine::TextureFormat format) {
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // Alpha 0 leaves the area around the figure transparent in the shots.
    camera->SetBackgroundColor(engine::Color(0, 0, 0, 0));
    camera->GetTransform()->SetPosition({0, 0.9f, -3});
    engine::SceneObject* figure = engine::SceneObject::Create("Figure");
    struct Piece {
        std::shared_ptr<engine::Mesh> mesh;
        engine::Vector3 at, scale;
        engine::Color colour;
    };
    const Piece pieces[] = {
        {engine::Mesh::CreateSphere(), {0, 1.55f, 0}, {0.45f, 0.5f, 0.45f}, {0.95f, 0.8f, 0.7f, 1}},
        {engine::Mesh::CreateCapsule(), {0, 0.95f, 0}, {0.55f, 0.45f, 0.35f}, {0.2f, 0.5f, 0.9f, 1}},
        {engine::Mesh::CreateCylinder(), {-0.14f, 0.35f, 0}, {0.16f, 0.35f, 0.16f}, {0.25f, 0.25f, 0.3f, 1}},
        {engine::Mesh::CreateCylinder(), {0.14f, 0.35f, 0}, {0.16f, 0.35f, 0.16f}, {0.25f, 0.25f, 0.3f, 1}},
        {engine::Mesh::CreateCube(), {0, 1.85f, 0}, {0.5f, 0.15f, 0.5f}, {0.5f, 0.3f, 0.1f, 1}},
    };
    for (const Piece& p : pieces) {
        engine::SceneObject* o = engine::SceneObject::Create("Piece");
        // Every piece hangs under the figure, so one rotation of the parent turns them all
        // together.
        o->GetTransform()->SetParent(figure->GetTransform());
        o->GetTransform()->SetPosition(p.at);
        o->GetTransform()->SetLocalScale(p.scale);
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(p.mesh);
        auto material = engine::Material::Create("Standard");
        material->SetColor(p.colour);
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
    engine::RenderTexture target(size, size, 16);
    target.SetAntiAliasing(2);
    target.Create();
    // The camera holds a plain pointer to a local render texture, so it is detached again before
    // this function returns.
    camera->SetTargetTexture(&target);
    std::vector<std::shared_ptr<engine::Texture2D>> shots;
    for (int i = 0; i < count; ++i) {
        // Each shot adds 40 degrees about the vertical axis: shot 0 faces 0 and shot 7 faces 280,
        // so the eight images differ.
        figure->GetTransform()->SetRotation(engine::Quaternion::Euler(0, static_cast<float>(i) * 40.0f, 0));
        camera->Render();
        // ReadPixels takes its pixels from the active render texture, so the target is made active
        // after rendering and released once the shot is read.
        engine::RenderTexture::SetActive(&target);
        auto shot = std::make_shared<engine::Texture2D>(size, size, format, false);
        shot->ReadPixels(engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), 0, 0, false);
        engine::RenderTexture::SetActive(nullptr);
        shots.push_back(shot);
    }
    camera->SetTargetTexture(nullptr);
    // Camera and figure are destroyed because the benchmarks call this twice in one engine; a
    // leftover figure would otherwise still be in the scene for the second set.
    engine::Destroy(camera->GetSceneObject());
    engine::Destroy(figure);
    return shots;
}

// Copies the texture objects themselves, not just the shared pointers, so work done on a pack
// cannot alter the original shots.
std::vector<std::shared_ptr<engine::Texture2D>> Copies(const std::vector<std::shared_ptr<engine::Texture2D>>& shots) {
    std::vector<std::shared_ptr<engine::Texture2D>> out;
    for (const auto& s : shots) out.push_back(std::make_shared<engine::Texture2D>(*s));
    return out;
}

void BM_SaveFrame(benchmark::State& state) {
    engine::Engine e(Quiet());
    const auto shots = Shots(kShots, kShotSize, engine::TextureFormat::ARGB4444);
    // A separate single shot in 32-bit colour, since the profile image is not stored in the 16-bit
    // format of the sticker shots.
    const auto profile = Shots(1, kShotSize, engine::TextureFormat::RGBA32).front();
    auto* stickers = engine::SceneObject::Create("Stickers")->AddComponent<avatar::AvatarStickers>();
    const std::filesystem::path store = std::filesystem::path(e.Paths().PersistentDataPath()) / "ProfileImage.png";
    size_t written = 0;
    for (auto _ : state) {
        // Copying gives each iteration a fresh pack and is not part of a save, so the clock is
        // stopped for it.
        state.PauseTiming();
        auto pack = Copies(shots);
        state.ResumeTiming();
        std::string zip;
        // The callback stores the archive's path in zip, which is read right after the call; this
        // relies on the callback having run by then.
        stickers->ZipTextures(pack, avatar::AvatarStickers::ZipComplete(
                                        [&zip](const std::string& path, const std::vector<std::string>&) { zip = path; }));
        const std::vector<uint8_t> png = engine::EncodePng(*profile);
        // The profile image goes into the folder that holds the staged archive, before the commit,
        // so that it is swapped in with the rest of the set.
        engine::File::WriteAllBytes(std::filesystem::path(zip).parent_path() / "ProfileImage.png", png);
        stickers->CommitStagedFiles();
        // The same picture is encoded a second time on purpose, because the measured save encodes
        // it once for each destination.
        const std::vector<uint8_t> kept = engine::EncodePng(*profile);
        engine::File::WriteAtomically(store, std::span<const uint8_t>(kept));
        written += png.size();
    }
    // An average over the iterations; the profile never changes, so it equals the size of one
    // encoded file.
    state.counters["profile_png_bytes"] = static_cast<double>(written) / static_cast<double>(state.iterations());
}
// Wall time is reported because CPU time of the main thread would leave out work done on other
// threads.
BENCHMARK(BM_SaveFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// libpng's simplified writer as a save used it: the size of the file found by a full encoding,
// then a second encoding into a buffer of that size.
std::vector<uint8_t> SizedTwice(const engine::Texture2D& texture) {
    png_image image;
    // libpng expects the structure zeroed and its version set before any other call uses it.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.Width());
    image.height = static_cast<png_uint_32>(texture.Height());
    image.format = PNG_FORMAT_RGBA;
    // A negative stride tells libpng that the rows lie bottom-up in memory, so the last row in the
    // buffer becomes the top of the picture. At a width of 512 with four bytes a pixel it is
    // -2048.
    const png_int_32 stride = -static_cast<png_int_32>(texture.Width() * 4);
    png_alloc_size_t size = 0;
    // A macro, which is why image and size are passed without an address. It runs a whole encoding
    // with no output buffer just to learn the length.
    png_image_write_get_memory_size(image, size, 0, texture.Data().data(), stride, nullptr);
    std::vector<uint8_t> out(size);
    // On entry size tells libpng the buffer's capacity, and the first pass has set it to exactly
    // what this second pass needs.
    png_image_write_to_memory(&image, out.data(), &size, 0, texture.Data().data(), stride, nullptr);
    png_image_free(&image);
    return out;
}

// Each iteration encodes the tray icon, eight shots and the profile twice, 11 files in all; with
// SizedTwice that makes 22 encodings on one thread.
void BM_SaveFrame_SequentialBaseline(benchmark::State& state) {
    engine::Engine e(Quiet());
    const auto shots = Shots(kShots, kShotSize, engine::TextureFormat::ARGB4444);
    const auto profile = Shots(1, kShotSize, engine::TextureFormat::RGBA32).front();
    const std::filesystem::path folder = std::filesystem::path(e.Paths().PersistentDataPath()) / "Baseline";
    std::filesystem::create_directories(folder / "AvatarStickers");
    // Resized once before the loop, so the baseline's time holds the tray icon's encoding but not
    // its scaling.
    auto tray = avatar::AvatarStickers::Resize(shots[3].get(), 96, 96);
    for (auto _ : state) {
        engine::File::WriteAllBytes(folder / "AvatarStickers" / "TrayIcon.png", SizedTwice(*tray));
        for (int i = 0; i < kShots; ++i)
            engine::File::WriteAllBytes(folder / "AvatarStickers" / ("shot_" + std::to_string(i) + ".png"),
                                        SizedTwice(*shots[static_cast<size_t>(i)]));
        // Clears the archive of the previous iteration so each one builds it anew; on the first
        // pass there is no file, and remove simply returns false.
        std::filesystem::remove(folder / "AvatarStickers.zip");
        engine::ZipFolder(folder / "AvatarStickers", folder / "AvatarStickers.zip");
        engine::File::WriteAllBytes(folder / "ProfileImage.png", SizedTwice(*profile));
        // Encoded again rather than copied, to match the two profile encodings in BM_SaveFrame.
        engine::File::WriteAllBytes(folder / "ProfileImage.kept.png", SizedTwice(*profile));
    }
}
BENCHMARK(BM_SaveFrame_SequentialBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
