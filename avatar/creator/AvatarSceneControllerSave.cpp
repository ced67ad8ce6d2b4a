// The avatar scene's save chain: profile image, sticker shots, the sticker pack and the avatar
// files for the host, then the save message.
#include <algorithm>
#include <filesystem>

#include "avatar/creator/AvatarCreatorUI.h"
#include "avatar/creator/AvatarSceneController.h"
#include "avatar/creator/AvatarStickers.h"
#include "avatar/model/AvatarDataManager.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "avatar/parts/CategoryCollection.h"
#include "avatar/parts/FullAvatarPreset.h"
#include "backend/payloads/PayloadAvatar.h"
#include "backend/payloads/PayloadAvatarStickersData.h"
#include "core/ui/loading/ILoadingUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/crypto/Guid.h"
#include "engine/image/ImageCodec.h"
#include "engine/json/JsonText.h"
#include "engine/render/Texture2D.h"
#include "engine/services/FileUtil.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/SelectedAvatarButtonPayload.h"
#include "host/localization/LocTranslations.h"
#include "host/messages/PayloadSaveAvatarMessage.h"
#include "host/platform/IPlatformService.h"

namespace avatar {

namespace {

using Button = host::SelectedAvatarButtonPayload::Values::Button;

// Destroys the textures themselves and then empties the list, so that no destroyed texture can be
// reached through it. Null entries are skipped.
void DestroyAll(std::vector<std::shared_ptr<engine::Texture2D>>& textures) {
    for (auto& t : textures)
        if (t) engine::Destroy(t.get());
    textures.clear();
}

}  // namespace

void AvatarSceneController::DoClickAvatarPreviewShare() { LeavePreview(true); }

void AvatarSceneController::DoClickAvatarPreviewSkipShare() { LeavePreview(false); }

// Leaves the preview, with a save first if one is needed. A new user's avatar is saved even when
// unchanged; a returning user's only when the outfit is valid and differs from the last saved one.
// If nothing needs saving, the host is told so and the next screen opens at once.
void AvatarSceneController::LeavePreview(bool toRecord) {
    // One chain at a time: a second Share or skip while one runs is dropped.
    if (_isSaving) return;
    // Kept in a member because the saving route reaches its end several callbacks later, in
    // DoZipTexturesDone, which then picks the next screen.
    _isTransitionToRecordShareScreen = toRecord;
    if (core::ILoadingUI* loading = _loadingUI.Get()) loading->StartAnimation("");
    AvatarCreatorUI* creator = _avatarCreatorUI.Get();
    AvatarWardrobe* wardrobe = creator ? creator->Wardrobe() : nullptr;
    std::shared_ptr<FullAvatarPreset> copy = wardrobe ? FullAvatarPreset::CopyCurrentWardrobe(*wardrobe) : nullptr;
    const bool changed = copy && _avatarCollection && copy->GetIsValid(*_avatarCollection) &&
                         (!_savedAvatarParts || !copy->WearsSameAs(*_savedAvatarParts, *_avatarCollection));
    if (creator && copy && (IsNewAvatarUser || changed)) {
        _isSaving = true;
        // Held apart from _savedAvatarParts until the files are in place, so that a failed save
        // leaves the old comparison base intact.
        _pendingSaveParts = copy;
        creator->CaptureProfileImage(engine::Bind(this, &AvatarSceneController::DoProfileImageCaptured));
    } else {
        SendSaveAvatarMessage(false);
        if (core::ILoadingUI* loading = _loadingUI.Get()) loading->StopAnimation();
        if (toRecord)
            ShowRecordUI();
        else
            DoGoToGameSelector();
    }
    SendAvatarButtonSelectedAnalytics(toRecord ? Button::PreviewShare : Button::PreviewSkip);
    SendAvatarSpentTimeAnalytics(_startTime);
    _startTime = host::AnalyticsContext::UtcNow();
}

// The first step of the chain. The previous photo is destroyed before the new one takes its place,
// and the photo is kept until DoZipTexturesDone encodes it as PNG.
void AvatarSceneController::DoProfileImageCaptured(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture) {
        FailSave("no profile image could be captured");
        return;
    }
    if (ProfilePhoto) engine::Destroy(ProfilePhoto.get());
    ProfilePhoto = texture;
    CaptureAvatarStickerFullShotSnapShots();
}

