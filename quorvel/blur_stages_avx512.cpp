// The blur stages with AVX-512. Built with AVX-512 enabled for this file only; the
// dispatcher calls it only where the processor has AVX-512.
#define QV_TARGET avx512
#include "quorvel/box_passes.h"
#include "quorvel/lanes_avx512.h"
#include "quorvel/lanes_portable.h"
#include "quorvel/lanes_wide32.h"

namespace quorvel::avx512 {
extern const BlurStages kStages16 = MakeStages<Lanes16>();
extern const BlurStages kStages32 = MakeStages<Lanes32>();
}
