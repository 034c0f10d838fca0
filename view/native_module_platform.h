// A ViewPlatform part shared by every real platform: the blur library comes
// from beside the executable, through the native loader.
#pragma once

#include "view/native_platform.h"
#include "view/view_platform.h"

class NativeModulePlatform : public ViewPlatform {
 public:
  ModuleHandle LoadModule(const char* fileName) override { return OpenModuleBesideExecutable(fileName); }
  void* FindExport(ModuleHandle module, const char* name) override { return FindModuleExport(module, name); }
  void FreeModule(ModuleHandle module) override { CloseModule(module); }
};