// Collects the parts of one sticker slot in display order. The sort is stable, so parts with equal
// SortOrder stay in catalogue order: a(2), b(1), c(1) becomes b, c, a. Without a collection the
// list is empty, which the callers treat as a failed save.
std::vector<IAvatarPart*> AvatarSceneController::StickerPresets(int categorySlot) const {
    std::vector<IAvatarPart*> out;
    if (!_avatarCollection) return out;
    for (IAvatarPart* part : _avatarCollection->AllParts())
        if (part && static_cast<int>(part->CategorySlot()) == categorySlot) out.push_back(part);
    std::stable_sort(out.begin(), out.end(),
                     [](IAvatarPart* a, IAvatarPart* b) { return a->SortOrder() < b->SortOrder(); });
    return out;
}

void AvatarSceneController::CaptureAvatarStickerFullShotSnapShots() {
    std::vector<IAvatarPart*> presets = StickerPresets(AvatarPartSlot::StickerFullShot);
    if (presets.empty()) {
        engine::Debug::LogError("[ERROR] Full Shot Stickers category came up empty");
        FailSave("no full-length sticker poses");
        return;
    }
    AvatarCreatorUI* creator = _avatarCreatorUI.Get();
    // The collection needs no check here: without one the preset list would have been empty and
    // the method already left.
    ICategoryCollection* category = _avatarCollection->GetStickersFullShotCategory();
    if (!_avatarStickers || !creator || !creator->Wardrobe()) {
        FailSave("the scene has no sticker maker or wardrobe");
        return;
    }
    _avatarStickers->CaptureSnapShots(presets, category ? category->WardrobeCameraId() : std::string(),
                                      creator->Wardrobe(),
                                      engine::Bind(this, &AvatarSceneController::DoCaptureAvatarStickerFullShotSnapShotsDone));
}

void AvatarSceneController::DoCaptureAvatarStickerFullShotSnapShotsDone(
    const std::vector<std::shared_ptr<engine::Texture2D>>& shots) {
    // Replaces what the list held, so the full-length shots come first and the half-length ones
    // are appended behind them in the last capture step.
    _avatarStickerTextures = shots;
    CaptureAvatarStickerHalfShotSnapShots();
}

void AvatarSceneController::CaptureAvatarStickerHalfShotSnapShots() {
    std::vector<IAvatarPart*> presets = StickerPresets(AvatarPartSlot::StickerHalfShot);
    if (presets.empty()) {
        engine::Debug::LogError("[ERROR] Half Shot Stickers category came up empty.");
        FailSave("no half-length sticker poses");
        return;
    }
    AvatarCreatorUI* creator = _avatarCreatorUI.Get();
    ICategoryCollection* category = _avatarCollection->GetStickersHalfShotCategory();
    if (!_avatarStickers || !creator || !creator->Wardrobe()) {
        FailSave("the scene has no sticker maker or wardrobe");
        return;
    }
    _avatarStickers->CaptureSnapShots(presets, category ? category->WardrobeCameraId() : std::string(),
                                      creator->Wardrobe(),
                                      engine::Bind(this, &AvatarSceneController::DoCaptureAvatarStickerSnapShotsDone));
}

void AvatarSceneController::DoCaptureAvatarStickerSnapShotsDone(
    const std::vector<std::shared_ptr<engine::Texture2D>>& shots) {
    _avatarStickerTextures.insert(_avatarStickerTextures.end(), shots.begin(), shots.end());
    // The archive step destroys the shots, whatever its outcome.
    std::vector<std::shared_ptr<engine::Texture2D>> all;
    // The shots move into a local list, leaving the member empty. FailSave destroys whatever the
    // member still holds, so without the swap it would destroy textures the archive step has
    // already dealt with.
    all.swap(_avatarStickerTextures);
    bool packed = false;
    // The callback writes to a local flag, so it has to run before ZipTextures returns. The flag
    // is set before DoZipTexturesDone is called: if that step fails it reports the failure itself,
    // and the check below does not report a second one.
    _avatarStickers->ZipTextures(all, engine::Bind(this, [this, &packed](const std::string& zip,
                                                                         const std::vector<std::string>& names) {
                                     packed = true;
                                     DoZipTexturesDone(zip, names);
                                 }));
    if (!packed) FailSave("the sticker pack could not be written");
}

// The first name becomes the tray image and the others become stickers: [t, a, b] gives tray t
// with stickers a and b. An empty list gives an empty tray name, and both inner lists are created
// even when nothing goes into them.
backend::PayloadAvatarStickersData AvatarSceneController::CreateAvatarStickerDataPayload(
    const std::string& id, const std::vector<std::string>& fileNames) {
    backend::StickerPack pack;
    pack.Id = id;
    pack.TrayImageFileName = fileNames.empty() ? std::string() : fileNames.front();
    pack.Stickers.emplace();
    for (size_t i = 1; i < fileNames.size(); ++i) pack.Stickers->push_back(backend::Sticker{fileNames[i]});
    backend::PayloadAvatarStickersData data;
    data.StickerPacks.emplace();
    data.StickerPacks->push_back(std::move(pack));
    return data;
}

