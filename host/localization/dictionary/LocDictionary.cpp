/*
 * Keeps one translation table per language and answers text lookups from them, falling back from
 * the current language to English, then to the summary, then to the caller's placeholder. Setup
 * parses the built-in files into tables, makes this component the live instance and marks it
 * ready. A language switch picks the current table, tells listeners, and may start a coroutine
 * that waits for the backend's base URL and sends a request. Its answer is merged into the same
 * tables and listeners are told again. The static functions reach the live instance through
 * per-engine state and fall back to defaults when there is none.
 */
#include "host/localization/dictionary/LocDictionary.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "backend/legacy/DatabaseManager.h"
#include "backend/requests/RequestLocalizationDictionary.h"
#include "backend/web/BackendServices.h"
#include "backend/web/JsonParserHelper.h"
#include "backend/web/RequestImpl.h"
#include "engine/compat/Format.h"
#include "engine/compat/TextCasing.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "host/localization/dictionary/LocTableJson.h"
#include "host/localization/dictionary/SubDictionary.h"

namespace host {

namespace {

// Per engine, so each fresh engine starts without a dictionary and not ready.
struct Statics {
    engine::Ref<LocDictionary> instance;
    bool isReady = false;
};

// Null when no engine is current. The callers test for that, so static lookups outside an engine
// give placeholders or empty results.
Statics* CurrentStatics() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<Statics>() : nullptr;
}

struct Language {
    const char* code;
    const char* displayName;
};

// The order here becomes the order of the built-in files, and so of the supported languages that
// Setup derives from them. Codes are in lower case because lookups compare them exactly.
constexpr Language kLanguages[] = {
    {"en", "English"},  {"es", "Spanish"},    {"pt", "Portuguese"}, {"hi", "Hindi"},    {"bn", "Bengali"},
    {"gu", "Gujarati"}, {"kn", "Kannada"},    {"ml", "Malayalam"},  {"mr", "Marathi"},  {"ne", "Nepali"},
    {"pa", "Punjabi"},  {"ta", "Tamil"},      {"te", "Telugu"},     {"ur", "Urdu"},     {"si", "Sinhala"},
    {"jv", "Javanese"}, {"id", "Indonesian"}, {"vi", "Vietnamese"}, {"ja", "Japanese"}, {"ko", "Korean"},
};

// Null stands for both an absent and an unreadable file. The language loop skips nulls, while the
// summary files are passed on even when null.
LocDictionary::TextFile ReadTextFile(const std::string& path, const std::string& name) {
    if (!engine::File::Exists(path)) return nullptr;
    std::optional<std::vector<uint8_t>> bytes = engine::File::ReadAllBytes(path);
    return bytes ? std::make_shared<engine::content::TextAsset>(name, std::move(*bytes)) : nullptr;
}

// The URL counts as missing while the data manager does not exist, so the waiting coroutine can
// poll this from the start.
bool HasBaseUrl() {
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    return database && !database->BaseURL().empty();
}

}  // namespace

// --- Settings -----------------------------------------------------------------------------------

void LocDictionary::SetSummaryFiles(TextFile newStrings, TextFile updatedStrings,
                                    TextFile deprecatedStrings) {
    _newStrings = std::move(newStrings);
    _updatedStrings = std::move(updatedStrings);
    _deprecatedStrings = std::move(deprecatedStrings);
}

// Gathers the raw files without parsing them. Setup does the parsing, so this must run before
// Setup for the files to become tables.
void LocDictionary::UseBuiltInFiles(const std::string& folder) {
    _builtInTranslations.clear();
    for (const Language& language : kLanguages)
        if (TextFile file = ReadTextFile(engine::File::Combine(folder, std::string(language.code) + ".json"),
                                         language.code))
            _builtInTranslations.push_back(std::move(file));
    std::string summary = engine::File::Combine(folder, "Summary");
    // The asset is named by the file name without its extension, so "a.json" would be named "a".
    auto summaryFile = [&](const char* name) {
        return ReadTextFile(engine::File::Combine(summary, name),
                            std::filesystem::path(name).stem().string());
    };
    SetSummaryFiles(summaryFile(LocSummary::NewStringsFile), summaryFile(LocSummary::UpdatedKeysFile),
                    summaryFile(LocSummary::DeprecatedKeysFile));
}

