#pragma once
#include "engine/core/Object.h"
#include "location/core/Factory.h"

namespace location {

// Makes the floating score texts from the template registered under "PopupMessage".
class PopupMessageFactory : public Factory<engine::Object> {
public:
    static constexpr const char* PopupMessageId = "PopupMessage";

    engine::SceneObject* GetNewInstance(engine::Transform* parent = nullptr) const;
};

}  // namespace location
