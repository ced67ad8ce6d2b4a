#pragma once
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "selector/content/GameAssetBundleManager.h"

namespace engine {
class Texture2D;
}

namespace chapters {

class TumbraDataManager;
struct TumbraMetaScreensDef;

// Makes the chapter game's content ready: the framework's download of the game's labels ("Tumbra"),
// then, besides the chapter definitions, the spendables, environments and level-up tutorials found
// in the downloaded catalog go into the chapter game's data manager, each with the pictures its
// content keys name (chapter texture and objective icon, spendable icon) loaded; so do the
// inventory's groups and the marketplace items' icons.
//
// A successful download raises OnLoaded at once (the scene goes on entering) and once more when
// the definitions are in. A failed one logs the exception and each exception nested in it, then
// raises OnError; the load is not retried.
class TumbraAssetBundleManager : public selector::GameAssetBundleManager {
public:
    static constexpr const char* CatalogLabelToLoad = "Tumbra";

    std::string gameId;

    // Loads the label's records of kind T too, with the definitions and waited for like them,
    // handing each loaded one to `keep`: the kinds of the layers above this one, installed by
    // them (one keeper per kind and engine; a later one replaces it).
    template <class T>
    static void AlsoLoad(std::function<void(std::shared_ptr<T>)> keep);

protected:
    void LoadGameAssetBundles() override;
    void LoadGameAssetBundlesDone() override;
    void LoadDataCollectibles() override;
    void CheckDataCollectibles() override;
    void DoGameAssetBundlesError(std::exception_ptr exception) override;
    void DoDataCollectibleAssetBundleLoaded(selector::AssetBundleLoader* loader) override;
    void Cleanup() override;

private:
    struct OtherKind {
        std::function<void(TumbraAssetBundleManager&, LoaderCallback, LoaderCallback)> load;
        std::function<bool(const TumbraAssetBundleManager&)> pending;
        // Hands the loader's record on when it is of this kind; false when it is not.
        std::function<bool(selector::AssetBundleLoader&)> keep;
    };
    struct OtherKindsSlot;
    static std::map<std::type_index, OtherKind>& OtherKinds();

    void DoDefinitionLoaded(selector::AssetBundleLoader* loader);
    void DoDefinitionError(selector::AssetBundleLoader* loader);
    // Keeps the inventory groups for the data manager and adds the marketplace items, whose
    // icons load with the definitions' pictures.
    void KeepMetaScreens(TumbraDataManager& data, std::shared_ptr<TumbraMetaScreensDef> screens);
    // Loads the picture at `key` (none for an empty key) and hands it to `set`; the definitions
    // count as loaded once every picture has come.
    void LoadTexture(const std::string& key, std::function<void(std::shared_ptr<engine::Texture2D>)> set);

    int _pendingTextures = 0;
    // Picture key -> the setters waiting on its load.
    std::map<std::string, std::vector<std::function<void(std::shared_ptr<engine::Texture2D>)>>> _textureSetters;
    // Per load: a picture of an earlier load arriving late is not counted.
    std::shared_ptr<int> _textureGeneration = std::make_shared<int>(0);
};

template <class T>
void TumbraAssetBundleManager::AlsoLoad(std::function<void(std::shared_ptr<T>)> keep) {
    OtherKinds()[std::type_index(typeid(T))] = OtherKind{
        [](TumbraAssetBundleManager& self, LoaderCallback onLoaded, LoaderCallback onError) {
            self.LoadFromCatalog<T>(std::move(onLoaded), std::move(onError), {});
        },
        [](const TumbraAssetBundleManager& self) { return !self.CheckLoad<T>().empty(); },
        [keep = std::move(keep)](selector::AssetBundleLoader& loader) {
            std::shared_ptr<T> record = loader.LoadedResourceAs<T>();
            if (!record) return false;
            if (keep) keep(std::move(record));
            return true;
        }};
}

}  // namespace chapters
