/*
 * Windows platform services: the executable's path comes from GetModuleFileNameW, kept wide for
 * loading modules and converted to UTF-8 for ExecutableDirectory.
 */
#include "native_platform.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

std::wstring ExecutableDirectoryW() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (length == 0) return {};
    // A truncated path returns the full buffer size, so only a shorter length is complete;
    // otherwise the buffer doubles, 260, 520, 1040, and the call repeats.
    if (length < path.size()) {
      std::wstring exe(path.data(), length);
      // Either separator may end the directory part.
      const auto slash = exe.find_last_of(L"\\/");
      return slash == std::wstring::npos ? std::wstring() : exe.substr(0, slash);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::string ExecutableDirectory() {
  const std::wstring dir = ExecutableDirectoryW();
  // The first call measures the UTF-8 size and the second fills it; an empty directory gives size
  // 0 and an empty string.
  const int size = WideCharToMultiByte(CP_UTF8, 0, dir.c_str(), int(dir.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(size_t(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, dir.c_str(), int(dir.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

ModuleHandle OpenModuleBesideExecutable(const char* fileName) {
  const std::wstring dir = ExecutableDirectoryW();
  // Separators and colons are refused so the name cannot reach another directory or drive.
  if (dir.empty() || !fileName || std::strpbrk(fileName, "\\/:")) return nullptr;
  std::wstring path = dir + L'\\';
  // Each byte is widened as is, so a byte above 0x7F becomes that Latin-1 code point.
  for (const char* c = fileName; *c; ++c) path += wchar_t(static_cast<unsigned char>(*c));
  // Dependencies are searched beside the module, not in the working directory.
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

void* FindModuleExport(ModuleHandle module, const char* name) {
  return module ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name)) : nullptr;
}

void CloseModule(ModuleHandle module) {
  if (module) FreeLibrary(static_cast<HMODULE>(module));
}

void WriteDebugString(const char* text) { OutputDebugStringA(text); }
