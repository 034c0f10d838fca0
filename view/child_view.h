// The benchmark view's logic: the run cycle, the repeat timer, the working
// buffer, start-up, saving and teardown. Toolkit-free; the window that hosts
// it forwards its messages here and provides a ViewPlatform.
#pragma once

#include <cstdint>

#include "quorvel/include/quorvel.h"
#include "view/view_platform.h"

#if defined(_WIN32)
inline constexpr const char* kBlurLibraryName = "Quorvel.dll";
#else
inline constexpr const char* kBlurLibraryName = "libQuorvel.so";
#endif
inline constexpr const char* kSourceImageName = "dino.tga";
inline constexpr const char* kSavedImageName = "demo.tga";
inline constexpr unsigned kRepeatTimerId = 1;
inline constexpr unsigned kRepeatPeriodMs = 500;
inline constexpr int kPatternSize = 500;

class CChildView {
 public:
  explicit CChildView(ViewPlatform& platform);
  CChildView(const CChildView&) = delete;
  CChildView& operator=(const CChildView&) = delete;

  // 0 to go on with window creation.
  int OnCreate();
  void OnDestroy();
  void OnSaveAsTga();
  // ID_RUN_GPU or ID_RUN_CPU.
  void OnRunCommand(unsigned nID);
  // Every tick of the view's timer.
  void OnTimer();

  const uint32_t* Buffer() const { return m_pBuffer; }
  const uint32_t* SourceImage() const { return m_pSourceImage; }
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  unsigned BlurLevel() const { return m_nBlurLevel; }
  bool CudaSupported() const { return m_bCUDASupported; }
  bool MapHostMemory() const { return m_bMapHostMemory; }
  unsigned RepeatCommand() const { return m_nRepeatCommand; }
  unsigned TimerId() const { return m_nTimerId; }
  bool HasBlurDevice() const { return m_pfnBlurDevice != nullptr; }
  bool HasBlurHost() const { return m_pfnBlurHost != nullptr; }
  bool HasGetDiffTime() const { return m_pfnGetDiffTime != nullptr; }

 private:
  void PrepareBuffer();
  void ReleaseBuffer();

  ViewPlatform& m_platform;

  ModuleHandle m_hBlurLibrary = nullptr;
  decltype(&QuorvelDevice) m_pfnBlurDevice = nullptr;
  decltype(&QuorvelHost) m_pfnBlurHost = nullptr;
  decltype(&GetDiffTime) m_pfnGetDiffTime = nullptr;
  uint32_t* m_pBuffer = nullptr;
  uint32_t* m_pSourceImage = nullptr;
  uint32_t m_nBlurLevel = 1;
  bool m_bCUDASupported = false;
  bool m_bMapHostMemory = false;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  uint32_t m_nRepeatCommand;
  unsigned m_nTimerId = 0;
};
