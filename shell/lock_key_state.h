// Whether Caps Lock, Num Lock or Scroll Lock is on: the locks' state, not
// whether their keys are held down.
#pragma once

enum class LockKey { Caps, Num, Scroll };

// False when the state cannot be read.
bool IsLockOn(LockKey key);
