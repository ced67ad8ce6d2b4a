#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "host/localization/LocTranslations.h"
#include "host/localization/dictionary/ISubDictionary.h"
#include "host/localization/dictionary/LocSummary.h"
#include "host/platform/IPlatformService.h"

namespace engine::content {
class TextAsset;
}
namespace backend {
class RequestLocalizationDictionary;
struct PayloadLocalizationDictionary;
}  // namespace backend

namespace host {

class SubDictionary;

// Turns text keys into the player's language: one table per language, built in with the app and
// merged with newer tables downloaded from the backend, English as the fallback of every key and
// the summary overlay for texts added since the tables were exported. One lives on the app's root
// object; the lookups are static and act on it, and it installs them in LocTranslations so that
// the texts of lower layers resolve through it too.
class LocDictionary : public engine::Component {
public:
    using Map = ISubDictionary::Map;
    using Tables = engine::OrderedMap<std::string, std::shared_ptr<ISubDictionary>>;
    using LanguagePair = std::pair<std::string, std::string>;  // code, display name
    using TextFile = std::shared_ptr<engine::content::TextAsset>;

    static constexpr const char* DefaultLanguage = "en";
    static constexpr const char* InvalidCode = "INVALID CODE";
    static constexpr const char* MasterCSVFileName = "master_csv.csv";

    // Scene settings. Each translation file is named by its language code and holds one table.
    bool SetupOnAwake() const { return _setupOnAwake; }
    void SetSetupOnAwake(bool value) { _setupOnAwake = value; }
    const std::vector<TextFile>& BuiltInTranslations() const { return _builtInTranslations; }
    void SetBuiltInTranslations(std::vector<TextFile> files) { _builtInTranslations = std::move(files); }
    void SetSummaryFiles(TextFile newStrings, TextFile updatedStrings, TextFile deprecatedStrings);
    // Fills the settings from a folder: "<code>.json" for each language of the language list that
    // is there (in the list's order), and the summary files of its "Summary" folder.
    void UseBuiltInFiles(const std::string& folder);
    // The app's built-in tables: content/localization beside the streaming assets.
    static std::string BuiltInFolder();

    // Static lookups on the live instance.
    // The current language's text; the placeholder until the dictionary is ready.
    static std::string GetTranslation(const std::string& key, const std::string& placeholder);
    // The English text, the summary's new text or the placeholder; no ready check.
    static std::string GetDefaultTranslation(const std::string& key, const std::string& placeholder);
    // The input formatted with "{0}", "{1}" ...; unchanged without parameters or when malformed.
    static std::string AutoFormat(const std::string& input, const std::vector<std::string>& formatParams);

    static std::string CurrentLanguage();
    // The switch: the lower-cased code becomes current, with its table when one is registered and
    // English otherwise; OnStringsRefreshed; then, with requestLatest, newer tables are asked for.
    // A switch empties no table (downloaded texts stay for the run), so removePreviousDictionary
    // has no effect; it stays for callers that pass the documented arguments. Every switch drops
    // the previous wait for the base URL and the previous download, so at most one of each runs.
    static void SetCurrentLanguage(const std::string& toLanguage, bool requestLatest = false,
                                   bool removePreviousDictionary = true, const std::string& gameId = "");
    // The host's language (a code or locale such as "ES-mx"): its first two letters in lower case,
    // with newer tables requested. Empty is ignored; shorter than two characters keeps the language
    // with a warning. Shared by the dictionary's language event, the app controller and the legacy
    // bridge. True when the language was switched.
    static bool TrySetHostLanguage(const std::string& languageCode);
    static bool IsLanguageAvailable(const std::string& language);
    static const std::vector<std::string>& SupportedLanguages();
    static const std::vector<LanguagePair>& LoadedLanguages();
    static bool IsReady();
    static void SetIsReady(bool value);
    // Raised with the dictionary and the current language after every switch and merged download.
    static LocTranslations::RefreshedEvent& OnStringsRefreshed() {
        return LocTranslations::OnStringsRefreshed();
    }
    // The live instance, or null.
    static LocDictionary* Instance();

    // Loads the built-in tables and the summary, follows the platform service's language event
    // and installs the lookups; the current language is English.
    void Setup();
    // Detaches from the platform service.
    void Cleanup();

