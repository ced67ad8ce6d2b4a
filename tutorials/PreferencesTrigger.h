#pragma once
#include <string>

#include "tutorials/ITutorialTrigger.h"

namespace tutorials {

// Fires on the first event of any kind while its preferences key is absent, then never again.
class PreferencesTrigger : public ITutorialTrigger {
public:
    explicit PreferencesTrigger(std::string key);

    void RegisterEvent(GameEvent gameEvent) override;

private:
    std::string _key;
};

}  // namespace tutorials
