#pragma once
#include <memory>

#include "chapters/game/TumbraEnvironment.h"

namespace chapters {

// The selected spendable's environment in a spendable location: placed just under the 3D root,
// with the template's own rotation.
class TumbraSpendableEnvironment : public TumbraEnvironment {
public:
    // How far below the root the environment stands, so that the ground does not flicker with the
    // detected plane.
    static constexpr float GroundOffset = 0.01f;

    TumbraSpendableEnvironment() = default;
    TumbraSpendableEnvironment(const TumbraSpendableEnvironment& other) = default;

    void InstantiateEnvironment() override;

protected:
    std::shared_ptr<TumbraDataEnvironment> CurrentEnvironmentData() const override;
};

}  // namespace chapters