    bool IsInternetConnected() const { return _isInternetConnected; }
    void SetIsInternetConnected(bool value) { _isInternetConnected = value; }

    // The text of the current language, "" when missing; no ready check.
    std::string operator[](const std::string& key) { return GetString(key, ""); }
    // English or the summary's new texts have the key.
    bool ContainsKey(const std::string& key) const;
    // English keys, sorted.
    std::vector<std::string> GetAllCurrentKeys() const;
    std::string GetLanguageDisplayName(const std::string& languageName) const;
    LocSummary& GetCurrentLocalizationSummary() { return Summary(); }
    LocSummary& Summary();
    const Tables& Translations() const { return _translations; }
    const std::map<std::string, std::string>& RequiresLocalization() const { return _requiresLocalization; }

    // Merges into the registered table, or registers a new one.
    virtual void AddTranslations(const std::string& language, const std::string& languageDisplayName,
                                 const Map& dictionary, engine::compat::DateTime modifiedOn);
    virtual void AddTranslations(const std::string& language, std::shared_ptr<ISubDictionary> subDictionary);
    // Empties the table (it stays registered); English cannot be removed.
    void RemoveTranslations(const std::string& languageName);
    // Empties and unregisters every table.
    void Clear();
    // A table from a file or a text; null (logged) when it does not read.
    virtual std::shared_ptr<SubDictionary> LoadJson(const std::string& path);
    std::shared_ptr<SubDictionary> LoadJsonString(const std::string& json);
    static std::string LanguageNameToDisplayName(const std::string& name);
    static std::string LanguageDisplayNameToName(const std::string& name);

    // Authoring: the master sheet with every language side by side, read into the tables.
    void LoadMasterCSV() { LoadCSV(BuiltInAssetsCSV()); }
    void LoadCSV(const std::string& path);
    // One row of the sheet; false stops the import (a duplicate key or a surplus cell, logged).
    bool HandleCSVLine(int rowNumber, const std::vector<std::string>& cells);
    // Spaces inside markup tags and format braces removed.
    static std::string StripSpacesInsideTagsOrBraces(const std::string& text);
    // The import's columns (display name, texts); empty outside an import.
    const std::vector<std::pair<std::string, Map>>& Languages() const { return languages; }
    // The authoring folder of the tables and the master sheet's path.
    virtual std::string BuiltInAssetsJson() const { return BuiltInFolder(); }
    virtual std::string BuiltInAssetsCSV() const;

    void WhenCreated() override;

private:
    std::string GetString(const std::string& key, const std::string& placeholder);
    std::string GetEnglishString(const std::string& key, const std::string& placeholder);
    const ISubDictionary* EnglishTable() const;
    void LoadLocalizationSummary();
    void SetCurrentLanugageDictionary(const std::string& toLanguage, bool requestLatest,
                                      const std::string& gameId);
    void RaiseStringsRefreshed();
    void RequestTranslations(const std::string& languageName, const std::string& gameId);
    engine::Routine WaitForBaseUrlThenRequest(std::string languageName, std::string gameId);
    void SendRequest(const std::string& languageName, const std::string& gameId);
    void DisposePendingRequest();
    void DoReceiveLanguage(const std::string& languageCode);
    void DoDictionaryDownloaded(std::shared_ptr<backend::PayloadLocalizationDictionary> payload,
                                const std::string& responseText);

    bool _setupOnAwake = false;
    std::vector<TextFile> _builtInTranslations;
    TextFile _newStrings;
    TextFile _updatedStrings;
    TextFile _deprecatedStrings;
    Tables _translations;
    std::vector<std::string> _supportedLanguages;
    std::vector<LanguagePair> _loadedLanguages;
    std::shared_ptr<ISubDictionary> _currentTranslation;
    std::string _currentLanguage = DefaultLanguage;
    engine::Ref<IPlatformService> _platformService;
    std::map<std::string, std::string> _requiresLocalization;
    bool _isInternetConnected = true;
    std::optional<LocSummary> _summary;
    std::vector<std::pair<std::string, Map>> languages;
    // At most one wait for the base URL and one download at a time.
    engine::RoutineHandle _requestRoutine;
    std::shared_ptr<backend::RequestLocalizationDictionary> _request;
};

}  // namespace host
