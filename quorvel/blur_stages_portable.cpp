// The blur stages in plain C++, 16-bit sums: the path for processors without
// a faster variant.
#define QV_TARGET portable
#include "quorvel/box_passes.h"
#include "quorvel/lanes_portable.h"

namespace quorvel::portable {
extern const BlurStages kStages = MakeStages<Lanes16>();
}