// The streaming path's last part is swapped for "localization". Without an engine,
// "content/streaming" becomes "content/localization".
std::string LocDictionary::BuiltInFolder() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    std::filesystem::path streaming = e ? e->Paths().StreamingAssetsPath() : "content/streaming";
    return (streaming.parent_path() / "localization").generic_string();
}

// Goes through the virtual folder getter, so a subclass that overrides the folder moves the master
// sheet with it.
std::string LocDictionary::BuiltInAssetsCSV() const {
    return engine::File::Combine(BuiltInAssetsJson(), MasterCSVFileName);
}

// --- Static lookups -----------------------------------------------------------------------------

LocDictionary* LocDictionary::Instance() {
    Statics* s = CurrentStatics();
    return s ? s->instance.Get() : nullptr;
}

bool LocDictionary::IsReady() {
    Statics* s = CurrentStatics();
    return s && s->isReady;
}

void LocDictionary::SetIsReady(bool value) {
    if (Statics* s = CurrentStatics()) s->isReady = value;
}

// Tests readiness before touching the instance, so a half-built dictionary is not consulted while
// Setup is still filling it.
std::string LocDictionary::GetTranslation(const std::string& key, const std::string& placeholder) {
    if (!IsReady()) return placeholder;
    LocDictionary* dictionary = Instance();
    return dictionary ? dictionary->GetString(key, placeholder) : placeholder;
}

std::string LocDictionary::GetDefaultTranslation(const std::string& key, const std::string& placeholder) {
    LocDictionary* dictionary = Instance();
    return dictionary ? dictionary->GetEnglishString(key, placeholder) : placeholder;
}

std::string LocDictionary::AutoFormat(const std::string& input,
                                      const std::vector<std::string>& formatParams) {
    // Without parameters the text skips the formatter, so literal braces survive. With "3" and
    // "5", "{0} of {1}" becomes "3 of 5".
    if (formatParams.empty()) return input;
    // A malformed format comes back unchanged (the formatter logs it).
    return engine::compat::Format(
        input, std::vector<engine::compat::FormatArg>(formatParams.begin(), formatParams.end()));
}

std::string LocDictionary::CurrentLanguage() {
    LocDictionary* dictionary = Instance();
    return dictionary ? dictionary->_currentLanguage : std::string(DefaultLanguage);
}

void LocDictionary::SetCurrentLanguage(const std::string& toLanguage, bool requestLatest,
                                       bool /*removePreviousDictionary*/, const std::string& gameId) {
    if (LocDictionary* dictionary = Instance())
        dictionary->SetCurrentLanugageDictionary(toLanguage, requestLatest, gameId);
}

bool LocDictionary::TrySetHostLanguage(const std::string& languageCode) {
    if (languageCode.empty()) return false;
    if (languageCode.size() < 2) {
        engine::Debug::LogWarning("Language code [" + languageCode +
                                  "] is shorter than two characters; the language stays [" +
                                  CurrentLanguage() + "].");
        return false;
    }
    // Cutting to two characters drops the region: "pt-BR" becomes "pt", which matches the codes of
    // the language list.
    SetCurrentLanguage(engine::compat::ToLowerInvariant(languageCode.substr(0, 2)), true, true, "");
    return true;
}

bool LocDictionary::IsLanguageAvailable(const std::string& language) {
    LocDictionary* dictionary = Instance();
    // Tells whether a table is registered, not whether it holds texts. A language emptied by
    // RemoveTranslations still counts as available.
    return dictionary && dictionary->_translations.Contains(language);
}

