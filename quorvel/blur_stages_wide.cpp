// The blur stages with 64-bit sums, for radii too large for 32 bits on every
// processor.
#define QV_TARGET wide
#include "quorvel/box_passes.h"
#include "quorvel/lanes_portable.h"

namespace quorvel::wide {
extern const BlurStages kStages = MakeStages<PortableLanes64>();
}
