#include "avatar/creator/AvatarStickers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "engine/archive/ZipFolder.h"
#include "engine/compat/Format.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/ImageCodec.h"
#include "engine/math/Rect.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

namespace avatar {

namespace fs = std::filesystem;

namespace {

fs::path PersistentFolder() { return fs::path(engine::Engine::Current().Paths().PersistentDataPath()); }

// Writes an image encoded by `EncodePngs`, or logs that it could not be encoded.
bool WritePng(const fs::path& path, engine::PngEncoding& encoding) {
    const std::vector<uint8_t> png = engine::TakeEncodedPng(encoding);
    if (png.empty()) {
        engine::Debug::LogError("AvatarStickers: could not encode " + path.filename().string());
        return false;
    }
    return engine::File::WriteAllBytes(path, png);
}

// The avatar folder must be a real folder (or not yet there): a link in its place would take the
// save outside the persistent-data folder.
bool AvatarFolderIsReal(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(folder, ec))) return true;
    engine::Debug::LogError("AvatarStickers: " + folder.string() + " is a link; not saving through it");
    return false;
}

void DestroyAll(const std::vector<std::shared_ptr<engine::Texture2D>>& shots) {
    for (const auto& shot : shots)
        if (shot) engine::Destroy(shot.get());
}

}  // namespace

void AvatarStickers::WhenCreated() {
    _avatarParts.clear();
    const fs::path old = PersistentFolder() / _snapShotPathName;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(old, ec))) RemoveFolderNoFollow(old);
}

fs::path AvatarStickers::AvatarFolder() const { return PersistentFolder() / _basePathName; }

fs::path AvatarStickers::StagingFolder() const { return AvatarFolder() / _stagingPathName; }

void AvatarStickers::CaptureSnapShots(const std::vector<IAvatarPart*>& presets, const std::string& cameraId,
                                      AvatarWardrobe* wardrobe, ShotsComplete onComplete) {
    _avatarParts.insert(_avatarParts.end(), presets.begin(), presets.end());
    if (!wardrobe) {
        engine::Debug::LogError("AvatarStickers: no wardrobe to render the sticker shots");
        return;
    }
    AvatarWardrobe::SnapshotsComplete done;
    done += engine::Bind(this, [onComplete](const std::vector<std::shared_ptr<engine::Texture2D>>& shots, bool) {
        if (onComplete) onComplete(shots);
    });
    wardrobe->TakeSnapshots(cameraId, presets, -1, done, _textureFormat);
}

std::string AvatarStickers::SafeFileName(const std::string& name, const std::string& fallback) {
    std::string out;
    out.reserve(name.size());
    for (unsigned char c : name) {
        // Bytes of multi-byte UTF-8 characters stay: the archive names its entries in UTF-8.
        const bool unsafe = c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                            c == '"' || c == '<' || c == '>' || c == '|';
        out.push_back(unsafe ? '_' : static_cast<char>(c));
    }
    if (out.find_first_not_of(". ") == std::string::npos) return fallback.empty() ? std::string("_") : SafeFileName(fallback, "_");
    return out;
}

std::shared_ptr<engine::Texture2D> AvatarStickers::Resize(engine::Texture2D* texture, int width, int height) {
    engine::RenderTexture target(width, height, 24);
    target.Create();
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    engine::RenderTexture::SetActive(&target);
    engine::Graphics::Blit(texture, &target);
    auto result = engine::Texture2D::Create(width, height, engine::TextureFormat::RGBA32);
    result->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    result->Apply();
    engine::RenderTexture::SetActive(previous);
    target.Release();
    return result;
}

