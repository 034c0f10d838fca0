// The blur stages with AVX2. Built with AVX2 enabled for this file only; the
// dispatcher calls it only where the processor has AVX2.
#define QV_TARGET avx2
#include "quorvel/box_passes.h"
#include "quorvel/lanes_avx2.h"
#include "quorvel/lanes_portable.h"
#include "quorvel/lanes_wide32.h"

namespace quorvel::avx2 {
extern const BlurStages kStages16 = MakeStages<Lanes16>();
extern const BlurStages kStages32 = MakeStages<Lanes32>();
}
