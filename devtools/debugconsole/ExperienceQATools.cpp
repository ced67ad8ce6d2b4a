/*
 * Lets a tester choose a chapter, level and progress and send them to the backend as an experience
 * override. RefreshChapters copies the chapter collectibles into a list, and Back and Next move an
 * index through it. ApplyExperience and SetLevelUpTutorialFlag act on the entry at that index. The
 * backend's answer goes to the player data manager, so the game's own experience changes only
 * after a successful request.
 */
#include "devtools/debugconsole/ExperienceQATools.h"

#include "backend/payloads/ExperienceOverride.h"
#include "backend/payloads/PayloadExperienceInfo.h"
#include "backend/requests/RequestExperienceOverride.h"
#include "backend/web/BackendServices.h"
#include "chapters/bridge/BridgeGameManager.h"
#include "chapters/data/TumbraDataManager.h"
#include "chapters/data/TumbraUserGameDataManager.h"
#include "chapters/forest/ForestGameManager.h"
#include "chapters/goldencircle/GoldenCircleGameManager.h"
#include "chapters/kingdom/KingdomGameManager.h"
#include "chapters/training/TrainingGameManager.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "devtools/debugconsole/OptionValues.h"
#include "engine/compat/Format.h"
#include "engine/core/Log.h"
#include "session/data/DataCollectible.h"

namespace devtools {

namespace dc = engine::debugconsole;

namespace {

// Gives null when there is no app controller, which callers turn into a null manager and handle
// like one of the wrong type.
core::IAppDataManager* AppData() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    return app ? app->GetAppDataManager() : nullptr;
}

constexpr const char* kNoChapters = "ExperienceQATools: no chapter collectibles loaded, nothing to select";

}  // namespace

ExperienceQATools::ExperienceQATools() : dc::OptionContainer("ExperienceQATools") {
    _level = 1;
    // The list must be filled before the first name is taken from it; with no chapters the name
    // stays empty and the index stays 0.
    RefreshChapters();
    if (!_collectibles.empty()) _chapterName = _collectibles[0].second;
}

std::vector<dc::OptionMember> ExperienceQATools::Options() {
    auto member = [](const char* name, const char* category, const char* label) {
        dc::OptionMember m;
        m.name = name;
        m.category = category;
        m.label = label;
        return m;
    };
    // Turns a member function into an operation. The stored closure keeps a copy of the function
    // pointer and a plain pointer to this page, so it must not be invoked after the page is gone.
    auto op = [this, &member](const char* name, const char* category, const char* label,
                              void (ExperienceQATools::*f)()) {
        dc::OptionMember m = member(name, category, label);
        m.invoke = [this, f] { (this->*f)(); };
        return m;
    };
    dc::OptionMember chapter = member("ChapterName", "XP Overrider", "Chapter Name");
    chapter.get = [this] { return dc::OptionValue(ChapterName()); };
    chapter.set = [this](const dc::OptionValue& v) { SetChapterName(OptionText(v)); };
    dc::OptionMember level = member("Level", "XP Overrider", "Level");
    // These bounds belong to the console option only; SetLevel stores whatever it is given.
    level.min = 1;
    level.max = 7;
    level.increment = 1;
    level.get = [this] { return dc::OptionValue(Level()); };
    level.set = [this](const dc::OptionValue& v) { SetLevel(OptionInt(v)); };
    dc::OptionMember percent = member("PercentXP", "XP Overrider", "% of level");
    percent.min = 0;
    // Progress is a fraction of the level and the limit stays just under a full one. From 0, three
    // steps reach 0.75, while a fourth would give 1 and pass the maximum.
    percent.max = 0.9999;
    percent.increment = 0.25;
    percent.get = [this] { return dc::OptionValue(PercentXP()); };
    percent.set = [this](const dc::OptionValue& v) { SetPercentXP(OptionFloat(v)); };
    return {chapter,
            level,
            percent,
            op("Back", "XP Overrider", "<", &ExperienceQATools::Back),
            op("Next", "XP Overrider", ">", &ExperienceQATools::Next),
            op("ApplyExperience", "XP Overrider", "Apply Experience", &ExperienceQATools::ApplyExperience),
            op("SetLevelUpTutorialFlag", "XP Overrider", "Set Level-Up Tutorial Flag",
               &ExperienceQATools::SetLevelUpTutorialFlag),
            op("RefreshChapters", "", "", &ExperienceQATools::RefreshChapters)};
}

