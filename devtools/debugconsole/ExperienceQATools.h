#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/debugconsole/DebugConsole.h"

namespace devtools {

// A per-game page of the chapter game: pick a chapter collectible, a level and a fraction of it,
// and override the player's experience on the backend, or store a pending level-up tutorial for
// a chapter. Without the chapter game's content data manager or collectibles the chapter list is
// empty and the operations only warn. Make with std::make_shared.
class ExperienceQATools : public engine::debugconsole::OptionContainer,
                          public std::enable_shared_from_this<ExperienceQATools> {
public:
    ExperienceQATools();

    const std::string& ChapterName() const { return _chapterName; }
    void SetChapterName(const std::string& value) { _chapterName = value; }
    int Level() const { return _level; }
    void SetLevel(int value) { _level = value; }
    float PercentXP() const { return _percentXP; }
    void SetPercentXP(float value) { _percentXP = value; }

    // (collectible id, display text) per chapter collectible, in the game's list order.
    const std::vector<std::pair<std::string, std::string>>& Collectibles() const { return _collectibles; }
    int ChapterIndex() const { return _chapterIndex; }

    std::vector<engine::debugconsole::OptionMember> Options() override;

    void RefreshChapters();
    void Back();
    void Next();
    void ApplyExperience();
    void SetLevelUpTutorialFlag();

private:
    void SelectChapter(int index);

    std::vector<std::pair<std::string, std::string>> _collectibles;
    int _chapterIndex = 0;
    std::string _chapterName;
    int _level = 1;
    float _percentXP = 0;
};

}  // namespace devtools
