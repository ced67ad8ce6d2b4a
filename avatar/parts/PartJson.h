#pragma once
// How the avatar's content records read members the engine's record rules do not cover: parts
// held by pointer (sub-parts by their "kind"), nested records held by pointer, materials and meshes
// by name, colours and vectors as arrays, gradient textures as arrays of colours. Heavy: include
// only from the .cpp files that read or write these records.
#include <memory>
#include <type_traits>

#include "avatar/parts/AvatarPart.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class Material;
class Mesh;
class Texture2D;
}  // namespace engine

namespace avatar {
// A new part of the record kind `kind` (the class name), or none for an unknown kind.
std::shared_ptr<AvatarPart> ReadPartOfKind(const engine::json::Json& j, const engine::json::PathStep* path,
                                           engine::json::ReadContext& ctx);
engine::json::Json WritePart(const AvatarPart& part, const engine::json::WriteOptions& options);
}  // namespace avatar

namespace engine::json {

template <class T>
requires Record<T>
struct Converter<std::shared_ptr<T>> {
    static void Read(const Json& j, std::shared_ptr<T>& out, const PathStep* path, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if constexpr (std::is_same_v<T, avatar::AvatarPart>) {
            out = avatar::ReadPartOfKind(j, path, ctx);
        } else {
            auto value = std::make_shared<T>();
            detail::ReadRecord(j, *value, path, ctx);
            out = std::move(value);
        }
    }
    static Json Write(const std::shared_ptr<T>& value, const WriteOptions& options) {
        if (!value) return Json(nullptr);
        if constexpr (std::is_same_v<T, avatar::AvatarPart>)
            return avatar::WritePart(*value, options);
        else
            return detail::WriteValue(*value, options);
    }
};

template <>
struct Converter<std::shared_ptr<engine::Material>> {
    static void Read(const Json& j, std::shared_ptr<engine::Material>& out, const PathStep* path, ReadContext& ctx);
    static Json Write(const std::shared_ptr<engine::Material>& value, const WriteOptions& options);
};
template <>
struct Converter<std::shared_ptr<engine::Mesh>> {
    static void Read(const Json& j, std::shared_ptr<engine::Mesh>& out, const PathStep* path, ReadContext& ctx);
    static Json Write(const std::shared_ptr<engine::Mesh>& value, const WriteOptions& options);
};
template <>
struct Converter<std::shared_ptr<engine::Texture2D>> {
    static void Read(const Json& j, std::shared_ptr<engine::Texture2D>& out, const PathStep* path, ReadContext& ctx);
    static Json Write(const std::shared_ptr<engine::Texture2D>& value, const WriteOptions& options);
};
template <>
struct Converter<engine::Color> {
    static void Read(const Json& j, engine::Color& out, const PathStep* path, ReadContext& ctx);
    static Json Write(const engine::Color& value, const WriteOptions& options);
};
template <>
struct Converter<engine::Vector3> {
    static void Read(const Json& j, engine::Vector3& out, const PathStep* path, ReadContext& ctx);
    static Json Write(const engine::Vector3& value, const WriteOptions& options);
};
template <>
struct Converter<engine::Vector4> {
    static void Read(const Json& j, engine::Vector4& out, const PathStep* path, ReadContext& ctx);
    static Json Write(const engine::Vector4& value, const WriteOptions& options);
};

}  // namespace engine::json
