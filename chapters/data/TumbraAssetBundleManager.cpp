/*
 * Loads the chapter game's definitions and their pictures alongside the base manager's own, and
 * files them into the game data. The handlers for definitions and pictures end in
 * CheckDataCollectibles, which hands control on to the base only when nothing is outstanding.
 * Pictures are requested once per key, with the waiting setters kept in a map, and each request
 * remembers a generation number so that answers from an earlier run are ignored.
 */
#include "chapters/data/TumbraAssetBundleManager.h"

#include <memory>

#include "chapters/data/ListTumbraLevelUpTutorialDef.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/data/TumbraDataEnvironment.h"
#include "chapters/data/TumbraDataManager.h"
#include "chapters/data/TumbraDataSpendable.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "host/log/DeveloperLog.h"
#include "session/data/ListDataMarketplaceItem.h"

namespace chapters {

using Self = TumbraAssetBundleManager;

// Lives in the current engine's registry instead of a static, so each engine has its own set of
// extra kinds.
struct TumbraAssetBundleManager::OtherKindsSlot {
    std::map<std::type_index, OtherKind> kinds;
};

std::map<std::type_index, Self::OtherKind>& TumbraAssetBundleManager::OtherKinds() {
    return engine::Engine::Current().GetRegistry().Get<OtherKindsSlot>().kinds;
}

void TumbraAssetBundleManager::Cleanup() {
    GameAssetBundleManager::Cleanup();
    // Makes picture answers still under way stale: their handlers compare this number and return
    // before touching the counter or the setters reset below.
    ++*_textureGeneration;
    _pendingTextures = 0;
    _textureSetters.clear();
}

void TumbraAssetBundleManager::LoadGameAssetBundles() {
    ++*_textureGeneration;
    _pendingTextures = 0;
    _textureSetters.clear();
    core::IAppDataManager* data = appDataManager.Get();
    // Chosen before the base starts loading, so the load runs with the id of the game selected
    // now.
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
    LoadFromCatalog<TumbraMetaScreensDef>(onLoaded, onError, {});
    for (const auto& [type, kind] : OtherKinds()) kind.load(*this, onLoaded, onError);
    GameAssetBundleManager::LoadDataCollectibles();
}

// Runs again after each arrival or failure and returns early while anything is outstanding. With
// two pictures pending, the first answer stops here and the second gets through.
void TumbraAssetBundleManager::CheckDataCollectibles() {
    if (_pendingTextures != 0 || !CheckLoad<TumbraDataSpendable>().empty() ||
        !CheckLoad<TumbraDataEnvironment>().empty() || !CheckLoad<ListTumbraLevelUpTutorialDef>().empty() ||
        !CheckLoad<TumbraMetaScreensDef>().empty())
        return;
    for (const auto& [type, kind] : OtherKinds())
        if (kind.pending(*this)) return;
    GameAssetBundleManager::CheckDataCollectibles();
}

void TumbraAssetBundleManager::DoDefinitionLoaded(selector::AssetBundleLoader* loader) {
    ReleaseLoader(loader);
    auto* data = dynamic_cast<TumbraDataManager*>(gameDataManager.Get());
    if (loader) {
        // Extra kinds are offered the loader first; the one that keeps the resource ends the
        // search, and the built-in kinds are not tried.
        for (const auto& [type, kind] : OtherKinds())
            if (kind.keep(*loader)) {
                CheckDataCollectibles();
                return;
            }
    }
    if (loader && data) {
        if (auto spendable = loader->LoadedResourceAs<TumbraDataSpendable>()) {
            // The spendable joins the game data without waiting for its texture, which the setter
            // fills in later; the captured pointer keeps the spendable alive until then.
            LoadTexture(spendable->TextureKey, [spendable](auto texture) { spendable->Texture = texture; });
            data->AddDataSpendable(spendable);
        } else if (auto environment = loader->LoadedResourceAs<TumbraDataEnvironment>()) {
            if (!data->localEnvironments) data->localEnvironments = std::make_shared<session::ListDataEnvironment>();
            data->localEnvironments->List->push_back(environment);
        } else if (auto tutorials = loader->LoadedResourceAs<ListTumbraLevelUpTutorialDef>()) {
            data->_localLevelUpTutorialDefs = tutorials;
        } else if (auto screens = loader->LoadedResourceAs<TumbraMetaScreensDef>()) {
            KeepMetaScreens(*data, screens);
        }
    }
    CheckDataCollectibles();
}

void TumbraAssetBundleManager::KeepMetaScreens(TumbraDataManager& data,
                                               std::shared_ptr<TumbraMetaScreensDef> screens) {
    data._metaScreens = screens;
    if (!data.localMarketplaceItems)
        data.localMarketplaceItems = std::make_shared<session::ListDataMarketplaceItem>();
    for (const backend::DataMarketplaceItem& def : screens->MarketplaceItems) {
        // A copy, because the icon is set on the item later and the definition should stay as
        // loaded.
        auto item = std::make_shared<backend::DataMarketplaceItem>(def);
        // A load again replaces the items it brought before.
        std::erase_if(*data.localMarketplaceItems->List,
                      [&](const auto& kept) { return kept && kept->Id == item->Id; });
        data.localMarketplaceItems->List->push_back(item);
        LoadTexture(item->IconKey, [item](std::shared_ptr<engine::Texture2D> texture) {
            if (!texture) return;
            const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->Width()),
                                     static_cast<float>(texture->Height()));
            // The sprite covers the full texture with its pivot in the middle; a 256 by 128
            // picture gives the rectangle 0, 0, 256, 128.
            item->Icon = engine::Sprite::Create(texture, whole, engine::Vector2(0.5f, 0.5f));
        });
    }
}

