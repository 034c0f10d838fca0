// The main frame's status-bar panes, left to right: the message pane, then
// the Caps Lock, Num Lock and Scroll Lock indicators.
#pragma once

#include "res/resource_ids.h"

inline constexpr unsigned statusIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
