#pragma once
// Data assets as typed JSON records. Pulls in the JSON reader: include it from the .cpp file that
// registers the record types, not from headers.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content/AssetTypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

namespace engine::content {

// Registers the record type T (declared with engine/json/JsonField.h) under `name`: its files
// are JSON read with the engine's record rules. A file that is not valid JSON or has a value of
// the wrong kind does not load (the reader logs where). A record with SetName(std::string) gets
// the file's name, as an engine names its data assets.
template <class T, class... Bases>
void RegisterJsonAsset(const std::string& name, AssetTypeRegistry& registry = AssetTypes()) {
    static_assert(json::Record<T>, "T must declare its JSON fields (engine/json/JsonField.h)");
    registry.Register<T, Bases...>(name, [name](const AssetData& d) -> std::shared_ptr<T> {
        auto record = std::make_shared<T>();
        std::string_view text(reinterpret_cast<const char*>(d.bytes.data()), d.bytes.size());
        if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        if (!json::Read(text, *record)) {
            Debug::LogError("Content " + d.location.PrimaryKey() + " is not a valid " + name + " record.");
            return nullptr;
        }
        if constexpr (requires(T & t) { t.SetName(std::string()); }) record->SetName(d.AssetName());
        return record;
    });
}

}  // namespace engine::content
