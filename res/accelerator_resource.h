// Accelerator table IDR_MAINFRAME, as virtual-key entries. None of its
// commands has a handler, so the keys are taken and do nothing.
#pragma once

#include <cstdint>
#include <span>

// Entry flags and the virtual-key codes the table uses, with their Win32 values.
constexpr uint8_t kAccelVirtKey = 0x01;
constexpr uint8_t kAccelNoInvert = 0x02;
constexpr uint8_t kAccelShift = 0x04;
constexpr uint8_t kAccelControl = 0x08;
constexpr uint8_t kAccelAlt = 0x10;

constexpr uint16_t kVkBack = 0x08;
constexpr uint16_t kVkInsert = 0x2D;
constexpr uint16_t kVkDelete = 0x2E;
constexpr uint16_t kVkF6 = 0x75;

struct AcceleratorResource {
  uint8_t flags;
  uint16_t key;  // a virtual-key code; letters are their capitals
  unsigned command;
};

// The ten entries in resource order.
std::span<const AcceleratorResource> MainFrameAccelerators();