bool AvatarSceneController::SaveJsonFile(const std::string& json, const std::string& path) {
    return engine::File::WriteAllText(path, json);
}

// The last step of the chain: writes the avatar files beside the archive, commits the set, and
// only then updates the saved state, tells the host and moves on. Each failure before the commit
// ends in FailSave.
void AvatarSceneController::DoZipTexturesDone(const std::string& zipPath, const std::vector<std::string>& fileNames) {
    // The archive lies in the staging folder; the avatar files join it there and the whole set is
    // swapped in at the end.
    const std::string folder = std::filesystem::path(zipPath).parent_path().generic_string();
    AvatarCreatorUI* creator = _avatarCreatorUI.Get();
    std::shared_ptr<backend::PayloadAvatar> record = creator ? creator->CreatePayload() : nullptr;
    if (!record) {
        FailSave("the outfit could not be written as a record");
        return;
    }
    const std::string packId = engine::crypto::Guid::NewGuid().ToString();
    const std::vector<uint8_t> png = ProfilePhoto ? engine::EncodePng(*ProfilePhoto) : std::vector<uint8_t>();
    // The writes stop at the first failure, and a missing or unencodable photo counts as one. The
    // commit is tried only when all three files are written, so an incomplete set is never swapped
    // in.
    const bool written =
        SaveJsonFile(engine::json::Write(*record), engine::File::Combine(folder, AvatarDataFileName)) &&
        SaveJsonFile(engine::json::Write(CreateAvatarStickerDataPayload(packId, fileNames)),
                     engine::File::Combine(folder, AvatarStickersDataFileName)) &&
        !png.empty() && engine::File::WriteAllBytes(engine::File::Combine(folder, ProfileImageFileName), png);
    if (!written || !_avatarStickers->CommitStagedFiles()) {
        FailSave("the avatar files could not be written");
        return;
    }
    // From now on this outfit is the one LeavePreview compares with, so leaving again without a
    // change takes the short route without a save.
    _savedAvatarParts = _pendingSaveParts;
    _pendingSaveParts.reset();
    _savedThisScene = true;
    if (AvatarDataManager* data = _avatarDataManager.Get()) {
        data->SaveUserAvatar(*record, true);
        data->SaveUserAvatarProfileImage(ProfilePhoto, true);
    }
    _isSaving = false;
    SendSaveAvatarMessage(true);
    if (core::ILoadingUI* loading = _loadingUI.Get()) loading->StopAnimation();
    if (_isTransitionToRecordShareScreen)
        ShowRecordUI();
    else
        DoGoToGameSelector();
}

// The common end for failures along the chain. It drops shots, staged files and the pending
// outfit, and frees _isSaving so that the player can try again. The player stays on the preview,
// and IsNewAvatarUser is left alone, so a new user's next attempt still saves.
void AvatarSceneController::FailSave(const std::string& reason) {
    engine::Debug::LogError("AvatarSceneController: the avatar was not saved: " + reason);
    DestroyAll(_avatarStickerTextures);
    // The sticker maker is checked because its absence is itself one of the reasons for coming
    // here.
    if (_avatarStickers) _avatarStickers->DiscardStagedFiles();
    _pendingSaveParts.reset();
    _isSaving = false;
    if (core::ILoadingUI* loading = _loadingUI.Get()) loading->StopAnimation();
    ShowMessageBox(host::LocTranslations::GetTranslation("CORE_AVATAR_SAVE_ERROR",
                                                         "oops! error saving user avatar. please check your connection and try again!"));
}

// The flags travel as the words "True" and "False". A new user's first save sends "True" for both;
// leaving later without a change sends "False" for both.
void AvatarSceneController::SendSaveAvatarMessage(bool hasAvatarChanged) {
    if (host::IPlatformService* platform = _platformService.Get()) {
        host::PayloadSaveAvatarMessage message;
        message.isAvatarNew = IsNewAvatarUser ? "True" : "False";
        message.hasAvatarChanged = hasAvatarChanged ? "True" : "False";
        platform->SendPayloadMessage(message);
    }
    // Cleared after the message has been filled in, which still needs the old value, and also when
    // there is no platform service to send it.
    IsNewAvatarUser = false;
}

}  // namespace avatar
