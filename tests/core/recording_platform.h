// A ViewPlatform that records what the view asks of it and serves a fake
// blur library whose exports can be switched off one by one.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "view/child_view.h"
#include "view/view_platform.h"

struct BlurCall {
  bool device;
  std::vector<uint32_t> pixelsOnEntry;
  int width, height;
  unsigned level;
  bool mapped;
};

// What the fake library's exports do and have been asked.
struct FakeBlurLibrary {
  bool loads = true;
  bool hasDevice = true, hasHost = true, hasDiffTime = true;
  bool diffTimeWrites = true;
  float diffTimeMs = 2.5f;
  std::vector<BlurCall> calls;
  int diffTimeCalls = 0;
};

class RecordingPlatform : public ViewPlatform {
 public:
  explicit RecordingPlatform(FakeBlurLibrary& library) : m_library(library) {}

  unsigned SetTimer(unsigned id, unsigned periodMs) override;
  void KillTimer(unsigned id) override;
  void PostCommand(unsigned commandId) override { posted.push_back(commandId); }
  void Invalidate() override { ++invalidations; }
  void SetMainWindowTitle(const char* title) override { titles.emplace_back(title); }
  ModuleHandle LoadModule(const char* fileName) override;
  void* FindExport(ModuleHandle module, const char* name) override;
  void FreeModule(ModuleHandle module) override;

  // Delivers the posted commands to the view, as the message loop would.
  void Pump(CChildView& view);

  bool timerStarts = true;
  std::vector<std::string> timers;  // "set 1/500", "kill 1"
  std::deque<unsigned> posted;
  int invalidations = 0;
  std::vector<std::string> titles;
  std::vector<std::string> loadedNames;
  std::vector<std::string> exportLookups;

 private:
  FakeBlurLibrary& m_library;
};
