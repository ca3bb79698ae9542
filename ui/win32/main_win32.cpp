// The Windows program's entry point: only the start-up.

#include <windows.h>

#include "ui/win32/app.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) { return tintlore::RunApplication(instance); }
