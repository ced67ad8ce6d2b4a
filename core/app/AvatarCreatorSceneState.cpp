/*
 * Puts the avatar download's wording into the loading game. Each text is looked up by its
 * translation key, with an English text passed along beside it, and written straight into the
 * loading game's message fields.
 */
#include "core/app/AvatarCreatorSceneState.h"

#include "core/ui/scenes/LoadingSceneGame.h"
#include "host/localization/LocTranslations.h"

namespace core {

void AvatarCreatorSceneState::UpdateLoadingGameText() {
    selector::LoadingSceneGame* game = _loadingGame.Get();
    if (!game) return;
    using host::LocTranslations;
    game->messageDownloading = LocTranslations::GetTranslation("LOADINGGAME_DOWNLOADING_AVATAR", "loading zarvees");
    game->messageDownloadComplete =
        LocTranslations::GetTranslation("LOADINGGAME_DOWNLOADCOMPLETE_AVATAR", "zarvees is ready!");
    game->messageDownloadError =
        LocTranslations::GetTranslation("LOADINGGAME_DOWNLOADERROR_AVATAR", "zarvees download failed...");
    // The dialog texts have fields of their own, so the error can say more there: it adds the
    // advice to check the connection.
    game->dialogMessageDownloadComplete =
        LocTranslations::GetTranslation("LOADINGGAME_MESSAGE_DOWNLOADCOMPLETE_AVATAR", "zarvees is ready!");
    game->dialogMessageDownloadError = LocTranslations::GetTranslation(
        "LOADINGGAME_MESSAGE_DOWNLOADERROR_AVATAR",
        "oops! error downloading zarvees. please check your connection and try again!");
}

}  // namespace core
