/*
 * Implements the recording platform: timer, module and command requests are logged for tests to
 * inspect. The loaded module is a fake whose exports are local functions, chosen by the
 * FakeBlurLibrary switches. Loading points a file-level pointer at that library, so the exports,
 * which get no context, record into whichever platform loaded last. They must not be called before
 * a load.
 */
#include "recording_platform.h"

#include <cstring>

#include "fake_cudart.h"

namespace {

FakeBlurLibrary* g_library = nullptr;
int g_handle;  // the fake module's address stands for its handle

void Record(bool device, uint32_t* pixels, int width, int height, unsigned level, bool mapped) {
  const size_t count = size_t(width) * size_t(height);
  g_library->calls.push_back({device, std::vector<uint32_t>(pixels, pixels + count), width, height, level, mapped});
  // The input is copied before RGB is inverted with alpha untouched, so 0xFF102030 becomes
  // 0xFFEFDFCF and a test sees both the input and that the result was written back.
  for (size_t i = 0; i < count; ++i) pixels[i] ^= 0x00FFFFFFu;  // a visible change, so callers can tell
}

int FakeQuorvelDevice(uint32_t* pixels, int width, int height, unsigned level, bool mapped) {
  Record(true, pixels, width, height, level, mapped);
  return 0;
}

int FakeQuorvelHost(uint32_t* pixels, int width, int height, unsigned level) {
  Record(false, pixels, width, height, level, false);
  return 0;
}

void FakeGetDiffTime(float* ms) {
  ++g_library->diffTimeCalls;
  if (g_library->diffTimeWrites) *ms = g_library->diffTimeMs;
}

}  // namespace

unsigned RecordingPlatform::SetTimer(unsigned id, unsigned periodMs) {
  timers.push_back("set " + std::to_string(id) + "/" + std::to_string(periodMs));
  // Returning 0 mimics a timer that failed to start.
  return timerStarts ? id : 0;
}

void RecordingPlatform::KillTimer(unsigned id) {
  timers.push_back("kill " + std::to_string(id));
  FakeEvents().push_back("KillTimer");
}

ModuleHandle RecordingPlatform::LoadModule(const char* fileName) {
  loadedNames.emplace_back(fileName);
  g_library = &m_library;
  return m_library.loads ? &g_handle : nullptr;
}

void* RecordingPlatform::FindExport(ModuleHandle module, const char* name) {
  exportLookups.emplace_back(name);
  if (module != &g_handle) return nullptr;
  if (!std::strcmp(name, "QuorvelDevice") && m_library.hasDevice) return reinterpret_cast<void*>(&FakeQuorvelDevice);
  if (!std::strcmp(name, "QuorvelHost") && m_library.hasHost) return reinterpret_cast<void*>(&FakeQuorvelHost);
  if (!std::strcmp(name, "GetDiffTime") && m_library.hasDiffTime) return reinterpret_cast<void*>(&FakeGetDiffTime);
  return nullptr;
}

void RecordingPlatform::FreeModule(ModuleHandle module) {
  if (module == &g_handle) FakeEvents().push_back("FreeModule");
}

void RecordingPlatform::Pump(CChildView& view) {
  while (!posted.empty()) {
    const unsigned command = posted.front();
    posted.pop_front();
    // Commands posted while one is being handled are appended and delivered by this same loop.
    view.OnRunCommand(command);
  }
}
