/*
 * Runs the blur benchmark for the view. OnCreate loads the blur library and looks up its three
 * entry points, starts the repeat timer, reads the source image and posts a first CPU run. Each
 * run command frees the working buffer, opens or closes the CUDA device, refills the buffer from
 * the source image or the ring pattern, blurs it with the device or host entry and puts the timing
 * in the title. The timer raises the blur level and reposts the last command. OnDestroy undoes
 * start-up and frees the buffer before the device exits.
 */
#include "child_view.h"

#include <cuda_runtime_api.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gpu/cuda_device.h"
#include "gpu/debug_printf.h"
#include "imagefile/tga_file.h"
#include "res/resource_ids.h"
#include "view/ring_pattern.h"

// Until a run clears it, a timer tick would repost ID_RUN_CPU.
CChildView::CChildView(ViewPlatform& platform) : m_platform(platform), m_nRepeatCommand(ID_RUN_CPU) {}

int CChildView::OnCreate() {
  m_hBlurLibrary = m_platform.LoadModule(kBlurLibraryName);
  if (m_hBlurLibrary) {
    // Any export the library lacks stays null, and every use checks it first.
    m_pfnBlurDevice = reinterpret_cast<decltype(m_pfnBlurDevice)>(m_platform.FindExport(m_hBlurLibrary, "QuorvelDevice"));
    m_pfnBlurHost = reinterpret_cast<decltype(m_pfnBlurHost)>(m_platform.FindExport(m_hBlurLibrary, "QuorvelHost"));
    m_pfnGetDiffTime = reinterpret_cast<decltype(m_pfnGetDiffTime)>(m_platform.FindExport(m_hBlurLibrary, "GetDiffTime"));
  }
  m_nTimerId = m_platform.SetTimer(kRepeatTimerId, kRepeatPeriodMs);
  // A null result leaves the view on the ring pattern, sized in PrepareBuffer.
  m_pSourceImage = ReadTgaFile(kSourceImageName, &m_nWidth, &m_nHeight);
  // Posted rather than run here, so the first run comes after window creation returns.
  m_platform.PostCommand(ID_RUN_CPU);
  return 0;
}

void CChildView::OnDestroy() {
  if (m_hBlurLibrary) {
    m_platform.FreeModule(m_hBlurLibrary);
    m_hBlurLibrary = nullptr;
    m_pfnBlurDevice = nullptr;
    m_pfnBlurHost = nullptr;
    m_pfnGetDiffTime = nullptr;
  }
  ReleaseBuffer();
  // The page-locked buffer went first, while its context still existed.
  if (m_bCUDASupported) ExitCudaDevice();
  if (m_pSourceImage) {
    ::operator delete(m_pSourceImage);
    m_pSourceImage = nullptr;
  }
  if (m_nTimerId) {
    m_platform.KillTimer(m_nTimerId);
    m_nTimerId = 0;
  }
}

void CChildView::OnSaveAsTga() {
  if (m_pBuffer) WriteTgaFile(uint32_t(m_nWidth), uint32_t(m_nHeight), m_pBuffer, kSavedImageName);
}

void CChildView::OnRunCommand(unsigned nID) {
  char title[260] = {};
  // Repeating resumes only if the timing entry exists, as set below.
  m_nRepeatCommand = 0;
  ReleaseBuffer();

  if (nID == ID_RUN_GPU) {
    // The device is opened once and kept across GPU runs.
    if (!m_bCUDASupported) m_bCUDASupported = InitCudaDevice(&m_bMapHostMemory);
    if (m_bCUDASupported) PrepareBuffer();
  } else {
    // The buffer was already released above, while m_bMapHostMemory still named its allocator;
    // resetting the flag before that release would free mapped memory with free.
    if (m_bCUDASupported) {
      ExitCudaDevice();
      m_bCUDASupported = false;
      m_bMapHostMemory = false;
    }
    PrepareBuffer();
  }

  DebugPrintf("m_bCUDASupported: %x, m_bMapHostMemory: %x\n", unsigned(m_bCUDASupported), unsigned(m_bMapHostMemory));

  // The entry follows the flag: a CPU run always blurs on the host.
  if (m_pBuffer) {
    if (m_bCUDASupported) {
      if (m_pfnBlurDevice) m_pfnBlurDevice(m_pBuffer, m_nWidth, m_nHeight, m_nBlurLevel, m_bMapHostMemory);
    } else if (m_pfnBlurHost) {
      m_pfnBlurHost(m_pBuffer, m_nWidth, m_nHeight, m_nBlurLevel);
    }
  }

  if (m_pfnGetDiffTime) {
    float ms = 0.0f;
    // Without a buffer nothing was blurred, so the title shows a time of 0.
    if (m_pBuffer) m_pfnGetDiffTime(&ms);
    const char* label = nID == ID_RUN_GPU ? "GPU" : "CPU";
    std::snprintf(title, sizeof title - 1, "Tested by %s, blur_level=%d, time: %f (ms)", label, int(m_nBlurLevel),
                  double(ms));
    m_platform.SetMainWindowTitle(title);
    m_nRepeatCommand = nID;
  }

  m_platform.Invalidate();
}

void CChildView::OnTimer() {
  if (!m_nRepeatCommand) return;
  // From 1 the levels run 4, 7, …, 31; 31 is above 30, so the next tick restarts at 1.
  m_nBlurLevel = m_nBlurLevel <= 30 ? m_nBlurLevel + 3 : 1;
  m_platform.PostCommand(m_nRepeatCommand);
}

void CChildView::PrepareBuffer() {
  if (!m_pSourceImage) {
    m_nWidth = kPatternSize;
    m_nHeight = kPatternSize;
  }
  // The sizes are set even when a buffer is kept, so the pattern size always matches a missing
  // source.
  if (m_pBuffer) return;

  // Four bytes per pixel, e.g. 500 × 500 × 4 = 1,000,000 for the pattern.
  const size_t size = size_t(m_nWidth) * size_t(m_nHeight) * 4;
  if (m_bMapHostMemory) {
    // A failed call may leave anything in the pointer; only success counts.
    if (cudaHostAlloc(reinterpret_cast<void**>(&m_pBuffer), size, cudaHostAllocMapped) != cudaSuccess)
      m_pBuffer = nullptr;
  } else {
    m_pBuffer = static_cast<uint32_t*>(std::malloc(size));
  }
  if (!m_pBuffer) return;

  if (m_pSourceImage) {
    std::memcpy(m_pBuffer, m_pSourceImage, size);
  } else {
    std::memset(m_pBuffer, 0, size);
    DrawRingPattern(m_pBuffer, m_nWidth, m_nHeight);
  }
}

void CChildView::ReleaseBuffer() {
  if (!m_pBuffer) return;
  // Freed by the allocator its flag names; the flag has not changed since.
  if (m_bMapHostMemory)
    cudaFreeHost(m_pBuffer);
  else
    std::free(m_pBuffer);
  m_pBuffer = nullptr;
}
