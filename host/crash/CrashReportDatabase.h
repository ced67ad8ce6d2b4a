#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "host/crash/CrashReportData.h"

namespace host {

// The crash-report client's store of reports that are not sent yet: one JSON file per report
// ("<uuid>.json"), written atomically, in a folder of the persistent data (by default
// "CrashReports"), so that reports survive the app and go out at a later start. Holds at most
// `MaxRecords` reports; adding beyond that drops the oldest.
class CrashReportDatabase : public engine::Component {
public:
    // Empty: PersistentDataPath + "/CrashReports".
    std::string Path() const;
    void SetPath(std::string path) { _path = std::move(path); }
    int MaxRecords() const { return _maxRecords; }
    void SetMaxRecords(int count) { _maxRecords = count < 1 ? 1 : count; }

    // False (logged) when the report could not be written.
    bool Add(const CrashReportData& report);
    // The stored reports, oldest first; unreadable files are removed.
    std::vector<CrashReportData> Get() const;
    void Remove(const std::string& uuid);
    size_t Count() const { return Get().size(); }

private:
    std::string FileOf(const std::string& uuid) const;

    std::string _path;
    int _maxRecords = 50;
};

}  // namespace host
