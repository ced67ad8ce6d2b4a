/*
 * Keeps the table of asset types that content can hold, and answers by name or by C++ type whether
 * one can be taken as another. The constructor registers the built-in types with loaders that turn
 * a file's bytes into an object. Registering builds an Entry with one view per type the object may
 * be taken as, and AddBase copies in the views of bases already in the table, so the order of
 * registration matters. Lookups walk the entries from the first one on.
 */
#include "engine/content/AssetTypeRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/content/SceneInstance.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine::content {

// Drops the last extension alone: "ui/hero.v2.png" gives "hero.v2".
std::string AssetData::AssetName() const {
    return std::filesystem::path(location.InternalId()).stem().string();
}

// The object must be of this entry's own type, as its loader returns it: the views cast the
// untyped pointer back to that type without a check.
std::shared_ptr<void> AssetTypeRegistry::Entry::As(const std::shared_ptr<void>& object,
                                                   std::type_index t) const {
    if (!object) return nullptr;
    for (const auto& [type, view] : views)
        if (type == t) return view(object);
    return nullptr;
}

bool AssetTypeRegistry::Entry::IsA(std::type_index t) const {
    return std::any_of(views.begin(), views.end(), [&](const auto& v) { return v.first == t; });
}

bool AssetTypeRegistry::Entry::IsA(const std::string& typeName) const {
    return std::find(names.begin(), names.end(), typeName) != names.end();
}

AssetTypeRegistry::AssetTypeRegistry() {
    Register<Texture2D, Texture, Object>("Texture2D", [](const AssetData& d) -> std::shared_ptr<Texture2D> {
        auto texture = DecodeImage(d.bytes);
        if (texture) texture->SetName(d.AssetName());
        return texture;
    });
    Register<Sprite, Object>("Sprite", [](const AssetData& d) -> std::shared_ptr<Sprite> {
        auto texture = DecodeImage(d.bytes);
        // The sprite needs the size of the texture, so a failed decode has to leave here.
        if (!texture) return nullptr;
        texture->SetName(d.AssetName());
        const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        auto sprite = Sprite::Create(texture, Rect(0, 0, w, h), Vector2(0.5f, 0.5f));
        if (sprite) sprite->SetName(d.AssetName());
        return sprite;
    });
    Register<TextAsset, Object>(
        "TextAsset", [](const AssetData& d) { return std::make_shared<TextAsset>(d.AssetName(), d.bytes); });
    Register<TemplateAsset, Object>("Template", [](const AssetData& d) -> std::shared_ptr<TemplateAsset> {
        // With exceptions turned off, bad JSON gives a discarded value, which is not an object and
        // ends in the error below.
        nlohmann::json j = nlohmann::json::parse(d.bytes.begin(), d.bytes.end(), nullptr, false);
        auto key = j.is_object() ? j.find("template") : j.end();
        // The order of the tests matters: the key is read only once it is known to exist, and
        // taken as a string only once it is one.
        if (!j.is_object() || key == j.end() || !key->is_string() || key->get<std::string>().empty()) {
            Debug::LogError("Template content " + d.location.PrimaryKey() +
                            " must be a JSON object with a \"template\" key naming a registered template.");
            return nullptr;
        }
        return std::make_shared<TemplateAsset>(d.location.PrimaryKey(), key->get<std::string>());
    });
    Register<AudioClip, Object>(
        "AudioClip", [](const AssetData& d) { return AudioClip::LoadWav(d.bytes, d.AssetName()); });
    // Scenes are located like assets but loaded by LoadSceneAsync.
    Register<SceneInstance>("Scene", nullptr);
}

void AssetTypeRegistry::AddBase(Entry& e, std::type_index base, const View& toBase) const {
    // A base both listed and inherited is kept once, with the view that came first.
    if (e.IsA(base)) return;
    e.views.emplace_back(base, toBase);
    // A registered base brings its own bases along, reached through it.
    if (const Entry* b = FindType(base)) {
        for (const auto& inherited : b->views) {
            if (e.IsA(inherited.first)) continue;
            // A void pointer carries no type, so the cast goes in two steps: toBase yields the
            // address of the base part, and the base's own view goes on from there. Both are
            // copied, so replacing the base's entry later does not change this one.
            e.views.emplace_back(inherited.first,
                                 [toBase, view = inherited.second](const std::shared_ptr<void>& p) {
                                     return view(toBase(p));
                                 });
        }
        // Names come from registered bases alone; a base that is not in the table yet can be
        // matched by type but not by name.
        for (const std::string& n : b->names)
            if (!e.IsA(n)) e.names.push_back(n);
    }
}

void AssetTypeRegistry::Add(Entry e) {
    for (Entry& existing : _entries) {
        if (existing.name == e.name) {
            // The new entry keeps the old position, while types derived from the old one keep the
            // views they copied.
            existing = std::move(e);
            return;
        }
    }
    _entries.push_back(std::move(e));
}

// The pointer leads into _entries, so it must not be kept across a registration, which can move
// the entries.
const AssetTypeRegistry::Entry* AssetTypeRegistry::Find(const std::string& name) const {
    for (const Entry& e : _entries)
        if (e.name == name) return &e;
    return nullptr;
}

// When two names share a C++ type, the earlier entry wins.
const AssetTypeRegistry::Entry* AssetTypeRegistry::FindType(std::type_index type) const {
    for (const Entry& e : _entries)
        if (e.type == type) return &e;
    return nullptr;
}

bool AssetTypeRegistry::IsA(const std::string& typeName, const std::string& filter) const {
    // Equal names match even when the type is not registered.
    if (typeName == filter) return true;
    const Entry* e = Find(typeName);
    return e && e->IsA(filter);
}

bool AssetTypeRegistry::IsA(const std::string& typeName, std::type_index filter) const {
    const Entry* e = Find(typeName);
    return e && e->IsA(filter);
}

AssetTypeRegistry& AssetTypes() {
    return Engine::Current().GetRegistry().Get<AssetTypeRegistry>();
}

}  // namespace engine::content
