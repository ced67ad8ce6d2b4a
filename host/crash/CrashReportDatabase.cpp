/*
 * Keeps crash reports as files in one folder with no index in memory: every listing reads the
 * folder afresh, so the files themselves are the state. Adding writes the new file first and then
 * prunes through the same listing that readers get, and that listing also deletes files it cannot
 * use.
 */
#include "host/crash/CrashReportDatabase.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/crypto/Guid.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

namespace host {

namespace {
// The id becomes a file name: only a GUID in its plain text form may.
bool IsStorableId(const std::string& uuid) {
    // Parsing alone is not enough: the GUID must print back as the same text, so one GUID has
    // exactly one file name.
    std::optional<engine::crypto::Guid> guid = engine::crypto::Guid::Parse(uuid);
    return guid && guid->ToString() == uuid;
}
}  // namespace

std::string CrashReportDatabase::Path() const {
    if (!_path.empty()) return _path;
    return engine::File::Combine(engine::Engine::Current().Paths().PersistentDataPath(), "CrashReports");
}

std::string CrashReportDatabase::FileOf(const std::string& uuid) const {
    return engine::File::Combine(Path(), uuid + ".json");
}

bool CrashReportDatabase::Add(const CrashReportData& report) {
    if (!IsStorableId(report.uuid)) return false;
    if (!engine::File::CreateDirectory(Path())) return false;
    if (!engine::File::WriteAtomically(FileOf(report.uuid), report.ToJson())) return false;
    // Pruning waits until the write has succeeded, so a failed write costs no stored report.
    std::vector<CrashReportData> stored = Get();
    // Index 0 is the oldest. With a limit of 50 and 52 stored, 0 and 1 are removed, and 2 + 50 <
    // 52 ends the loop. The sum matters: stored.size() - _maxRecords would wrap around below the
    // limit.
    for (size_t i = 0; i + _maxRecords < stored.size(); ++i) Remove(stored[i].uuid);
    return true;
}

std::vector<CrashReportData> CrashReportDatabase::Get() const {
    std::vector<CrashReportData> reports;
    std::string folder = Path();
    if (!engine::File::DirectoryExists(folder)) return reports;
    for (const std::string& file : engine::File::EnumerateFiles(folder, "*.json")) {
        std::optional<std::string> text = engine::File::ReadAllText(file);
        std::optional<CrashReportData> report = text ? CrashReportData::FromJson(*text) : std::nullopt;
        // A file cut short by a crash, or not ours: it can never be sent.
        if (!report || !IsStorableId(report->uuid) ||
            std::filesystem::path(file).filename().string() != report->uuid + ".json") {
            engine::File::Delete(file);
            continue;
        }
        reports.push_back(std::move(*report));
    }
    // Stable, so reports with equal timestamps keep the order of the folder listing.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const CrashReportData& a, const CrashReportData& b) { return a.timestamp < b.timestamp; });
    return reports;
}

void CrashReportDatabase::Remove(const std::string& uuid) {
    if (!IsStorableId(uuid)) return;
    engine::File::Delete(FileOf(uuid));
}

}  // namespace host
