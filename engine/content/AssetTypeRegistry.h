#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/ResourceLocation.h"

namespace engine::content {

// What a loader gets: the location, the file's bytes and where the cached file lies.
struct AssetData {
    const ResourceLocation& location;
    const std::vector<uint8_t>& bytes;
    std::string filePath;
    // The file name without folders and extension: the asset's name.
    std::string AssetName() const;
};

// The asset types content can hold, by the type names catalogs use. Each type has a loader that
// turns a file into an object, and declares the base types it may be loaded and filtered as
// ("T or derived"). Built in: "Texture2D" and "Sprite" (PNG/JPEG; a sprite is the whole texture
// with its pivot at the centre), "AudioClip" (WAV), "TextAsset", "Template" (a template key, see
// TemplateAsset) and "Scene" (not loadable as an asset: LoadSceneAsync). One registry per engine:
// AssetTypes().
//
//     AssetTypes().Register<DataCollectible, DataAsset>("DataCollectible", loader);
//
// Bases must be bases of T; a base registered before T passes its own bases on.
class AssetTypeRegistry {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const AssetData&)>;
    using View = std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)>;

    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::shared_ptr<void>(const AssetData&)> load;  // null: not loadable
        // The loaded object as a pointer to each type it can be taken as (itself first).
        std::vector<std::pair<std::type_index, View>> views;
        std::vector<std::string> names;  // its name, then the names of its registered bases

        // The loaded object as a `type`, or null when it is not one.
        std::shared_ptr<void> As(const std::shared_ptr<void>& object, std::type_index type) const;
        bool IsA(std::type_index type) const;
        bool IsA(const std::string& typeName) const;
    };

    AssetTypeRegistry();

    // Registers (or replaces) the type under `name`.
    template <class T, class... Bases>
    void Register(const std::string& name, Loader<T> loader) {
        static_assert((std::is_base_of_v<Bases, T> && ...), "each of Bases must be a base of T");
        Entry e;
        e.name = name;
        e.type = typeid(T);
        if (loader)
            e.load = [loader = std::move(loader)](const AssetData& d) -> std::shared_ptr<void> {
                return loader(d);
            };
        e.views.emplace_back(typeid(T), [](const std::shared_ptr<void>& p) { return p; });
        e.names.push_back(name);
        (AddBase(e, typeid(Bases),
                 [](const std::shared_ptr<void>& p) -> std::shared_ptr<void> {
                     return std::shared_ptr<Bases>(std::static_pointer_cast<T>(p));
                 }),
         ...);
        Add(std::move(e));
    }

    const Entry* Find(const std::string& name) const;
    const Entry* FindType(std::type_index type) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    // The registered name of T; empty when T is not registered.
    template <class T>
    std::string NameOf() const {
        const Entry* e = FindType(typeid(T));
        return e ? e->name : std::string();
    }
    // The catalog type `typeName` is `filter` or derives from it.
    bool IsA(const std::string& typeName, const std::string& filter) const;
    bool IsA(const std::string& typeName, std::type_index filter) const;

private:
    void AddBase(Entry& e, std::type_index base, const View& toBase) const;
    void Add(Entry e);
    std::vector<Entry> _entries;
};

// The current engine's registry.
AssetTypeRegistry& AssetTypes();

}  // namespace engine::content