bool AvatarStickers::RemoveFolderNoFollow(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (ec || !fs::exists(status)) return true;
    if (!fs::is_directory(status)) {
        // A link (or a file) in the folder's place goes, and what it points at stays.
        fs::remove(folder, ec);
    } else {
        // remove_all never descends into a linked folder: it removes the link itself.
        fs::remove_all(folder, ec);
    }
    if (ec) {
        engine::Debug::LogError("AvatarStickers: could not remove " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool AvatarStickers::ZipFiles(const fs::path& folder, const fs::path& zipPath, const std::function<void()>& onComplete) {
    if (!engine::File::DirectoryExists(folder)) {
        engine::Debug::LogError("Failed to zip file, directory does not exist: " + folder.string());
        return false;
    }
    if (!engine::File::Delete(zipPath)) return false;
    if (!engine::ZipFolder(folder, zipPath)) return false;
    if (onComplete) onComplete();
    return true;
}

bool AvatarStickers::WriteStaged(const std::vector<std::shared_ptr<engine::Texture2D>>& shots,
                                 std::vector<std::string>& fileNames) {
    const fs::path staging = StagingFolder();
    const fs::path stickers = staging / _snapShotPathName;
    if (!AvatarFolderIsReal(AvatarFolder())) return false;
    if (!RemoveFolderNoFollow(staging) || !engine::File::CreateDirectory(stickers)) return false;

    std::vector<std::pair<engine::Texture2D*, IAvatarPart*>> present;
    for (size_t i = 0; i < shots.size(); ++i) {
        IAvatarPart* part = i < _avatarParts.size() ? _avatarParts[i] : nullptr;
        if (!shots[i]) {
            engine::Debug::LogWarning("AvatarStickers: no shot for sticker " +
                                      (part ? part->Id() : std::to_string(i)) + ", left out of the pack");
            continue;
        }
        present.emplace_back(shots[i].get(), part);
    }
    if (present.empty()) {
        engine::Debug::LogError("AvatarStickers: no sticker shot to pack");
        return false;
    }

    // The tray icon shows the fourth shot; a smaller pack uses its last one.
    engine::Texture2D* trayShot = present[std::min<size_t>(3, present.size() - 1)].first;
    auto tray = Resize(trayShot, _trayIconSize, _trayIconSize);
    // The images are encoded side by side, then written in order: what is written, logged and
    // given up on is as if each were encoded just before its file is written.
    std::vector<const engine::Texture2D*> images{tray.get()};
    for (const auto& [shot, part] : present) images.push_back(shot);
    std::vector<engine::PngEncoding> encoded = engine::EncodePngs(images);
    engine::Destroy(tray.get());
    fileNames.assign(1, _trayIconFileName);
    if (!WritePng(stickers / _trayIconFileName, encoded[0])) return false;
    for (size_t i = 0; i < present.size(); ++i) {
        IAvatarPart* part = present[i].second;
        const std::string name =
            SafeFileName(part ? part->Name() : std::string(), part ? part->Id() : std::string());
        const std::string fileName = engine::compat::Format(_snapShotFileNameFormat, name);
        fileNames.push_back(fileName);
        if (!WritePng(stickers / fileName, encoded[i + 1])) return false;
    }
    const fs::path zip = staging / _zipFileName;
    return ZipFiles(stickers, zip);
}

void AvatarStickers::ZipTextures(const std::vector<std::shared_ptr<engine::Texture2D>>& shots, ZipComplete onComplete) {
    std::vector<std::string> fileNames;
    const bool ok = WriteStaged(shots, fileNames);
    DestroyAll(shots);
    _avatarParts.clear();
    if (!ok) {
        DiscardStagedFiles();
        return;
    }
    if (onComplete) onComplete((StagingFolder() / _zipFileName).generic_string(), fileNames);
}

void AvatarStickers::DiscardStagedFiles() {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(StagingFolder(), ec))) RemoveFolderNoFollow(StagingFolder());
}

bool AvatarStickers::CommitStagedFiles() {
    const fs::path folder = AvatarFolder();
    const fs::path staging = StagingFolder();
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(staging, ec))) {
        engine::Debug::LogError("AvatarStickers: nothing staged to save");
        return false;
    }
    if (!AvatarFolderIsReal(folder)) {
        DiscardStagedFiles();
        return false;
    }
    // Staged files replace the old ones by rename (each replacement is whole), the old sticker
    // folder is moved aside before the new one takes its name, and only then do files the new set
    // lacks go. A failure before the first rename leaves the previous set untouched.
    std::vector<fs::path> staged;
    for (const auto& entry : fs::directory_iterator(staging, ec)) staged.push_back(entry.path().filename());
    if (ec) {
        engine::Debug::LogError("AvatarStickers: could not list " + staging.string() + ": " + ec.message());
        DiscardStagedFiles();
        return false;
    }
    const fs::path aside = staging.parent_path() / (std::string(_stagingPathName) + ".old");
    if (!RemoveFolderNoFollow(aside)) {
        DiscardStagedFiles();
        return false;
    }
    bool ok = true;
    const fs::path oldStickers = folder / _snapShotPathName;
    if (fs::exists(fs::symlink_status(oldStickers, ec))) {
        fs::rename(oldStickers, aside, ec);
        if (ec) {
            engine::Debug::LogError("AvatarStickers: could not move the old sticker folder aside: " + ec.message());
            DiscardStagedFiles();
            return false;
        }
    }
    for (const fs::path& name : staged) {
        fs::rename(staging / name, folder / name, ec);
        if (ec) {
            engine::Debug::LogError("AvatarStickers: could not move " + name.string() + " into place: " + ec.message());
            ok = false;
            break;
        }
    }
    if (!ok) {
        // Put the old sticker folder back so the previous pack stays whole.
        if (!fs::exists(fs::symlink_status(oldStickers, ec)) && fs::exists(fs::symlink_status(aside, ec)))
            fs::rename(aside, oldStickers, ec);
        DiscardStagedFiles();
        RemoveFolderNoFollow(aside);
        return false;
    }
    RemoveFolderNoFollow(aside);
    // Files of an earlier save that the new set does not have go; sub-folders stay.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (fs::is_directory(entry.symlink_status(ec))) continue;
        if (std::find(staged.begin(), staged.end(), entry.path().filename()) != staged.end()) continue;
        std::error_code removeError;
        fs::remove(entry.path(), removeError);
        if (removeError) {
            engine::Debug::LogError("AvatarStickers: could not delete " + entry.path().string() + ": " +
                                    removeError.message());
            ok = false;
        }
    }
    DiscardStagedFiles();
    return ok;
}

}  // namespace avatar
