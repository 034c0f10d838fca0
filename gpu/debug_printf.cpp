#include "debug_printf.h"

#include <cstdarg>
#include <cstdio>

#include "view/native_platform.h"

namespace {
TraceSink g_sink = WriteDebugString;
}  // namespace

TraceSink SetTraceSink(TraceSink sink) {
  const TraceSink previous = g_sink;
  g_sink = sink ? sink : WriteDebugString;
  return previous;
}

void DebugPrintf(const char* format, ...) {
  char text[256] = {};
  va_list args;
  va_start(args, format);
  // A bound of 255 leaves the last byte a NUL whatever the message.
  std::vsnprintf(text, 255, format, args);
  va_end(args);
  g_sink(text);
}