const std::vector<std::string>& LocDictionary::SupportedLanguages() {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::vector<std::string> none;
    LocDictionary* dictionary = Instance();
    return dictionary ? dictionary->_supportedLanguages : none;
}

const std::vector<LocDictionary::LanguagePair>& LocDictionary::LoadedLanguages() {
    static const std::vector<LanguagePair> none;
    LocDictionary* dictionary = Instance();
    return dictionary ? dictionary->_loadedLanguages : none;
}

// --- Life cycle ---------------------------------------------------------------------------------

void LocDictionary::WhenCreated() {
    if (_setupOnAwake) Setup();
}

// Builds the state in a fixed order: take over as live instance, reset, load the summary, register
// the tables, subscribe, install the lookups, and raise the ready flag last. Without a current
// engine nothing is done, since there is nowhere to keep the instance.
void LocDictionary::Setup() {
    Statics* statics = CurrentStatics();
    if (!statics) return;
    // The newest dictionary wins: an earlier live one is destroyed, while running Setup again on
    // the same object must not destroy itself.
    if (LocDictionary* other = statics->instance.Get(); other && other != this) engine::Destroy(other);
    if (GetSceneObject()) engine::DontDestroyOnLoad(GetSceneObject());
    statics->instance = this;

    _loadedLanguages.clear();
    _translations.Clear();
    // Must precede the tables, because the summary is dereferenced unchecked once they are
    // registered.
    LoadLocalizationSummary();
    _currentTranslation = nullptr;
    _currentLanguage = DefaultLanguage;

    if (!_builtInTranslations.empty()) {
        // This list is built from the file names, before parsing. A file whose table does not
        // parse is still listed as supported, though it is missing from the loaded languages.
        _supportedLanguages.clear();
        for (const TextFile& file : _builtInTranslations)
            _supportedLanguages.push_back(file ? file->Name() : "");
        for (const TextFile& file : _builtInTranslations) {
            if (!file) continue;
            // A table that does not read is left out (LoadJsonString logs why).
            if (std::shared_ptr<SubDictionary> table = LoadJsonString(file->Text()))
                AddTranslations(file->Name(), table);
        }
        // Runs after the loop because the English table may come from any of the files. The table
        // is null when none supplied it.
        _summary->StripKeys(EnglishTable());
        // The texts now live in the tables, so the raw files can be released.
        _builtInTranslations.clear();
    }

    // Drops an earlier subscription first, so a repeated Setup does not handle each language event
    // twice.
    Cleanup();
    if (IPlatformService* platform = backend::BackendServices::GetPlatformService()) {
        _platformService = platform;
        platform->OnReceiveLanguage += engine::Bind(this, &LocDictionary::DoReceiveLanguage);
    }
    LocTranslations::SetSources(&LocDictionary::GetTranslation, &LocDictionary::GetDefaultTranslation);
    statics->isReady = true;
}

void LocDictionary::Cleanup() {
    // Removal relies on binding the same object and method as the subscription in Setup, so the
    // two expressions must stay in step. Clearing the reference afterwards makes a second call do
    // nothing.
    if (IPlatformService* platform = _platformService.Get())
        platform->OnReceiveLanguage -= engine::Bind(this, &LocDictionary::DoReceiveLanguage);
    _platformService = nullptr;
}

void LocDictionary::DoReceiveLanguage(const std::string& languageCode) {
    TrySetHostLanguage(languageCode);
}

// --- Instance lookups ---------------------------------------------------------------------------

const ISubDictionary* LocDictionary::EnglishTable() const {
    // Looked up anew on each call, so no pointer is held across a change to the tables. Callers
    // must handle null, which means English is not registered.
    const std::shared_ptr<ISubDictionary>* english = _translations.Find(DefaultLanguage);
    return english ? english->get() : nullptr;
}

void LocDictionary::LoadLocalizationSummary() {
    _summary.emplace(_newStrings, _updatedStrings, _deprecatedStrings);
}

