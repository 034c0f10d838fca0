// The main frame's accelerators, built from accelerator table IDR_MAINFRAME.
#pragma once

#include <wx/accel.h>

wxAcceleratorTable LoadAcceleratorTable();
