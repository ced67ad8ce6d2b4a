#pragma once
#include "location/ui/ISetup.h"

namespace chapters {

// A health bar: a value of a total, with the fraction kept beside them.
class IHealthBar : public location::ISetup {
public:
    virtual float Percent() const = 0;
    virtual void SetPercent(float value) = 0;
    virtual float Total() const = 0;
    virtual void SetTotal(float value) = 0;
    virtual float Value() const = 0;
    virtual void SetValue(float value) = 0;
    virtual void Set(float value, float total) = 0;
};

}  // namespace chapters
