// A ViewPlatform without a window, for programs that drive the run cycle
// from a loop: posted commands wait in a queue until Pump() delivers them,
// timer ticks are whatever the caller says, and the title goes to a callback.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "view/native_module_platform.h"

class CChildView;

class HeadlessPlatform : public NativeModulePlatform {
 public:
  using TitleHandler = std::function<void(const std::string&)>;
  explicit HeadlessPlatform(TitleHandler onTitle = {}) : m_onTitle(std::move(onTitle)) {}

  unsigned SetTimer(unsigned id, unsigned) override { return id; }
  void KillTimer(unsigned) override {}
  void PostCommand(unsigned commandId) override { m_posted.push_back(commandId); }
  void Invalidate() override {}
  void SetMainWindowTitle(const char* title) override;

  // Delivers the queued commands to the view, in order; returns how many.
  int Pump(CChildView& view);
  // Drops the queued commands undelivered; returns how many.
  int DiscardPosted();
  const std::string& Title() const { return m_title; }

 private:
  TitleHandler m_onTitle;
  std::deque<unsigned> m_posted;
  std::string m_title;
};
