/*
 * The Linux answers: the first "model name" line of /proc/cpuinfo, and isatty on stderr.
 */
#include <unistd.h>

#include <fstream>

#include "host_system.h"

std::string CpuModelName() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    // rfind with position 0 is a starts-with test.
    if (line.rfind("model name", 0) != 0) continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const size_t start = line.find_first_not_of(" \t", colon + 1);
    // The first matching line decides. Leading spaces and tabs after the colon are dropped, and a
    // line with no value gives an empty string.
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  return {};
}

bool StderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }
