// The main frame's menu bar, built from menu IDR_MAINFRAME.
#pragma once

class wxMenuBar;

// Each item carries its command's status-bar prompt; the caller owns the bar.
wxMenuBar* LoadMenuBar();
