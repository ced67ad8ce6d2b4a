#pragma once
#include <memory>

#include "engine/core/Routine.h"
#include "selector/content/GameAssetBundleManager.h"

namespace runner {

struct DashvaleContent;

// The runner's content loader: after the framework's bundles and collectible definitions it
// loads the runner's records (gameplay data, theme environments) into the runner's data manager,
// where the editor would have set them.
class DashvaleAssetBundleManager : public selector::GameAssetBundleManager {
protected:
    void LoadDone() override;

private:
    engine::Routine LoadRunnerContent();
    void LoadRunnerContentDone(const DashvaleContent& content);
};

}  // namespace runner