LocSummary& LocDictionary::Summary() {
    // Built on first use, so lookups that need no ready flag also work before Setup has run.
    if (!_summary) LoadLocalizationSummary();
    return *_summary;
}

std::string LocDictionary::GetString(const std::string& key, const std::string& placeholder) {
    std::string text;
    // For English, an updated summary text takes precedence over the table, which may hold the
    // older wording. Other languages skip this step and use their own table first.
    if ((_currentLanguage.empty() || _currentLanguage == DefaultLanguage) && _summary &&
        _summary->IsStringUpdated(key, text))
        return text;
    if (_currentTranslation && _currentTranslation->ContainsKey(key) &&
        _currentTranslation->TryGetString(key, text))
        return text;
    // Reached for a key the current table lacks, so an untranslated text shows in English instead
    // of as a placeholder.
    return GetEnglishString(key, placeholder);
}

std::string LocDictionary::GetEnglishString(const std::string& key, const std::string& placeholder) {
    std::string text;
    const ISubDictionary* english = EnglishTable();
    if (english && english->ContainsKey(key) && english->TryGetString(key, text)) return text;
    LocSummary& summary = Summary();
    // An empty key goes straight to the placeholder and is not looked up in the summary.
    if (key.empty()) return placeholder;
    return summary.TryGetString(key, text) ? text : placeholder;
}

bool LocDictionary::ContainsKey(const std::string& key) const {
    const ISubDictionary* english = EnglishTable();
    // Being const, this cannot build the summary on demand. Before it exists, English alone
    // decides.
    return (english && english->ContainsKey(key)) || (_summary && _summary->ContainsKey(key));
}

std::vector<std::string> LocDictionary::GetAllCurrentKeys() const {
    const ISubDictionary* english = EnglishTable();
    std::vector<std::string> keys = english ? english->Keys() : std::vector<std::string>{};
    // Sorted so that the result does not depend on the order in which keys were added to the
    // table.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string LocDictionary::GetLanguageDisplayName(const std::string& languageName) const {
    const std::shared_ptr<ISubDictionary>* table = _translations.Find(languageName);
    return table ? (*table)->DisplayName() : "LANGUAGE NAME INVALID OR IT IS NOT LOADED";
}

// --- Tables -------------------------------------------------------------------------------------

void LocDictionary::AddTranslations(const std::string& language, const std::string& languageDisplayName,
                                    const Map& dictionary, engine::compat::DateTime modifiedOn) {
    // A known language is merged, with the date passed along for the table to weigh old against
    // new. The display name given here is then ignored, and no second entry is added to the loaded
    // languages.
    if (std::shared_ptr<ISubDictionary>* table = _translations.Find(language)) {
        (*table)->Append(dictionary, modifiedOn);
        return;
    }
    _translations.Set(language,
                      std::make_shared<SubDictionary>(language, languageDisplayName, dictionary, modifiedOn));
    _loadedLanguages.emplace_back(language, languageDisplayName);
}

void LocDictionary::AddTranslations(const std::string& language,
                                    std::shared_ptr<ISubDictionary> subDictionary) {
    if (!subDictionary) return;
    if (std::shared_ptr<ISubDictionary>* table = _translations.Find(language)) {
        (*table)->Append(subDictionary.get());
        return;
    }
    // Must come before the next statement, which moves the pointer away. The list takes the
    // table's own name, while the map is keyed by the language argument; in Setup that argument is
    // the file's name.
    _loadedLanguages.emplace_back(subDictionary->Name(), subDictionary->DisplayName());
    _translations.Set(language, std::move(subDictionary));
}

