// What the benchmark asks of the operating system, in one place per system.
#pragma once

#include <string>

// The processor's marketing name; empty when the system does not say.
std::string CpuModelName();

// True when stderr is a terminal someone watches, not a file or a pipe.
bool StderrIsTerminal();
