#pragma once
#include "host/localization/dictionary/LocDictionary.h"

namespace host {

// The dictionary as placed in authoring scenes; it behaves exactly as the app's.
class EditorLocDictionary : public LocDictionary {};

}  // namespace host
