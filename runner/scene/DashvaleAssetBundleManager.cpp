/*
 * Puts the runner's own loading in front of the base class's LoadDone, which is called only once
 * that loading is over, so code that waits for it finds the runner's data in place. The first
 * stage copies the loaded records into the data manager; the second hands the avatar catalogue to
 * the in-game avatar manager. A missing data manager or catalogue is logged and does not stop the
 * sequence.
 */
#include "runner/scene/DashvaleAssetBundleManager.h"

#include <string>

#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarInGameManager.h"
#include "core/IAppDataManager.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "runner/content/DashvaleContent.h"
#include "runner/data/DashvaleDataManager.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/data/DashvaleGameplayData.h"
#include "runner/powerups/DashvaleDataSpendable.h"
#include "session/data/DataCollectible.h"
#include "session/data/ListDataEnvironment.h"

namespace runner {

namespace {
constexpr const char* kAvatarCatalogueKey = "Avatar/AvatarCollection";
}  // namespace

void DashvaleAssetBundleManager::LoadDone() { StartRoutine(LoadRunnerContent()); }

engine::Routine DashvaleAssetBundleManager::LoadRunnerContent() {
    auto content = std::make_shared<DashvaleContent>();
    co_await DashvaleContent::Load(content);
    LoadRunnerContentDone(*content);
    // The avatar's catalogue, which the in-game avatar dresses from.
    auto catalogue = engine::content::Content().LoadAsset<avatar::AvatarCollection>(kAvatarCatalogueKey);
    while (!catalogue.IsDone()) co_await engine::NextFrame{};
    core::IAppDataManager* app = appDataManager.Get();
    auto* data = dynamic_cast<DashvaleDataManager*>(app ? app->GetGameDataManager() : nullptr);
    if (catalogue.Status() == engine::content::AsyncOperationStatus::Succeeded && catalogue.Result()) {
        if (data && data->avatarInGameManager) data->avatarInGameManager->SetAvatarCollection(catalogue.Result());
    } else {
        engine::Debug::LogError("DashvaleAssetBundleManager: no avatar catalogue: " + catalogue.ErrorText());
    }
    // Reached with or without a catalogue; returning on the error above would leave the base
    // class's completion uncalled.
    selector::GameAssetBundleManager::LoadDone();
}

void DashvaleAssetBundleManager::LoadRunnerContentDone(const DashvaleContent& content) {
    core::IAppDataManager* app = appDataManager.Get();
    // A dynamic_cast of null gives null, so a missing app, a missing manager and a manager of
    // another type all end in the one check below.
    auto* data = dynamic_cast<DashvaleDataManager*>(app ? app->GetGameDataManager() : nullptr);
    if (!data) {
        engine::Debug::LogError("DashvaleAssetBundleManager: the game's data manager is not the runner's");
        return;
    }
    data->GameplayData = content.gameplay;
    // The power-ups are the game's spendables.
    if (content.gameplay)
        for (const auto& powerup : content.gameplay->PowerupsData)
            if (powerup) data->AddDataSpendable(powerup);
    // Created only when absent, so lists the scene has already set, and their entries, are kept
    // and added to.
    if (!data->localEnvironments) data->localEnvironments = std::make_shared<session::ListDataEnvironment>();
    if (!data->_localEnvironmentsNonAR) data->_localEnvironmentsNonAR = std::make_shared<session::ListDataEnvironment>();
    // The themes' pictures, named by key in their records.
    auto texture = [&](const std::string& key) -> std::shared_ptr<engine::Texture2D> {
        auto it = content.textures.find(key);
        return it == content.textures.end() ? nullptr : it->second;
    };
    for (const auto& theme : data->Collectibles()) {
        if (!theme) continue;
        // A picture that is already set wins over the loaded one, and a key with no loaded picture
        // leaves the field null.
        if (!theme->Texture) theme->Texture = texture(theme->TextureKey);
        if (!theme->TextureUncollected) theme->TextureUncollected = texture(theme->TextureUncollectedKey);
    }
    const std::string ar = DashvaleContent::EnvironmentsPrefix;
    const std::string nonAR = DashvaleContent::EnvironmentsNonARPrefix;
    auto addOnce = [](session::ListDataEnvironment& list, const std::shared_ptr<DashvaleEnvironmentData>& environment) {
        // A negative index means the list does not hold the environment yet, so one it already
        // holds is not added twice.
        if (list.IndexOf(environment) < 0) list.List->push_back(environment);
    };
    for (const auto& [key, environment] : content.environments) {
        // A search that may only match at position 0 is a prefix test. A key that fits the first
        // prefix goes to localEnvironments alone, and a key that fits neither is passed over.
        if (key.rfind(ar, 0) == 0) addOnce(*data->localEnvironments, environment);
        else if (key.rfind(nonAR, 0) == 0) addOnce(*data->_localEnvironmentsNonAR, environment);
    }
}

}  // namespace runner
