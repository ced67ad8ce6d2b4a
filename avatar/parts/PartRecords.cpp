/*
 * Turns the avatar's JSON content into objects and back, and makes the record types known to the
 * current engine. A sub-part goes through ReadPartOfKind, which looks up its "kind" in one table
 * and fills a new object of that class; members that are parts themselves come back the same way,
 * so parts can nest. Writing searches the same table by the object's exact type and puts the
 * "kind" back. Bad input is reported to the ReadContext with the path of the offending value.
 */
#include "avatar/parts/PartRecords.h"

#include <functional>
#include <string_view>

#include "avatar/parts/AvatarAnimationPreset.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarMaterialPreset.h"
#include "avatar/parts/AvatarMeshPreset.h"
#include "avatar/parts/AvatarRig.h"
#include "avatar/parts/PartJson.h"
#include "avatar/parts/PartStandInMesh.h"
#include "engine/content/JsonAssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace engine::json {

// The catalogue is not assignable (its loads refer to it), so its record is read member by member.
template <>
struct Converter<avatar::AvatarCollection> {
    static void Read(const Json& j, avatar::AvatarCollection& out, const PathStep* path, ReadContext& ctx) {
        // Must come before get_ref, which demands that the value already holds an object.
        if (!j.is_object()) {
            ctx.Fail(path, "Expected a JSON object.");
            return;
        }
        const auto& object = j.get_ref<const Json::object_t&>();
        // The fold over the comma operator reads the fields strictly in the order of the
        // JsonFields tuple. Write walks the same tuple, so a field added there is both read and
        // written.
        std::apply([&](const auto&... field) { (detail::ReadField(object, out, field, path, ctx), ...); },
                   avatar::AvatarCollection::JsonFields());
    }
    static Json Write(const avatar::AvatarCollection& value, const WriteOptions& options) {
        Json::object_t entries;
        std::apply([&](const auto&... field) { (detail::WriteField(entries, value, field, options), ...); },
                   avatar::AvatarCollection::JsonFields());
        return Json(std::move(entries));
    }
};

}  // namespace engine::json

