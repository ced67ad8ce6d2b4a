#pragma once
#include <string>

namespace backend {

// The loading spinner (core_ui's SpinnerManager, a target above this one) as the legacy data
// manager closes the contexts its callers opened. The spinner manager registers itself here when
// it becomes the registered singleton; with none registered a hide does nothing.
class ILegacySpinner {
public:
    virtual ~ILegacySpinner() = default;

    // One request of `context` fewer.
    virtual void Hide(const std::string& context) = 0;

    // The registered spinner of the current engine; null when none.
    static ILegacySpinner* Current();
    static void SetCurrent(ILegacySpinner* spinner);
    static void HideContext(const std::string& context);
};

}  // namespace backend