void TumbraAssetBundleManager::DoDataCollectibleAssetBundleLoaded(selector::AssetBundleLoader* loader) {
    // Loaded as the framework's kind: the chapter game's is found by its dynamic type.
    auto chapter = std::dynamic_pointer_cast<TumbraDataCollectible>(
        loader ? loader->LoadedResourceAs<session::DataCollectible>() : nullptr);
    // Any other kind, or no resource at all, goes to the base with the loader not yet released
    // here.
    if (!chapter) {
        GameAssetBundleManager::DoDataCollectibleAssetBundleLoaded(loader);
        return;
    }
    ReleaseLoader(loader);
    // The chapter joins the game data once its pictures are in (or failed): a homepage built in
    // between would find it without them.
    struct Picture {
        const std::string& key;
        std::shared_ptr<engine::Texture2D> TumbraDataCollectible::*field;
    };
    const Picture pictures[] = {{chapter->TextureKey, &TumbraDataCollectible::Texture},
                                {chapter->TextureUncollectedKey, &TumbraDataCollectible::TextureUncollected},
                                {chapter->IconObjectiveKey, &TumbraDataCollectible::IconObjective}};
    auto remaining = std::make_shared<int>(0);
    // Counted in full before the first request, so an early answer cannot bring the count to zero
    // too soon. Empty keys are left out because LoadTexture never calls their setter. With two
    // keys set the count starts at 2, and the second answer adds the chapter.
    for (const Picture& picture : pictures) *remaining += picture.key.empty() ? 0 : 1;
    auto add = [this, chapter] {
        if (session::IGameDataManager* data = gameDataManager.Get()) data->AddDataCollectible(chapter);
    };
    // Without any key no setter will run, so the chapter has to be added here.
    if (*remaining == 0) add();
    for (const Picture& picture : pictures)
        LoadTexture(picture.key, [chapter, field = picture.field, remaining, add](auto texture) {
            (*chapter).*field = texture;
            if (--*remaining == 0) add();
        });
    CheckDataCollectibles();
}

// The setter gets the texture, or null when the load fails. It is not called at all for an empty
// key, or when a cleanup or new load comes first.
void TumbraAssetBundleManager::LoadTexture(const std::string& key,
                                           std::function<void(std::shared_ptr<engine::Texture2D>)> set) {
    if (key.empty()) return;
    // One load per picture: the definitions that share it wait on the same answer.
    auto [pending, first] = _textureSetters.try_emplace(key);
    pending->second.push_back(std::move(set));
    if (!first) return;
    using Handle = engine::content::AsyncOperationHandle<std::shared_ptr<engine::Texture2D>>;
    Handle handle = engine::content::Content().LoadAsset<engine::Texture2D>(key);
    // Counts requests, not setters: three definitions sharing one key add 1.
    ++_pendingTextures;
    std::weak_ptr<int> generation = _textureGeneration;
    const int current = *_textureGeneration;
    // The handler takes the handle it is handed: one captured would keep its own operation alive.
    handle.Completed() += engine::Bind(this, [this, key, generation, current](Handle done) {
        auto live = generation.lock();
        // Leaves the counter alone, since the reset that made this answer stale already set it to
        // 0 and a decrement would disturb the new run's count.
        if (!live || *live != current) return;
        std::vector<std::function<void(std::shared_ptr<engine::Texture2D>)>> setters;
        if (auto found = _textureSetters.find(key); found != _textureSetters.end()) {
            // Taken out of the map before any setter runs, so a setter that asks for the same key
            // starts a new request instead of growing the list being walked.
            setters = std::move(found->second);
            _textureSetters.erase(found);
        }
        const bool loaded = done.Status() == engine::content::AsyncOperationStatus::Succeeded;
        if (!loaded) host::DeveloperLog::LogError("Tumbra picture " + key + " could not be loaded: " + done.ErrorText());
        for (auto& set : setters) set(loaded ? done.Result() : nullptr);
        // Lowered only after the setters have run, so a check made from inside one of them still
        // sees this picture as pending.
        --_pendingTextures;
        CheckDataCollectibles();
    });
}

void TumbraAssetBundleManager::DoDefinitionError(selector::AssetBundleLoader* loader) {
    ReleaseLoader(loader);
    host::DeveloperLog::LogError("Tumbra definition AssetBundle Error");
    // A failed definition may have been the last one awaited, so the check runs here as well;
    // otherwise the load would never finish.
    CheckDataCollectibles();
}

void TumbraAssetBundleManager::DoGameAssetBundlesError(std::exception_ptr exception) {
    // The exception first, then each one it carries nested, innermost last. No stack trace is
    // kept with an exception here: its line stays empty.
    for (std::exception_ptr current = exception; current;) {
        // Stays null unless a nested exception is found, and that ends the loop. An outer A
        // carrying B logs A, then B. Something not derived from std::exception logs one fixed line
        // and stops the chain.
        std::exception_ptr inner;
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            host::DeveloperLog::LogError(std::string(e.what()) + "\n");
            try {
                // Throws the nested exception if there is one and otherwise does nothing; catching
                // it at once is how the next link is obtained.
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