namespace avatar {

namespace {

using engine::json::Json;

// Materials named in records share one shader; their properties are what presets set.
constexpr const char* kAvatarShader = "Avatar/Standard";

// Callers see only AvatarPart; the two functions know the concrete class. `write` returns false
// and leaves its output alone when the part is of another class, so the caller can try the next
// row. `name` is a view and owns no text, so it must come from something that outlives the table,
// such as a literal.
struct Kind {
    std::string_view name;
    std::function<std::shared_ptr<AvatarPart>(const Json&, const engine::json::PathStep*, engine::json::ReadContext&)>
        read;
    std::function<bool(const AvatarPart&, const engine::json::WriteOptions&, Json&)> write;
};

template <class T>
Kind MakeKind(std::string_view name) {
    return Kind{name,
                [](const Json& j, const engine::json::PathStep* path, engine::json::ReadContext& ctx) {
                    // Made as T, not as AvatarPart, so that ReadRecord fills the fields of the
                    // concrete class. The cast below shares ownership with this pointer, so T must
                    // derive from AvatarPart.
                    auto part = std::make_shared<T>();
                    engine::json::detail::ReadRecord(j, *part, path, ctx);
                    return std::static_pointer_cast<AvatarPart>(part);
                },
                [](const AvatarPart& part, const engine::json::WriteOptions& options, Json& out) {
                    const T* typed = dynamic_cast<const T*>(&part);
                    // The cast alone also succeeds for a class derived from T. Without the typeid
                    // test such a part could be written under its base's kind and lose its own
                    // members.
                    if (!typed || typeid(*typed) != typeid(T)) return false;
                    out = engine::json::detail::WriteValue(*typed, options);
                    return true;
                }};
}

const std::vector<Kind>& Kinds() {
    // Built once, on the first call. The order of rows is free, since the names differ and at most
    // one row accepts a given object. The names are stored in content, so changing one makes
    // existing records fail as unknown.
    static const std::vector<Kind> kinds = {
        MakeKind<AvatarMaterialPreset>("AvatarMaterialPreset"),
        MakeKind<AvatarMaterialPresets>("AvatarMaterialPresets"),
        MakeKind<AvatarMaterialRange>("AvatarMaterialRange"),
        MakeKind<AvatarMeshPreset>("AvatarMeshPreset"),
        MakeKind<AvatarBlendShapePreset>("AvatarBlendShapePreset"),
        MakeKind<AvatarBlendShapeRange>("AvatarBlendShapeRange"),
        MakeKind<AvatarAnimationPreset>("AvatarAnimationPreset"),
        MakeKind<AvatarStickerPreset>("AvatarStickerPreset"),
        MakeKind<AvatarBackgroundPreset>("AvatarBackgroundPreset"),
        MakeKind<AvatarBackgroundPreset2D>("AvatarBackgroundPreset2D"),
    };
    return kinds;
}

// Kept in the engine's registry instead of a static variable, so a new engine starts with false
// and gets its own registrations.
struct RecordsRegistered {
    bool done = false;
};

}  // namespace

std::shared_ptr<AvatarPart> ReadPartOfKind(const Json& j, const engine::json::PathStep* path,
                                           engine::json::ReadContext& ctx) {
    // The object test comes first because a key can only be looked up in an object. A missing kind
    // and one that is not a string end in the same error.
    const Json* kind = j.is_object() && j.contains("kind") ? &j.at("kind") : nullptr;
    if (!kind || !kind->is_string()) {
        ctx.Fail(path, "An avatar part needs its \"kind\".");
        return nullptr;
    }
    const std::string name = kind->get<std::string>();
    // The match is exact, case included: "avatarMeshPreset" finds no row. The null then returned
    // replaces whatever the member pointed to before.
    for (const Kind& k : Kinds())
        if (k.name == name) return k.read(j, path, ctx);
    ctx.Fail(path, "Unknown avatar part kind \"" + name + "\".");
    return nullptr;
}

Json WritePart(const AvatarPart& part, const engine::json::WriteOptions& options) {
    for (const Kind& k : Kinds()) {
        Json out;
        if (k.write(part, options, out)) {
            // Added after the row's function has run, because that function assigns the whole of
            // `out` and would wipe an earlier entry.
            out["kind"] = std::string(k.name);
            return out;
        }
    }
    // A class without a row becomes null, which reads back as an empty pointer.
    return Json(nullptr);
}

void RegisterAvatarPartRecords() {
    auto& flag = engine::Engine::Current().GetRegistry().Get<RecordsRegistered>();
    if (flag.done) return;
    flag.done = true;
    using engine::content::RegisterJsonAsset;
    // A new part kind needs a line here to load as an asset and a row in Kinds() to be read as a
    // sub-part.
    RegisterJsonAsset<AvatarMaterialPreset, AvatarPart>("AvatarMaterialPreset");
    RegisterJsonAsset<AvatarMaterialPresets, AvatarPart>("AvatarMaterialPresets");
    RegisterJsonAsset<AvatarMaterialRange, AvatarPart>("AvatarMaterialRange");
    RegisterJsonAsset<AvatarMeshPreset, AvatarPart>("AvatarMeshPreset");
    RegisterJsonAsset<AvatarBlendShapePreset, AvatarPart>("AvatarBlendShapePreset");
    RegisterJsonAsset<AvatarBlendShapeRange, AvatarPart>("AvatarBlendShapeRange");
    RegisterJsonAsset<AvatarAnimationPreset, AvatarPart>("AvatarAnimationPreset");
    RegisterJsonAsset<AvatarStickerPreset, AvatarPart>("AvatarStickerPreset");
    RegisterJsonAsset<AvatarBackgroundPreset, AvatarPart>("AvatarBackgroundPreset");
    RegisterJsonAsset<AvatarBackgroundPreset2D, AvatarPart>("AvatarBackgroundPreset2D");
    // The remaining types are not parts, so they name no base type.
    RegisterJsonAsset<AvatarAnimatorControllerSettings>("AvatarAnimatorControllerSettings");
    RegisterJsonAsset<AvatarMaterialSettings>("AvatarMaterialSettings");
    RegisterJsonAsset<AvatarMeshSettings>("AvatarMeshSettings");
    RegisterJsonAsset<AvatarCollection>("AvatarCollection");
}

void RegisterAvatarParts() {
    RegisterAvatarPartRecords();
    RegisterAvatarRigTemplates();
}

}  // namespace avatar

