#pragma once

namespace chapters {

// The player's shield as those it protects see it: a raised shield may block a blow.
class IShieldSpendableAbility {
public:
    virtual ~IShieldSpendableAbility() = default;
    virtual bool IsRaised() const = 0;
    virtual bool TryBlock() = 0;
};

}  // namespace chapters
