/*
 * Turns the main frame's accelerator resource into a wx accelerator table. Each entry's modifier
 * bits become wx flags, its virtual key becomes a wx key code, and its command id is passed
 * through unchanged.
 */
#include "load_accelerator_table.h"

#include <vector>

#include "res/accelerator_resource.h"

namespace {

// Each resource bit adds one wx flag; no bits leave wxACCEL_NORMAL.
int ModifierFlags(uint8_t flags) {
  int modifiers = wxACCEL_NORMAL;
  if (flags & kAccelControl) modifiers |= wxACCEL_CTRL;
  if (flags & kAccelShift) modifiers |= wxACCEL_SHIFT;
  if (flags & kAccelAlt) modifiers |= wxACCEL_ALT;
  return modifiers;
}

// Letters are their own key codes in both tables.
int KeyCode(uint16_t virtualKey) {
  // Only these four keys have different codes in the two tables; any other code passes through
  // unchanged.
  switch (virtualKey) {
    case kVkBack: return WXK_BACK;
    case kVkInsert: return WXK_INSERT;
    case kVkDelete: return WXK_DELETE;
    case kVkF6: return WXK_F6;
    default: return virtualKey;
  }
}

}  // namespace

wxAcceleratorTable LoadAcceleratorTable() {
  std::vector<wxAcceleratorEntry> entries;
  for (const AcceleratorResource& accelerator : MainFrameAccelerators())
    entries.emplace_back(ModifierFlags(accelerator.flags), KeyCode(accelerator.key), int(accelerator.command));
  return wxAcceleratorTable(int(entries.size()), entries.data());
}