namespace engine::json {

namespace {
// Accepts `count` numbers or one fewer; a missing last number leaves the caller's initial value in
// place. `count` must be at least 1, because `count - 1` is unsigned. A failure partway leaves
// earlier elements written, so callers pass a local array and copy it only on success.
bool ReadFloats(const Json& j, float* out, size_t count, const PathStep* path, ReadContext& ctx) {
    if (!j.is_array() || j.size() < count - 1 || j.size() > count) {
        ctx.Fail(path, "Expected an array of " + std::to_string(count) + " numbers.");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Fail(path, "Expected numbers.");
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

void Converter<std::shared_ptr<engine::Material>>::Read(const Json& j, std::shared_ptr<engine::Material>& out,
                                                        const PathStep* path, ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) {
        ctx.Fail(path, "Expected a material name.");
        return;
    }
    out = engine::Material::Create(avatar::kAvatarShader);
    out->SetName(j.get<std::string>());
}

// Only the name is kept: property values set on the material do not survive writing and reading
// back.
Json Converter<std::shared_ptr<engine::Material>>::Write(const std::shared_ptr<engine::Material>& value,
                                                         const WriteOptions&) {
    return value ? Json(value->Name()) : Json(nullptr);
}

void Converter<std::shared_ptr<engine::Mesh>>::Read(const Json& j, std::shared_ptr<engine::Mesh>& out,
                                                    const PathStep* path, ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) {
        ctx.Fail(path, "Expected a mesh name.");
        return;
    }
    // Until authored meshes come, the name gives the part its stand-in geometry.
    out = avatar::PartStandInMesh(j.get<std::string>());
}

// The name is enough to get the same shape back, since PartStandInMesh builds from the name alone
// and gives it to the mesh.
Json Converter<std::shared_ptr<engine::Mesh>>::Write(const std::shared_ptr<engine::Mesh>& value, const WriteOptions&) {
    return value ? Json(value->Name()) : Json(nullptr);
}

void Converter<std::shared_ptr<engine::Texture2D>>::Read(const Json& j, std::shared_ptr<engine::Texture2D>& out,
                                                         const PathStep* path, ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_array() || j.empty()) {
        ctx.Fail(path, "Expected a texture as an array of colours.");
        return;
    }
    std::vector<engine::Color> colors(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        // Links to the parent step by pointer, so an error can name element `i`. It lives on the
        // stack and is valid only during this pass.
        PathStep step{path, {}, i, true};
        Converter<engine::Color>::Read(j[i], colors[i], &step, ctx);
    }
    // One pixel per colour in a single row: three colours give a texture 3 wide and 1 high. Write
    // therefore reads row 0 only.
    out = engine::Texture2D::Create(static_cast<int>(colors.size()), 1);
    out->SetPixels(colors);
    out->Apply();
}

Json Converter<std::shared_ptr<engine::Texture2D>>::Write(const std::shared_ptr<engine::Texture2D>& value,
                                                          const WriteOptions& options) {
    if (!value) return Json(nullptr);
    Json a = Json::array();
    for (int x = 0; x < value->Width(); ++x) a.push_back(Converter<engine::Color>::Write(value->GetPixel(x, 0), options));
    return a;
}

void Converter<engine::Color>::Read(const Json& j, engine::Color& out, const PathStep* path, ReadContext& ctx) {
    float v[4] = {out.r, out.g, out.b, 1};
    if (!ReadFloats(j, v, 4, path, ctx)) return;
    // Alpha may be left out: [0.5, 0.2, 0.1] becomes opaque.
    out = engine::Color(v[0], v[1], v[2], j.size() == 4 ? v[3] : 1.0f);
}

Json Converter<engine::Color>::Write(const engine::Color& value, const WriteOptions&) {
    return Json::array({value.r, value.g, value.b, value.a});
}

void Converter<engine::Vector3>::Read(const Json& j, engine::Vector3& out, const PathStep* path, ReadContext& ctx) {
    // The zeros matter when the last number is left out: [1, 2] gives (1, 2, 0).
    float v[3] = {0, 0, 0};
    if (!ReadFloats(j, v, 3, path, ctx)) return;
    out = engine::Vector3(v[0], v[1], v[2]);
}

Json Converter<engine::Vector3>::Write(const engine::Vector3& value, const WriteOptions&) {
    return Json::array({value.x, value.y, value.z});
}

void Converter<engine::Vector4>::Read(const Json& j, engine::Vector4& out, const PathStep* path, ReadContext& ctx) {
    float v[4] = {0, 0, 0, 0};
    if (!ReadFloats(j, v, 4, path, ctx)) return;
    out = engine::Vector4(v[0], v[1], v[2], j.size() == 4 ? v[3] : 0.0f);
}

Json Converter<engine::Vector4>::Write(const engine::Vector4& value, const WriteOptions&) {
    return Json::array({value.x, value.y, value.z, value.w});
}

}  // namespace engine::json
