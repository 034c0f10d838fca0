/*
 * Checks through a trace capture that DebugPrintf formats printf-style arguments into exactly one
 * message per call, keeps a caller's own newline, and cuts any longer message to its first 254
 * characters.
 */
#include "gpu/debug_printf.h"

#include <gtest/gtest.h>

#include <string>

#include "trace_capture.h"

namespace {

TEST(DebugPrintf, FormatsOneMessagePerCallWithoutAddingALineEnd) {
  TraceCapture trace;
  DebugPrintf("a %d %x %s", 7, 255u, "b");
  DebugPrintf("line\n");
  EXPECT_EQ((std::vector<std::string>{"a 7 ff b", "line\n"}), trace.Messages());
}

TEST(DebugPrintf, PassesA254CharacterMessageWholeAndCutsLongerOnes) {
  TraceCapture trace;
  const std::string exact(254, 'x');
  DebugPrintf("%s", exact.c_str());
  DebugPrintf("%s", std::string(1000, 'y').c_str());
  ASSERT_EQ(2u, trace.Messages().size());
  EXPECT_EQ(exact, trace.Messages()[0]);
  EXPECT_EQ(std::string(254, 'y'), trace.Messages()[1]);
}

}  // namespace
