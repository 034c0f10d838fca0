// Collects every trace message written while it lives.
#pragma once

#include <string>
#include <vector>

#include "gpu/debug_printf.h"

class TraceCapture {
 public:
  // Installs Record as the sink and keeps the old one for the destructor. The buffer is static
  // because a plain function pointer carries no object, so captures that overlap share one list.
  TraceCapture() : m_previous(SetTraceSink(&Record)) { Lines().clear(); }
  ~TraceCapture() { SetTraceSink(m_previous); }
  const std::vector<std::string>& Messages() const { return Lines(); }
  void Clear() { Lines().clear(); }

 private:
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  static void Record(const char* text) { Lines().emplace_back(text); }
  TraceSink m_previous;
};