// Rebuilds the list from the content manager and keeps the index inside it. Null collectibles are
// left out, so an index counts the entries kept here and not those in the game's list. The shown
// name is not updated; SelectChapter does that.
void ExperienceQATools::RefreshChapters() {
    _collectibles.clear();
    core::IAppDataManager* appData = AppData();
    auto* game = dynamic_cast<chapters::TumbraDataManager*>(appData ? appData->GetGameDataManager() : nullptr);
    if (game)
        for (const std::shared_ptr<session::DataCollectible>& collectible : game->Collectibles())
            if (collectible) _collectibles.emplace_back(collectible->Id, collectible->DisplayName.ToString());
    if (_collectibles.empty()) {
        _chapterIndex = 0;
        return;
    }
    // Brings the index back into range after the list has shrunk: index 4 with 3 entries becomes
    // 1. The empty case has to return earlier, since a remainder by zero is undefined.
    _chapterIndex %= static_cast<int>(_collectibles.size());
}

// The index must be within a non-empty list, which Back and Next ensure. Index and name are set
// together before the console is told, so it reads the new name.
void ExperienceQATools::SelectChapter(int index) {
    _chapterIndex = index;
    _chapterName = _collectibles[index].second;
    RaisePropertyChanged("ChapterName");
}

void ExperienceQATools::Back() {
    RefreshChapters();
    if (_collectibles.empty()) {
        engine::Debug::LogWarning(kNoChapters);
        return;
    }
    // Wraps at the start: with 5 chapters, index 0 steps to 4 and index 3 to 2.
    SelectChapter(_chapterIndex == 0 ? static_cast<int>(_collectibles.size()) - 1 : _chapterIndex - 1);
}

void ExperienceQATools::Next() {
    // Refreshing before the step makes it work on the chapters loaded now, even if there were none
    // when the page was made.
    RefreshChapters();
    if (_collectibles.empty()) {
        engine::Debug::LogWarning(kNoChapters);
        return;
    }
    // Wraps at the end: with 5 chapters, index 4 gives 5 % 5, which is 0.
    SelectChapter((_chapterIndex + 1) % static_cast<int>(_collectibles.size()));
}

// Uses the list as last refreshed, without reading the chapters again, so the index still points
// at the entry it was set for.
void ExperienceQATools::ApplyExperience() {
    if (_collectibles.empty()) {
        engine::Debug::LogWarning(kNoChapters);
        return;
    }
    const auto& [collectibleId, displayText] = _collectibles[_chapterIndex];
    engine::Debug::Log(engine::compat::Format("ApplyExperience({0}, {1}, {2})", _level, _percentXP, displayText));
    auto parameters = std::make_shared<backend::RequestExperienceOverride::Parameters>();
    // The backend counts levels from 0.
    parameters->experienceOverride.Level = _level - 1;
    // Progress goes out unchanged beside the shifted level: level 3 at 0.5 is sent as Level 2 and
    // Progress 0.5.
    parameters->experienceOverride.Progress = _percentXP;
    parameters->experienceOverride.CollectibldId = collectibleId;
    auto request = std::make_shared<backend::RequestExperienceOverride>(parameters);
    // The handler captures nothing from the page, so it can run after the page is gone. It looks
    // up the data manager when the answer arrives.
    request->onSuccess += [](std::shared_ptr<backend::PayloadExperienceInfo> answer) {
        if (!answer) return;
        // Adds back the 1 taken off when sending, so an answered level of 2 is logged as 3.
        engine::Debug::Log(engine::compat::Format("Request successful: [{0}] {1} / {2}", answer->level + 1,
                                                  answer->currentXP, answer->nextLevelXP));
        core::IAppDataManager* appData = AppData();
        auto* user =
            dynamic_cast<chapters::TumbraUserGameDataManager*>(appData ? appData->GetUserGameDataManager() : nullptr);
        if (!user) {
            engine::Debug::LogWarning(
                "ExperienceQATools: no chapter game player data manager, the new experience is not applied");
            return;
        }
        user->ProcessXPOverride(*answer);
    };
    request->onError += [](backend::IWebService*) { engine::Debug::LogError("XP Request failed."); };
    // Sent last, once both handlers are attached, so neither outcome can be missed.
    request->Send();
}

// Stores the tutorial level with the manager whose chapter matches the selected display text. A
// name that matches none of them changes nothing and logs nothing.
void ExperienceQATools::SetLevelUpTutorialFlag() {
    if (_collectibles.empty()) {
        engine::Debug::LogWarning(kNoChapters);
        return;
    }
    // The same shift from 1-based to 0-based as in ApplyExperience: level 1 on the page is stored
    // as 0.
    const int level = _level - 1;
    const std::string& name = _collectibles[_chapterIndex].second;
    // Exact and case-sensitive, as the chapters' display texts are authored.
    if (name == "kingdom")
        chapters::KingdomGameManager::SetTutorialLevel(level);
    else if (name == "golden circle")
        chapters::GoldenCircleGameManager::SetTutorialLevel(level);
    else if (name == "bridge")
        chapters::BridgeGameManager::SetTutorialLevel(level);
    else if (name == "forest")
        chapters::ForestGameManager::SetTutorialLevel(level);
    else if (name == "training")
        chapters::TrainingGameManager::SetTutorialLevel(level);
}

}  // namespace devtools
