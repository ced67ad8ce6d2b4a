#pragma once
#include <string>

#include "chapters/core/ChapterFactory.h"
#include "chapters/data/NiraConstants.h"

namespace chapters {

class Demon;

// Makes the demons: the "Demon" template, or the template of a monster id.
class DemonFactory : public ComponentFactory<Demon> {
public:
    // Templates only so that they compile where the product is complete.
    template <class T = Demon>
    T* GetNewInstance() const { return this->GetInstance(NiraConstants::FactoryTypes::Characters::Demon, nullptr); }
    template <class T = Demon>
    T* GetNewInstance(engine::Transform* parent) const {
        return this->GetInstance(NiraConstants::FactoryTypes::Characters::Demon, parent);
    }
    template <class T = Demon>
    T* GetNewInstance(const std::string& monsterId) const { return this->GetInstance(monsterId, nullptr); }
    template <class T = Demon>
    T* GetNewInstance(const std::string& monsterId, engine::Transform* parent) const {
        return this->GetInstance(monsterId, parent);
    }
};

}  // namespace chapters
