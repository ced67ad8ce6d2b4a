#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSetup.h"
#include "engine/core/Delegate.h"
#include "engine/render/TextureFormat.h"

namespace engine {
class Texture2D;
}

namespace avatar {

class AvatarWardrobe;
class IAvatarPart;

// Turns the avatar into a sticker pack for the host app: one shot per sticker pose, a tray icon,
// one PNG per shot and a ZIP archive of the sticker folder.
//
// A save never damages the previous set: `ZipTextures` builds the new sticker folder and archive
// in a staging folder inside the avatar folder, the save chain writes its own files beside them,
// and `CommitStagedFiles` then swaps the staged set in. Any failure on the way leaves the files of
// the previous save as they were and removes the staging folder.
class AvatarStickers : public core::ComponentSetup {
public:
    using ShotsComplete = engine::Delegate<void(const std::vector<std::shared_ptr<engine::Texture2D>>&)>;
    using ZipComplete = engine::Delegate<void(const std::string& zipPath, const std::vector<std::string>& fileNames)>;

    static constexpr const char* _basePathName = "Avatar";
    static constexpr const char* _snapShotPathName = "AvatarStickers";
    static constexpr const char* _zipFileName = "AvatarStickers.zip";
    static constexpr const char* _trayIconFileName = "TrayIcon.png";
    static constexpr const char* _snapShotFileNameFormat = "{0}.png";
    static constexpr int _trayIconSize = 96;
    static constexpr engine::TextureFormat _textureFormat = engine::TextureFormat::ARGB4444;
    // Where a save's new files wait until all of them are written.
    static constexpr const char* _stagingPathName = ".AvatarSave";

    // Removes the old sticker folder directly under the persistent-data folder.
    void WhenCreated() override;

    void CaptureSnapShots(const std::vector<IAvatarPart*>& presets, const std::string& cameraId,
                          AvatarWardrobe* wardrobe, ShotsComplete onComplete);
    // Writes the tray icon, the shots and the archive into the staging folder, destroys the shots
    // and calls back (before returning) with the staged archive's path and the file names, the
    // tray icon first. On any failure it logs, destroys the shots, removes the staging folder and
    // calls nothing.
    void ZipTextures(const std::vector<std::shared_ptr<engine::Texture2D>>& shots, ZipComplete onComplete);
    // Packs a folder into an archive; a missing folder is logged and completes nothing.
    bool ZipFiles(const std::filesystem::path& folder, const std::filesystem::path& zipPath,
                  const std::function<void()>& onComplete = {});

    // Replaces the avatar folder's files and sticker folder with the staged ones. False (logged)
    // when anything fails; the staging folder is gone either way.
    bool CommitStagedFiles();
    // Drops a staged set that will not be committed.
    void DiscardStagedFiles();

    std::filesystem::path AvatarFolder() const;
    std::filesystem::path StagingFolder() const;
    const std::vector<IAvatarPart*>& PendingParts() const { return _avatarParts; }

    // A file name from a sticker name: characters unsafe in a file name become "_", and an empty
    // (or dots-only) name uses the fallback.
    static std::string SafeFileName(const std::string& name, const std::string& fallback);
    // A 96 x 96 (or any size) RGBA32 copy of the texture, drawn to fill it.
    static std::shared_ptr<engine::Texture2D> Resize(engine::Texture2D* texture, int width, int height);
    // Removes a folder and what is inside; links are removed, never followed.
    static bool RemoveFolderNoFollow(const std::filesystem::path& folder);

private:
    bool WriteStaged(const std::vector<std::shared_ptr<engine::Texture2D>>& shots,
                     std::vector<std::string>& fileNames);

    std::vector<IAvatarPart*> _avatarParts;
};

}  // namespace avatar
