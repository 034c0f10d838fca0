/*
 * Looks up the lock's virtual key in enum order and tests GetKeyState's low toggle bit.
 */
#include "lock_key_state.h"

#include <windows.h>

bool IsLockOn(LockKey key) {
  static constexpr int kVirtualKeys[] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};
  return (GetKeyState(kVirtualKeys[int(key)]) & 1) != 0;  // the toggle bit
}
