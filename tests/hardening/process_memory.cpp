#include "process_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; not every compiler ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

size_t ResidentBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long sizePages = 0, residentPages = 0;
  const bool read = std::fscanf(statm, "%lu %lu", &sizePages, &residentPages) == 2;
  std::fclose(statm);
  return read ? size_t(residentPages) * size_t(sysconf(_SC_PAGESIZE)) : 0;
}

size_t HeapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer's heap replaces the C library's, which then reports nothing.
  return __sanitizer_get_current_allocated_bytes();
#else
  // Every arena's chunks in use plus the blocks mapped on their own.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}
