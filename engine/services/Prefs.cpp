/*
 * Keeps typed preferences in an in-memory map and carries them to and from one JSON file. The
 * constructor runs Load, which fills the map once; after that the getters and setters touch only
 * the map, under the mutex, and nothing reaches the disk until Save. Save copies the map into the
 * file form while locked, then writes that copy after unlocking. An entry's type survives the
 * round trip because the file has a separate section for each type.
 */
#include "engine/services/Prefs.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/services/FileUtil.h"

namespace engine {

namespace {

// The file form: one section per type, keys sorted so that saves are stable and diffable.
struct PrefsFile {
    // std::map iterates in key order, unlike the unordered map held in memory, so equal stores
    // give equal text.
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    static constexpr auto JsonFields() {
        return std::tuple{json::Field("int", &PrefsFile::ints), json::Field("float", &PrefsFile::floats),
                          json::Field("string", &PrefsFile::strings)};
    }
};

}  // namespace

Prefs::Prefs(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

// Called only from the constructor, so it fills _values without taking the mutex.
void Prefs::Load() {
    // A write killed before its rename leaves its temporary file; nothing will ever read it.
    if (int stale = File::RemoveStaleTemporaries(_file); stale > 0)
        Debug::Log("Removed " + std::to_string(stale) + " stale temporary preferences file(s)");
    // Returning here keeps a first run from reaching the set-aside branch below, which is meant
    // for files that exist but can't be used.
    if (!File::Exists(_file)) {
        if (File::DirectoryExists(_file))
            Debug::LogError("Preferences file is a folder: " + _file.generic_string());
        return;
    }
    PrefsFile parsed;
    std::optional<std::string> text = File::ReadAllText(_file);
    // Parsing goes into a local record, so a file that fails halfway leaves _values empty rather
    // than partly filled.
    if (text && json::Read(*text, parsed, {.logErrors = true})) {
        // A key present in several sections ends with the last one merged: string wins over float,
        // and float over int.
        for (auto& [k, v] : parsed.ints) _values[k] = v;
        for (auto& [k, v] : parsed.floats) _values[k] = v;
        for (auto& [k, v] : parsed.strings) _values[k] = std::move(v);
        return;
    }
    // Keep the bad file for inspection instead of overwriting it with the next save.
    std::filesystem::path aside = _file;
    aside += ".corrupt";
    Debug::LogError("Preferences file is unreadable, starting empty; kept as " + aside.generic_string());
    File::Move(_file, aside, true);
}

// Returns a copy, so the result stays valid after the lock is released and another thread changes
// the entry.
template <class T>
T Prefs::Get(const std::string& key, T def) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return def;
    // get_if gives null when the entry holds another type; an int 1 read as float yields the
    // default, not 1.0.
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : def;
}

void Prefs::Set(const std::string& key, Value value) {
    std::lock_guard lock(_mutex);
    _values[key] = std::move(value);
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    return Get<std::string>(key, def);
}
void Prefs::SetString(const std::string& key, std::string value) {
    Set(key, std::move(value));
}
int Prefs::GetInt(const std::string& key, int def) const {
    return Get<int>(key, def);
}
void Prefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}
float Prefs::GetFloat(const std::string& key, float def) const {
    return Get<float>(key, def);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

bool Prefs::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    _values.erase(key);
}

void Prefs::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
}

void Prefs::DeleteAllExcept(std::span<const std::string_view> keep) {
    std::lock_guard lock(_mutex);
    std::erase_if(_values, [&](const auto& entry) {
        return std::find(keep.begin(), keep.end(), entry.first) == keep.end();
    });
}

bool Prefs::BeforeReplace(const std::filesystem::path&) {
    return true;
}

bool Prefs::Save() {
    PrefsFile out;
    {
        // The lock covers only the copying, so other threads can use the store during the slow
        // disk write.
        std::lock_guard lock(_mutex);
        for (const auto& [k, v] : _values) {
            if (auto i = std::get_if<int>(&v))
                out.ints[k] = *i;
            else if (auto f = std::get_if<float>(&v))
                out.floats[k] = *f;
            else
                out.strings[k] = std::get<std::string>(v);
        }
    }
    // A bare file name such as "prefs.json" has no parent path, so there is no folder to create.
    if (_file.has_parent_path() && !File::DirectoryExists(_file.parent_path()) &&
        !File::CreateDirectory(_file.parent_path()))
        return false;
    // The lambda goes through the virtual call, so a derived class's override decides whether the
    // rename happens.
    return File::WriteAtomically(_file, json::Write(out, {.indented = true}),
                                 [this](const std::filesystem::path& temp) { return BeforeReplace(temp); });
}

}  // namespace engine
