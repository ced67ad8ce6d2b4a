#pragma once
#include "location/core/IMonster.h"

namespace chapters {

class Demon;

// A demon as its managers and the weapons see it.
class IDemon : public location::IMonster {
public:
    virtual Demon* GetDemon() = 0;
    virtual void ShowSpendablesIndicator() = 0;
    virtual void HideSpendablesIndicator() = 0;
};

}  // namespace chapters
