#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::maps {

enum class BadLocationReason { Unspecified, Other, NotPedestrianAccessible, NotOpenToPublic, PermanentlyClosed };

struct BadLocationReport {
    std::string PlaceId;
    BadLocationReason Reason = BadLocationReason::Unspecified;
    std::string ReasonDetails;
};

struct ReportResponse {
    bool IsError = false;
    std::string ErrorText;
};

// A stand-in for the service that takes reports of bad playable locations. A report is sent only
// from an active service; it is answered in the main-thread queue of the frame it was sent in.
// An answer for a service destroyed meanwhile is dropped.
class PlayableLocationsService : public Component {
public:
    using Callback = std::function<void(const ReportResponse&)>;

    void ReportBadLocation(BadLocationReport report, Callback onResponse);

    // Every report that was accepted, in order (tests).
    const std::vector<BadLocationReport>& AcceptedReports() const { return _accepted; }

private:
    std::vector<BadLocationReport> _accepted;
};

}  // namespace engine::maps
