/*
 * The Windows answers: the registry name of processor 0, and _isatty on stderr's descriptor.
 */
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "host_system.h"

std::string CpuModelName() {
  char name[256] = {};
  DWORD size = sizeof name;
  // size is in bytes and includes the terminator. Any failure, including a name too long for the
  // buffer, yields an empty string.
  if (RegGetValueA(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString",
                   RRF_RT_REG_SZ, nullptr, name, &size) != ERROR_SUCCESS)
    return {};
  return name;
}

bool StderrIsTerminal() { return _isatty(_fileno(stderr)) != 0; }
