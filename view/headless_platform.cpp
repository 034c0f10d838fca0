#include "headless_platform.h"

#include "view/child_view.h"
#include "view/native_platform.h"

void HeadlessPlatform::SetMainWindowTitle(const char* title) {
  m_title = title;
  if (m_onTitle) m_onTitle(m_title);
}

ModuleHandle HeadlessPlatform::LoadModule(const char* fileName) { return OpenModuleBesideExecutable(fileName); }

void* HeadlessPlatform::FindExport(ModuleHandle module, const char* name) { return FindModuleExport(module, name); }

void HeadlessPlatform::FreeModule(ModuleHandle module) { CloseModule(module); }

int HeadlessPlatform::Pump(CChildView& view) {
  int delivered = 0;
  while (!m_posted.empty()) {
    const unsigned command = m_posted.front();
    m_posted.pop_front();
    view.OnRunCommand(command);
    ++delivered;
  }
  return delivered;
}

int HeadlessPlatform::DiscardPosted() {
  const int dropped = int(m_posted.size());
  m_posted.clear();
  return dropped;
}
