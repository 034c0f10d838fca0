/*
 * Holds the main frame's accelerator table as a constant array returned by MainFrameAccelerators,
 * mapping each key and its modifier flags to a command number.
 */
#include "accelerator_resource.h"

#include "res/resource_ids.h"

namespace {

// Every entry is a virtual-key entry with no-invert set; only the modifier bits differ.
constexpr uint8_t kKey = kAccelVirtKey | kAccelNoInvert;

constexpr AcceleratorResource kAccelerators[] = {
    {kKey | kAccelControl, 'C', ID_EDIT_COPY},
    {kKey | kAccelControl, 'V', ID_EDIT_PASTE},
    {kKey | kAccelAlt, kVkBack, ID_EDIT_UNDO},
    {kKey | kAccelShift, kVkDelete, ID_EDIT_CUT},
    {kKey, kVkF6, ID_NEXT_PANE},
    {kKey | kAccelShift, kVkF6, ID_PREV_PANE},
    {kKey | kAccelControl, kVkInsert, ID_EDIT_COPY},
    {kKey | kAccelShift, kVkInsert, ID_EDIT_PASTE},
    {kKey | kAccelControl, 'X', ID_EDIT_CUT},
    {kKey | kAccelControl, 'Z', ID_EDIT_UNDO},
};

}  // namespace

std::span<const AcceleratorResource> MainFrameAccelerators() { return kAccelerators; }
