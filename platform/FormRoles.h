#pragma once

// Has a form announced as a window and a panel as a panel: Qt would
// announce the one, a plain widget that is a window, as a filler, and the
// other, a plain frame inside it, as a window. Installed once, by the
// application object.
void InstallFormRoles();
