// The blur stages in plain C++: the path for processors without a faster
// variant.
#define QV_TARGET portable
#include "quorvel/box_passes.h"
#include "quorvel/lanes_portable.h"

namespace quorvel::portable {
extern const BlurStages kStages16 = MakeStages<PortableLanes16>();
extern const BlurStages kStages32 = MakeStages<PortableLanes32>();
}