void LocDictionary::RemoveTranslations(const std::string& languageName) {
    // English is the fallback of the other languages, so emptying it would leave their missing
    // keys to the summary and the placeholder.
    if (languageName == DefaultLanguage) {
        engine::Debug::LogError("Cannot unload default language dictionary");
        return;
    }
    auto loaded = std::find_if(_loadedLanguages.begin(), _loadedLanguages.end(),
                               [&](const LanguagePair& pair) { return pair.first == languageName; });
    if (loaded != _loadedLanguages.end()) _loadedLanguages.erase(loaded);
    // The table is emptied in place rather than unregistered. If it is the current one, the shared
    // object loses its texts too and lookups fall through to English.
    if (std::shared_ptr<ISubDictionary>* table = _translations.Find(languageName)) (*table)->Cleanup();
}

void LocDictionary::Clear() {
    // Emptying comes before dropping the map because the current translation may share one of
    // these tables, and its texts would otherwise stay reachable there.
    for (auto& [language, table] : _translations) table->Cleanup();
    _translations.Clear();
}

std::shared_ptr<SubDictionary> LocDictionary::LoadJson(const std::string& path) {
    std::optional<std::string> text = engine::File::ReadAllText(path);
    return text ? LoadJsonString(*text) : nullptr;
}

std::shared_ptr<SubDictionary> LocDictionary::LoadJsonString(const std::string& json) {
    std::string error;
    std::shared_ptr<SubDictionary> table = SubDictionary::FromJson(json, error);
    // The parser may fail without giving a reason, so an empty error gets a general message.
    // Callers just test for null.
    if (!table)
        engine::Debug::LogError(error.empty() ? "Failed to parse localization table: not JSON." : error);
    return table;
}

// The match is exact and case-sensitive: "es" gives "Spanish", while "ES" gives the invalid code
// text.
std::string LocDictionary::LanguageNameToDisplayName(const std::string& name) {
    for (const Language& language : kLanguages)
        if (name == language.code) return language.displayName;
    return InvalidCode;
}

// The reverse lookup, equally exact: "Hindi" gives "hi". It expects the English display names of
// the language list.
std::string LocDictionary::LanguageDisplayNameToName(const std::string& name) {
    for (const Language& language : kLanguages)
        if (name == language.displayName) return language.code;
    return InvalidCode;
}

// --- Switching and downloads --------------------------------------------------------------------

void LocDictionary::SetCurrentLanugageDictionary(const std::string& toLanguage, bool requestLatest,
                                                 const std::string& gameId) {
    // Comes first so that an answer for the previous language cannot arrive in the middle of this
    // switch.
    DisposePendingRequest();
    _currentLanguage = engine::compat::ToLowerInvariant(toLanguage);
    if (std::shared_ptr<ISubDictionary>* table = _translations.Find(_currentLanguage)) {
        // Shares the registered table instead of copying it, so a later download merged into that
        // table shows up without another switch.
        _currentTranslation = *table;
    } else {
        engine::Debug::LogWarning("Language [" + toLanguage +
                                  "] is not currently loaded. Falling back onto default language [en].");
        // English itself may be unregistered. The current table is then null, which GetString
        // accepts.
        std::shared_ptr<ISubDictionary>* english = _translations.Find(DefaultLanguage);
        _currentTranslation = english ? *english : nullptr;
    }
    // Listeners refresh at once with the texts at hand. They are told again when a download has
    // been merged, so the switch does not wait for the network.
    RaiseStringsRefreshed();
    if (requestLatest) RequestTranslations(toLanguage, gameId);
}

void LocDictionary::RaiseStringsRefreshed() {
    // A copy: a handler may switch the language while the others still run.
    std::string language = _currentLanguage;
    LocTranslations::RefreshedEvent& refreshed = OnStringsRefreshed();
    // The event is tested first because raising it without handlers is not assumed to work.
    if (refreshed) refreshed(this, language);
}

void LocDictionary::RequestTranslations(const std::string& languageName, const std::string& gameId) {
    // Offline, no routine or request is started. The event is still raised, so a caller waiting
    // for the outcome of the request hears back.
    if (!_isInternetConnected) {
        RaiseStringsRefreshed();
        return;
    }
    // The handle is kept so that the next switch can stop a wait that has not yet reached the
    // request.
    _requestRoutine = StartRoutine(WaitForBaseUrlThenRequest(languageName, gameId));
}

