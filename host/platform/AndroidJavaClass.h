#pragma once
#include <functional>
#include <memory>
#include <string>

#include "host/platform/AndroidJavaObject.h"

namespace host {

// A class of the Android host's Java side, opened by its full name, whose static methods without
// arguments hand out objects. The classes the game layer can open are registered per engine; a
// fresh engine knows the host's render callback class (HostRenderCallback), and tests or the host
// simulator may register their own stand-ins.
class AndroidJavaClass {
public:
    using StaticMethod = std::function<std::shared_ptr<AndroidJavaObject>()>;

    explicit AndroidJavaClass(std::string className);

    const std::string& ClassName() const { return _className; }
    bool Exists() const;
    // The object the static method returns; null (logged) when the class or method is unknown.
    std::shared_ptr<AndroidJavaObject> CallStatic(const std::string& method) const;

    // Adds or replaces a static method of a class on the current engine's class path.
    static void Register(const std::string& className, const std::string& method, StaticMethod staticMethod);

private:
    std::string _className;
};

}  // namespace host
