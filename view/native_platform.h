// The few operating-system services the program needs, kept in one place so
// that the rest of the code stays portable.
#pragma once

#include <string>

using ModuleHandle = void*;

// Directory of the running executable, without a trailing separator; empty
// when it cannot be found.
std::string ExecutableDirectory();

// Loads `fileName` from the executable's own directory, by absolute path,
// never from the working directory or the system search path. Null on failure.
ModuleHandle OpenModuleBesideExecutable(const char* fileName);
void* FindModuleExport(ModuleHandle module, const char* name);
void CloseModule(ModuleHandle module);

// The debugger output: one write per call.
void WriteDebugString(const char* text);