// The strings are taken by value because the coroutine resumes in later frames, when references to
// the caller's arguments could be dangling.
engine::Routine LocDictionary::WaitForBaseUrlThenRequest(std::string languageName, std::string gameId) {
    // The platform service hands the host's base URL to the legacy data manager once the host's
    // data is in; until then there is nowhere to ask.
    while (!HasBaseUrl()) co_await engine::NextFrame{};
    SendRequest(languageName, gameId);
}

void LocDictionary::SendRequest(const std::string& languageName, const std::string& gameId) {
    auto parameters =
        std::make_shared<backend::RequestLocalizationDictionary::Parameters>(languageName, gameId);
    _request = std::make_shared<backend::RequestLocalizationDictionary>(parameters);
    _request->IsInternetConnected = _isInternetConnected;
    // The handler reads the answer's text from the request that answered (weakly held: the
    // request owns the handler).
    engine::Ref<LocDictionary> self(this);
    std::weak_ptr<backend::RequestLocalizationDictionary> answering = _request;
    auto downloaded = [self, answering](std::shared_ptr<backend::PayloadLocalizationDictionary> payload) {
        std::shared_ptr<backend::RequestLocalizationDictionary> request = answering.lock();
        // Without a live request or a web service the text is empty, which makes the merge use the
        // typed payload.
        std::string text =
            request && request->GetWebService() ? request->GetWebService()->ResponseText() : "";
        if (LocDictionary* dictionary = self.Get())
            dictionary->DoDictionaryDownloaded(std::move(payload), text);
    };
    // The same handler serves the cached and the fresh answer. One request can therefore merge
    // twice, with listeners told each time. Both are attached before sending, so an early answer
    // is not missed.
    _request->onCacheLoaded += downloaded;
    _request->onSuccess += downloaded;
    _request->Send();
}

void LocDictionary::DisposePendingRequest() {
    // Covers a switch that arrives while the base URL is still awaited, before any request exists.
    if (_requestRoutine) StopRoutine(_requestRoutine);
    _requestRoutine = {};
    // Moving the pointer out empties the member before disposal, so anything that runs during it
    // sees no pending request. The handlers are detached first, to keep a late answer from being
    // merged.
    if (std::shared_ptr<backend::RequestLocalizationDictionary> request = std::move(_request)) {
        request->onCacheLoaded = nullptr;
        request->onSuccess = nullptr;
        request->Dispose();
    }
}

void LocDictionary::DoDictionaryDownloaded(std::shared_ptr<backend::PayloadLocalizationDictionary> payload,
                                           const std::string& responseText) {
    if (!payload) return;
    // The answer's own text tells a null text (left out) from an empty one, which the typed
    // record cannot; the record serves when the text is not at hand.
    std::shared_ptr<LocTablesJson> tables;
    // The outcome is read from the pointer, not from the return value: if it stays null, the typed
    // payload is merged instead.
    if (!responseText.empty()) backend::JsonParserHelper::TryParseJson(responseText, tables);
    if (tables) {
        // Each table is registered under its own name rather than the key it had in the answer.
        // One answer may bring several languages, and each is merged or newly added.
        for (const auto& [key, table] : tables->translations)
            AddTranslations(table.name, table.display_name, table.Texts(), table.ModifiedOn());
    } else {
        for (const auto& [key, table] : payload->Translations)
            AddTranslations(table.Name, table.DisplayName, table.KeyToString, table.ModifiedOn);
    }
    // The merge may have brought English keys that the summary still covers, so the step from
    // Setup is repeated. It precedes the event so that listeners look up texts in the final state.
    Summary().StripKeys(EnglishTable());
    RaiseStringsRefreshed();
    engine::Debug::Log("Updated localization tables.");
    SetIsReady(true);
}

}  // namespace host
