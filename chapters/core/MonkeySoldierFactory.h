#pragma once
#include <string>

#include "chapters/core/ChapterFactory.h"
#include "chapters/data/NiraConstants.h"

namespace chapters {

class MonkeySoldier;

// Makes the monkey soldiers, always from the "MonkeySoldier" template: the key asked for is
// ignored.
class MonkeySoldierFactory : public ComponentFactory<MonkeySoldier> {
public:
    // Templates only so that they compile where the product is complete.
    template <class T = MonkeySoldier>
    T* GetNewInstance(const std::string&) const {
        return this->GetInstance(NiraConstants::FactoryTypes::Characters::MonkeySoldier, nullptr);
    }
    template <class T = MonkeySoldier>
    T* GetNewInstance(const std::string&, engine::Transform* parent) const {
        return this->GetInstance(NiraConstants::FactoryTypes::Characters::MonkeySoldier, parent);
    }
};

}  // namespace chapters
