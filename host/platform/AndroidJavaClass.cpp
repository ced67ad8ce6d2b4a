/*
 * Looks up static methods by class and method name in a two-level map held in the engine's
 * registry, and calls the function found there. An AndroidJavaClass holds just its name, so
 * creating one never fails and a class registered later is still found. Without an engine no class
 * exists.
 */
#include "host/platform/AndroidJavaClass.h"

#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/HostRenderCallback.h"

namespace host {

namespace {

struct ClassPath {
    std::map<std::string, std::map<std::string, AndroidJavaClass::StaticMethod>> classes;

    ClassPath() {
        // The host keeps one callback object for the app's whole life.
        auto callback = std::make_shared<HostRenderCallback>();
        // The lambda holds the shared pointer, so repeated calls hand out the same callback
        // object.
        classes[HostRenderCallback::ClassName][HostRenderCallback::InstanceMethod] = [callback] { return callback; };
    }
};

ClassPath* Path() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<ClassPath>() : nullptr;
}

}  // namespace

AndroidJavaClass::AndroidJavaClass(std::string className) : _className(std::move(className)) {}

bool AndroidJavaClass::Exists() const {
    ClassPath* p = Path();
    return p && p->classes.count(_className) > 0;
}

std::shared_ptr<AndroidJavaObject> AndroidJavaClass::CallStatic(const std::string& method) const {
    ClassPath* p = Path();
    if (!p || !p->classes.count(_className)) {
        DeveloperLog::LogError("AndroidJavaClass: class " + _className + " not found");
        return nullptr;
    }
    auto cls = p->classes.find(_className);
    auto m = cls->second.find(method);
    // An empty function counts as a missing method, because calling an empty std::function throws.
    if (m == cls->second.end() || !m->second) {
        DeveloperLog::LogError("AndroidJavaClass: " + _className + " has no static method " + method);
        return nullptr;
    }
    return m->second();
}

void AndroidJavaClass::Register(const std::string& className, const std::string& method, StaticMethod staticMethod) {
    // Without an engine the registration is dropped silently.
    if (ClassPath* p = Path()) p->classes[className][method] = std::move(staticMethod);
}

}  // namespace host
