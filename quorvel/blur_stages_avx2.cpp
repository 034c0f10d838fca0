// The blur stages with AVX2, 16-bit sums. Built with AVX2 enabled for this file
// only; the dispatcher calls it only where the processor has AVX2.
#define QV_TARGET avx2
#include "quorvel/box_passes.h"
#include "quorvel/lanes_avx2.h"

namespace quorvel::avx2 {
extern const BlurStages kStages = MakeStages<Lanes16>();
}
