#include "chapters/data/TumbraAssetBundleManager.h"

#include <memory>

#include "chapters/data/ListTumbraLevelUpTutorialDef.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/data/TumbraDataEnvironment.h"
#include "chapters/data/TumbraDataManager.h"
#include "chapters/data/TumbraDataSpendable.h"
#include "engine/content/ContentSystem.h"
#include "engine/render/Texture2D.h"
#include "host/log/DeveloperLog.h"

namespace chapters {

using Self = TumbraAssetBundleManager;

void TumbraAssetBundleManager::Cleanup() {
    GameAssetBundleManager::Cleanup();
    ++*_textureGeneration;
    _pendingTextures = 0;
}

void TumbraAssetBundleManager::LoadGameAssetBundles() {
    ++*_textureGeneration;
    _pendingTextures = 0;
    core::IAppDataManager* data = appDataManager.Get();
    gameId = data ? data->GetGameIdSelected() : std::string();
    GameAssetBundleManager::LoadGameAssetBundles();
}

void TumbraAssetBundleManager::LoadGameAssetBundlesDone() {
    if (OnLoaded) OnLoaded();
    GameAssetBundleManager::LoadGameAssetBundlesDone();
}

void TumbraAssetBundleManager::LoadDataCollectibles() {
    const LoaderCallback onLoaded = engine::Bind(this, &Self::DoDefinitionLoaded);
    const LoaderCallback onError = engine::Bind(this, &Self::DoDefinitionError);
    LoadFromCatalog<TumbraDataSpendable>(onLoaded, onError, {});
    LoadFromCatalog<TumbraDataEnvironment>(onLoaded, onError, {});
    LoadFromCatalog<ListTumbraLevelUpTutorialDef>(onLoaded, onError, {});
    GameAssetBundleManager::LoadDataCollectibles();
}

void TumbraAssetBundleManager::CheckDataCollectibles() {
    if (_pendingTextures == 0 && CheckLoad<TumbraDataSpendable>().empty() && CheckLoad<TumbraDataEnvironment>().empty() &&
        CheckLoad<ListTumbraLevelUpTutorialDef>().empty())
        GameAssetBundleManager::CheckDataCollectibles();
}

void TumbraAssetBundleManager::DoDefinitionLoaded(selector::AssetBundleLoader* loader) {
    ReleaseLoader(loader);
    auto* data = dynamic_cast<TumbraDataManager*>(gameDataManager.Get());
    if (loader && data) {
        if (auto spendable = loader->LoadedResourceAs<TumbraDataSpendable>()) {
            LoadTexture(spendable->TextureKey, [spendable](auto texture) { spendable->Texture = texture; });
            data->AddDataSpendable(spendable);
        } else if (auto environment = loader->LoadedResourceAs<TumbraDataEnvironment>()) {
            if (!data->localEnvironments) data->localEnvironments = std::make_shared<session::ListDataEnvironment>();
            data->localEnvironments->List->push_back(environment);
        } else if (auto tutorials = loader->LoadedResourceAs<ListTumbraLevelUpTutorialDef>()) {
            data->_localLevelUpTutorialDefs = tutorials;
        }
    }
    CheckDataCollectibles();
}

void TumbraAssetBundleManager::DoDataCollectibleAssetBundleLoaded(selector::AssetBundleLoader* loader) {
    if (auto chapter = loader ? loader->LoadedResourceAs<TumbraDataCollectible>() : nullptr) {
        LoadTexture(chapter->TextureKey, [chapter](auto texture) { chapter->Texture = texture; });
        LoadTexture(chapter->TextureUncollectedKey, [chapter](auto texture) { chapter->TextureUncollected = texture; });
        LoadTexture(chapter->IconObjectiveKey, [chapter](auto texture) { chapter->IconObjective = texture; });
    }
    GameAssetBundleManager::DoDataCollectibleAssetBundleLoaded(loader);
}

void TumbraAssetBundleManager::LoadTexture(const std::string& key,
                                           std::function<void(std::shared_ptr<engine::Texture2D>)> set) {
    if (key.empty()) return;
    using Handle = engine::content::AsyncOperationHandle<std::shared_ptr<engine::Texture2D>>;
    Handle handle = engine::content::Content().LoadAsset<engine::Texture2D>(key);
    ++_pendingTextures;
    std::weak_ptr<int> generation = _textureGeneration;
    const int current = *_textureGeneration;
    // The handler takes the handle it is handed: one captured would keep its own operation alive.
    handle.Completed() += engine::Bind(this, [this, key, set, generation, current](Handle done) {
        auto live = generation.lock();
        if (!live || *live != current) return;
        if (done.Status() == engine::content::AsyncOperationStatus::Succeeded)
            set(done.Result());
        else
            host::DeveloperLog::LogError("Tumbra picture " + key + " could not be loaded: " + done.ErrorText());
        --_pendingTextures;
        CheckDataCollectibles();
    });
}

void TumbraAssetBundleManager::DoDefinitionError(selector::AssetBundleLoader* loader) {
    ReleaseLoader(loader);
    host::DeveloperLog::LogError("Tumbra definition AssetBundle Error");
    CheckDataCollectibles();
}

void TumbraAssetBundleManager::DoGameAssetBundlesError(std::exception_ptr exception) {
    // The exception first, then each one it carries nested, innermost last. No stack trace is
    // kept with an exception here: its line stays empty.
    for (std::exception_ptr current = exception; current;) {
        std::exception_ptr inner;
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            host::DeveloperLog::LogError(std::string(e.what()) + "\n");
            try {
                std::rethrow_if_nested(e);
            } catch (...) {
                inner = std::current_exception();
            }
        } catch (...) {
            host::DeveloperLog::LogError("unknown exception\n");
        }
        current = inner;
    }
    GameAssetBundleManager::DoGameAssetBundlesError(exception);
}

}  // namespace chapters
