#pragma once
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every weak handle to it. Cleared the moment the object is destroyed,
// so a handle never needs to touch the object to know it is gone.
struct Liveness {
    Object* object = nullptr;
};
}  // namespace detail

// Base of everything the engine can destroy and hand out weak handles to: scene objects,
// components and data assets.
class Object {
public:
    Object();
    // A copy is a new object: its own instance id and liveness. While a hierarchy is cloned, the
    // copy of an object in it takes the liveness block made for it before copying began, so that
    // handles copied earlier already point at it.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int InstanceId() const { return _instanceId; }
    bool IsAlive() const { return _life->object != nullptr; }
    const std::shared_ptr<detail::Liveness>& Life() const { return _life; }

    // The short name of the dynamic type ("KingdomGameplay"), stable across builds, for code that
    // keys preferences or identification on class names.
    virtual std::string TypeName() const;

    // Exact-type and is-a tests.
    template <class T>
    bool IsExactly() const {
        return typeid(*this) == typeid(T);
    }
    template <class T>
    bool Is() const {
        return dynamic_cast<const T*>(this) != nullptr;
    }

protected:
    // An object that takes a liveness block made for it in advance (a scene object's clone).
    explicit Object(std::shared_ptr<detail::Liveness> life);
    // Turns every handle to this object false.
    void MarkDead() { _life->object = nullptr; }
    friend class Engine;
    friend class SceneObject;

private:
    int _instanceId;
    std::shared_ptr<detail::Liveness> _life;
};

// The short (namespace-less) name of a type, demangled.
std::string ShortTypeName(const std::type_info& type);
// The full name with its namespaces, written the managed way ("Tumbra.KingdomGameplay").
std::string FullTypeName(const std::type_info& type);

}  // namespace engine
