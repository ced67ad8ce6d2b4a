#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chapters/scene/postgame/TumbraPostgameChapterUnlockUI.h"
#include "chapters/scene/postgame/TumbraPostgameWeaponUnlockUI.h"
#include "chapters/scene/postgame/TumbraPostgameXPLevelUpUI.h"
#include "chapters/scene/postgame/TumbraTrainingPostgameNewWeaponUI.h"

namespace engine {
class Texture2D;
}

namespace devtools {

// The test data of one post-game screen. Each kind holds the fields of one screen record.
class TumbraOutroData {
public:
    virtual ~TumbraOutroData() = default;
    // The asset's name, for the log.
    std::string name;
};

// The spendables-earned summary: item names and, at the same positions, their icons.
class TumbraPostgameTrainingSummaryFlowUITestParameters : public TumbraOutroData {
public:
    std::vector<std::string> ItemNames;
    std::vector<std::shared_ptr<engine::Texture2D>> ItemIcons;
};

class TumbraPostgameTrainingNewWeaponFlowUITestParameters : public TumbraOutroData {
public:
    chapters::TumbraTrainingPostgameNewWeaponUI::TumbraOutroUIDataTrainingWeaponScreen Parameters;
};

class TumbraOutroTestDataXP : public TumbraOutroData {
public:
    chapters::TumbraPostgameXPLevelUpUI::TumbraOutroUIDataXPEarned Parameters;
};

class TumbraOutroTestDataLevelUp : public TumbraOutroData {
public:
    chapters::TumbraPostgameXPLevelUpUI::TumbraOutroUIDataLevelUp Parameters;
};

class TumbraOutroTestDataWeaponUnlocked : public TumbraOutroData {
public:
    chapters::TumbraPostgameWeaponUnlockUI::TumbraOutroUIDataWeaponUnlockScreen Parameters;
};

class TumbraOutroTestDataChapterUnlocked : public TumbraOutroData {
public:
    chapters::TumbraPostgameChapterUnlockUI::TumbraOutroUIDataChapterUnlockScreen Parameters;
};

}  // namespace devtools
