#pragma once
#include <optional>
#include <string>

#include "core/ComponentSetup.h"
#include "core/IDataManager.h"
#include "engine/core/Delegate.h"

namespace core {

// Base of the data managers: tells subscribers when user data (coins, spendables, collectibles) or
// the audio settings changed, and reads and writes JSON files of the built-in data folder.
class DataManager : public ComponentSetup, public virtual IDataManager {
public:
    void Cleanup() override {}
    void Setup() override {}

    // Ordinary multicast subscription: a handler added twice is called twice.
    void AddOnUpdateUserData(DataHandler handler) override { OnUpdateUserData += std::move(handler); }
    void RemoveOnUpdateUserData(const DataHandler& handler) override { OnUpdateUserData -= handler; }
    void AddOnUpdateAudioData(DataHandler handler) override { OnUpdateAudioData += std::move(handler); }
    void RemoveOnUpdateAudioData(const DataHandler& handler) override { OnUpdateAudioData -= handler; }

    // Raise the matching event with this manager, when it has subscribers.
    void UpdateUserData() override;
    void UpdateAudioData() override;

protected:
    // The file's JSON read as a T (a record of engine/json). A missing or unreadable file or
    // malformed JSON logs an error and gives none. Defined in core/DataManagerJson.h, which pulls
    // in the JSON library: include that from the subclass's .cpp file.
    template <class T>
    std::optional<T> LoadJson(const std::string& fileName);
    // Writes the data as compact JSON, replacing the file's content; false (logged) on failure.
    template <class T>
    bool SaveJson(const T& data, const std::string& fileName);

    // The untyped halves of the two, for the templates.
    std::optional<std::string> ReadDataFile(const std::string& fileName) const;
    bool WriteDataFile(const std::string& fileName, const std::string& text) const;

private:
    // The built-in streaming-assets folder of the application's data, then the file name.
    static std::string GetPath(const std::string& fileName);

    engine::Delegate<void(IDataManager&)> OnUpdateUserData;
    engine::Delegate<void(IDataManager&)> OnUpdateAudioData;
};

}  // namespace core
