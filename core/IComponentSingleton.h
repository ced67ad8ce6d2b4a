#pragma once
#include "core/IComponentSetup.h"

namespace core {

template <class T>
class IComponentSingleton : public virtual IComponentSetup {
public:
    // Destroys the singleton's scene object.
    virtual void Remove() = 0;
};

}  // namespace core
