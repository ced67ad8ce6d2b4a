#pragma once
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

// The key-value preferences store, kept in one JSON file (e.g. "prefs.json" in the persistent-data
// folder).
//
// Each key holds one typed value: int, float or string. Setting a key replaces its value and type;
// getting it as another type gives the default, as the engine's store does.
//
// The file is read once, at construction. A missing file is an empty store; a file that cannot be
// read or parsed is logged, kept beside as name + ".corrupt", and the store starts empty.
// Changes reach the disk only through Save() - the engine calls it when the application quits,
// and callers that need a value to survive a crash call it themselves. Deliberately not on
// destruction: a destructor cannot report a failure, and a test's throwaway store must not
// overwrite files. Save() replaces the file atomically (File::WriteAtomically), so a crash
// mid-save leaves the previous store intact.
class Prefs {
public:
    explicit Prefs(std::filesystem::path file);
    virtual ~Prefs() = default;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetString(const std::string& key, std::string value);
    int GetInt(const std::string& key, int def = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float def = 0.0f) const;
    void SetFloat(const std::string& key, float value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Every key but those named.
    void DeleteAllExcept(std::span<const std::string_view> keep);

    // Writes the store; false (logged) when the file could not be replaced.
    bool Save();

    const std::filesystem::path& FilePath() const { return _file; }

protected:
    // Runs between writing the temporary file and renaming it over the store; returning false
    // stops the save there. Tests override it to simulate a crash at that moment.
    virtual bool BeforeReplace(const std::filesystem::path& temporaryFile);

private:
    using Value = std::variant<int, float, std::string>;
    template <class T>
    T Get(const std::string& key, T def) const;
    void Set(const std::string& key, Value value);
    void Load();

    std::filesystem::path _file;
    mutable std::mutex _mutex;  // the store may be touched from worker-thread completions too
    std::unordered_map<std::string, Value> _values;
};

}  // namespace engine
