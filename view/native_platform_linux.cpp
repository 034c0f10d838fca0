/*
 * Linux platform services: the executable's directory comes from /proc/self/exe, modules are
 * opened with dlopen by absolute path and debug text goes to standard error.
 */
#include "native_platform.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>

std::string ExecutableDirectory() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // readlink does not terminate the path, and a length filling the whole buffer may be cut short,
  // so both count as failure.
  if (length <= 0 || length == ssize_t(sizeof path)) return {};
  std::string exe(path, size_t(length));
  const auto slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

ModuleHandle OpenModuleBesideExecutable(const char* fileName) {
  const std::string dir = ExecutableDirectory();
  // A name holding a slash could point elsewhere, so only plain names are loaded, with RTLD_NOW
  // resolving every symbol at load time.
  if (dir.empty() || !fileName || std::strchr(fileName, '/')) return nullptr;
  // A path with a slash makes dlopen skip every search list.
  return dlopen((dir + '/' + fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindModuleExport(ModuleHandle module, const char* name) {
  return module ? dlsym(module, name) : nullptr;
}

void CloseModule(ModuleHandle module) {
  if (module) dlclose(module);
}

void WriteDebugString(const char* text) {
  const size_t length = std::strlen(text);
  // Empty text makes no call; the write's result is ignored.
  if (length) [[maybe_unused]] auto written = write(STDERR_FILENO, text, length);
}
