/*
 * Copies a template and hands back one component of the copy in a single call. Each public
 * overload wraps the matching engine call in a lambda and passes it to Copy for a live object or
 * to CopyTemplate for a key. Those two check the template first and run the lambda only when it is
 * there. Their result, an object or null, goes on to AddComponentCheck or GetComponentCheck, which
 * pass a null through, so callers have one null test to make.
 */
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace core {

// Copies a template and adds (Add…) or finds (Get…) a T on the copy. A template is a live object
// used as the original, or the key of a template registered with the engine (the app's built-in
// resources). A missing template logs an error and gives null.
struct ComponentExtension {
    // The lambda delays *prefab until Copy has checked the pointer; passing the finished copy
    // instead would dereference a null prefab before the check. T appears in no parameter, so the
    // caller has to name it: AddComponentFromInstantiate<T>(prefab).
    template <class T>
    static T* AddComponentFromInstantiate(const engine::SceneObject* prefab) {
        return AddComponentCheck<T>(Copy(prefab, [&] { return engine::Instantiate(*prefab); }));
    }
    // Only the template is checked here; the parent goes to the engine as it is.
    template <class T>
    static T* AddComponentFromInstantiate(const engine::SceneObject* prefab, engine::Transform* parent) {
        return AddComponentCheck<T>(Copy(prefab, [&] { return engine::Instantiate(*prefab, parent); }));
    }
    // Hands the world-space choice to the engine explicitly; the overload without the flag leaves
    // it to the engine's own two-argument call.
    template <class T>
    static T* AddComponentFromInstantiate(const engine::SceneObject* prefab, engine::Transform* parent,
                                          bool instantiateInWorldSpace) {
        return AddComponentCheck<T>(
            Copy(prefab, [&] { return engine::Instantiate(*prefab, parent, instantiateInWorldSpace); }));
    }
    // The lambda captures position and rotation by reference, which holds because it runs before
    // this call returns.
    template <class T>
    static T* AddComponentFromInstantiate(const engine::SceneObject* prefab, const engine::Vector3& position,
                                          const engine::Quaternion& rotation) {
        return AddComponentCheck<T>(
            Copy(prefab, [&] { return engine::Instantiate(*prefab, position, rotation); }));
    }
    // The parent comes last here, after the placement, while the overloads without a position take
    // it second.
    template <class T>
    static T* AddComponentFromInstantiate(const engine::SceneObject* prefab, const engine::Vector3& position,
                                          const engine::Quaternion& rotation, engine::Transform* parent) {
        return AddComponentCheck<T>(
            Copy(prefab, [&] { return engine::Instantiate(*prefab, position, rotation, parent); }));
    }

    // The lambda receives the template registry and the key as parameters because both are
    // obtained inside CopyTemplate; auto& avoids naming the registry's type here.
    template <class T>
    static T* AddComponentFromInstantiate(std::string_view path) {
        return AddComponentCheck<T>(
            CopyTemplate(path, [&](auto& t, const std::string& k) { return t.Instantiate(k); }));
    }
    template <class T>
    static T* AddComponentFromInstantiate(std::string_view path, engine::Transform* parent) {
        return AddComponentCheck<T>(
            CopyTemplate(path, [&](auto& t, const std::string& k) { return t.Instantiate(k, parent); }));
    }
    template <class T>
    static T* AddComponentFromInstantiate(std::string_view path, engine::Transform* parent,
                                          bool instantiateInWorldSpace) {
        return AddComponentCheck<T>(CopyTemplate(path, [&](auto& t, const std::string& k) {
            return t.Instantiate(k, parent, instantiateInWorldSpace);
        }));
    }
    template <class T>
    static T* AddComponentFromInstantiate(std::string_view path, const engine::Vector3& position,
                                          const engine::Quaternion& rotation) {
        return AddComponentCheck<T>(CopyTemplate(
            path, [&](auto& t, const std::string& k) { return t.Instantiate(k, position, rotation); }));
    }
    // Same argument order as the live-object overload, so a caller can switch between object and
    // key by changing the first argument alone.
    template <class T>
    static T* AddComponentFromInstantiate(std::string_view path, const engine::Vector3& position,
                                          const engine::Quaternion& rotation, engine::Transform* parent) {
        return AddComponentCheck<T>(CopyTemplate(path, [&](auto& t, const std::string& k) {
            return t.Instantiate(k, position, rotation, parent);
        }));
    }

    // Expects T to be on the template already. The copy is made before T is looked up, so a null
    // from that lookup leaves the copy in existence.
    template <class T>
    static T* GetComponentFromInstantiate(const engine::SceneObject* prefab) {
        return GetComponentCheck<T>(Copy(prefab, [&] { return engine::Instantiate(*prefab); }));
    }
    template <class T>
    static T* GetComponentFromInstantiate(const engine::SceneObject* prefab, engine::Transform* parent) {
        return GetComponentCheck<T>(Copy(prefab, [&] { return engine::Instantiate(*prefab, parent); }));
    }
    template <class T>
    static T* GetComponentFromInstantiate(const engine::SceneObject* prefab, engine::Transform* parent,
                                          bool instantiateInWorldSpace) {
        return GetComponentCheck<T>(
            Copy(prefab, [&] { return engine::Instantiate(*prefab, parent, instantiateInWorldSpace); }));
    }
    template <class T>
    static T* GetComponentFromInstantiate(const engine::SceneObject* prefab, const engine::Vector3& position,
                                          const engine::Quaternion& rotation) {
        return GetComponentCheck<T>(
            Copy(prefab, [&] { return engine::Instantiate(*prefab, position, rotation); }));
    }
    template <class T>
    static T* GetComponentFromInstantiate(const engine::SceneObject* prefab, const engine::Vector3& position,
                                          const engine::Quaternion& rotation, engine::Transform* parent) {
        return GetComponentCheck<T>(
            Copy(prefab, [&] { return engine::Instantiate(*prefab, position, rotation, parent); }));
    }

    // Takes the same checked path as the keyed Add overloads and differs only in the last step,
    // which looks T up and adds nothing.
    template <class T>
    static T* GetComponentFromInstantiate(std::string_view path) {
        return GetComponentCheck<T>(
            CopyTemplate(path, [&](auto& t, const std::string& k) { return t.Instantiate(k); }));
    }
    template <class T>
    static T* GetComponentFromInstantiate(std::string_view path, engine::Transform* parent) {
        return GetComponentCheck<T>(
            CopyTemplate(path, [&](auto& t, const std::string& k) { return t.Instantiate(k, parent); }));
    }
    template <class T>
    static T* GetComponentFromInstantiate(std::string_view path, engine::Transform* parent,
                                          bool instantiateInWorldSpace) {
        return GetComponentCheck<T>(CopyTemplate(path, [&](auto& t, const std::string& k) {
            return t.Instantiate(k, parent, instantiateInWorldSpace);
        }));
    }
    template <class T>
    static T* GetComponentFromInstantiate(std::string_view path, const engine::Vector3& position,
                                          const engine::Quaternion& rotation) {
        return GetComponentCheck<T>(CopyTemplate(
            path, [&](auto& t, const std::string& k) { return t.Instantiate(k, position, rotation); }));
    }
    template <class T>
    static T* GetComponentFromInstantiate(std::string_view path, const engine::Vector3& position,
                                          const engine::Quaternion& rotation, engine::Transform* parent) {
        return GetComponentCheck<T>(CopyTemplate(path, [&](auto& t, const std::string& k) {
            return t.Instantiate(k, position, rotation, parent);
        }));
    }

    static void ReportEmptyTemplate();
    static void ReportTemplateNotFound(std::string_view path);

private:
    // One check serves all the live-object overloads, whatever arguments their lambdas capture.
    // The callable runs at most once, and not at all when the template is rejected.
    template <class F>
    static engine::SceneObject* Copy(const engine::SceneObject* prefab, F&& instantiate) {
        // Exists also turns down an object that has been destroyed, where a plain null test would
        // let the stale pointer through.
        if (!engine::Exists(prefab)) {
            ReportEmptyTemplate();
            return nullptr;
        }
        return instantiate();
    }
    // The keyed counterpart of Copy: the registry is asked for the key before the callable runs,
    // so an unknown key is reported with its text and no copy is attempted.
    template <class F>
    static engine::SceneObject* CopyTemplate(std::string_view path, F&& instantiate) {
        // With no current engine there is no registry either; that case is reported like an
        // unknown key and gives null.
        engine::Engine* e = engine::Engine::CurrentOrNull();
        // The callables take the key as a std::string, so the view is copied once and the same
        // string serves both the check and the copying.
        std::string key(path);
        // The engine test must stay first, since the second half dereferences e.
        if (!e || !e->GetTemplates().Has(key)) {
            ReportTemplateNotFound(path);
            return nullptr;
        }
        return instantiate(e->GetTemplates(), key);
    }
    // Adds a T without looking for one already on the copy; a null copy was reported earlier, so
    // nothing is logged again.
    template <class T>
    static T* AddComponentCheck(engine::SceneObject* copy) {
        return copy ? copy->AddComponent<T>() : nullptr;
    }
    // A null result can mean that no copy was made or that the lookup found no T; only the first
    // has been logged by this struct.
    template <class T>
    static T* GetComponentCheck(engine::SceneObject* copy) {
        return copy ? copy->GetComponent<T>() : nullptr;
    }
};

}  // namespace core
