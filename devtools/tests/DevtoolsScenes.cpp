#include "devtools/tests/DevtoolsScenes.h"

namespace devtools {

void RegisterTestScenes() {
}

}  // namespace devtools
