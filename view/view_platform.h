// What the view needs from its window and the operating system. The desktop
// shell implements it over the toolkit; tests implement it with recorders.
#pragma once

using ModuleHandle = void*;

class ViewPlatform {
 public:
  virtual ~ViewPlatform() = default;

  // Starts a repeating timer that calls CChildView::OnTimer; returns the
  // timer's identifier, 0 when it could not start.
  virtual unsigned SetTimer(unsigned id, unsigned periodMs) = 0;
  virtual void KillTimer(unsigned id) = 0;

  // Queues a command to the view, delivered later like a menu command.
  virtual void PostCommand(unsigned commandId) = 0;
  virtual void Invalidate() = 0;
  virtual void SetMainWindowTitle(const char* title) = 0;

  virtual ModuleHandle LoadModule(const char* fileName) = 0;
  virtual void* FindExport(ModuleHandle module, const char* name) = 0;
  virtual void FreeModule(ModuleHandle module) = 0;
};
