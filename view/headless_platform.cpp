/*
 * Stores the title before passing it to the callback; Pump checks the queue before every delivery,
 * so a command posted while it runs is delivered in the same call.
 */
#include "headless_platform.h"

#include "view/child_view.h"

void HeadlessPlatform::SetMainWindowTitle(const char* title) {
  m_title = title;
  if (m_onTitle) m_onTitle(m_title);
}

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
