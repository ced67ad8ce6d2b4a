#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/json/OrderedMap.h"

namespace core {

// Components by child path below a node ("Panel/Button", as the engine's child search takes it).
// A path that is not found logs an error and gives null; the list and map forms keep one entry per
// path, null entries included.
struct TransformExtension {
    template <class T>
    static T* AddComponentFromPath(const engine::Transform* node, std::string_view path) {
        engine::Transform* found = node ? node->Find(path) : nullptr;
        if (!found) {
            ReportPathNotFound(path, nullptr);
            return nullptr;
        }
        return found->GetSceneObject()->AddComponent<T>();
    }

    template <class T>
    static T* GetComponentFromPath(const engine::Transform* node, std::string_view path) {
        engine::Transform* found = node ? node->Find(path) : nullptr;
        if (!found) {
            ReportPathNotFound(path, node);
            return nullptr;
        }
        return found->GetSceneObject()->GetComponent<T>();
    }

    template <class T>
    static std::vector<T*> AddComponentsFromPaths(const engine::Transform* node,
                                                  const std::vector<std::string>& paths) {
        std::vector<T*> out;
        out.reserve(paths.size());
        for (const std::string& p : paths) out.push_back(AddComponentFromPath<T>(node, p));
        return out;
    }

    // T1 is added; each result is given as a T2 (a T1 that is no T2 logs an error and gives null).
    template <class T1, class T2>
    static std::vector<T2*> AddComponentsFromPaths(const engine::Transform* node,
                                                   const std::vector<std::string>& paths) {
        std::vector<T2*> out;
        out.reserve(paths.size());
        for (const std::string& p : paths) out.push_back(As<T2>(AddComponentFromPath<T1>(node, p)));
        return out;
    }

    // A map from each key to the T added at its path, keys in the map's order.
    template <class K, class T, class Map>
    requires requires { typename Map::mapped_type; }
    static engine::OrderedMap<K, T*> AddComponentsFromPaths(const engine::Transform* node, const Map& paths) {
        engine::OrderedMap<K, T*> out;
        for (const auto& [key, path] : paths) out[key] = AddComponentFromPath<T>(node, path);
        return out;
    }

    template <class T>
    static std::vector<T*> GetComponentsFromPaths(const engine::Transform* node,
                                                  const std::vector<std::string>& paths) {
        std::vector<T*> out;
        out.reserve(paths.size());
        for (const std::string& p : paths) out.push_back(GetComponentFromPath<T>(node, p));
        return out;
    }

    template <class K, class T, class Map>
    requires requires { typename Map::mapped_type; }
    static engine::OrderedMap<K, T*> GetComponentsFromPaths(const engine::Transform* node, const Map& paths) {
        engine::OrderedMap<K, T*> out;
        for (const auto& [key, path] : paths) out[key] = GetComponentFromPath<T>(node, path);
        return out;
    }

    // Destroys the object of every direct child (gone at the end of the frame).
    static void DestroyChildren(const engine::Transform* node);

    // "Path not found \"path\" ", and for a search from a node " from \"name\" " after it.
    static void ReportPathNotFound(std::string_view path, const engine::Transform* from);

private:
    template <class T2, class T1>
    static T2* As(T1* c) {
        if (!c) return nullptr;
        T2* converted = dynamic_cast<T2*>(c);
        if (!converted) ReportBadConversion();
        return converted;
    }
    static void ReportBadConversion();
};

}  // namespace core
