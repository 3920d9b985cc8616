#pragma once

#include "app/robot/useraction/UserAction.h"

namespace bench {

// A recorded action of `samplesPerList` samples at 30 per second in each of its ten lists, with one
// wheel move per second, named "Benchmark".
quor::UserAction Recording(int samplesPerList);

}  // namespace bench
