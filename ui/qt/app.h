#pragma once

#include <functional>

class QApplication;
class QWidget;

// The start-up settings the program and its end-to-end tests share: the title from the program's
// file name, the hints' timing and the stand-ins for the declared faces.
void ConfigureApplication(QApplication& app);

// Starts the application and runs it until the main window closes; returns the exit code.
// `onFirstPaint`, when given, runs once after the main window has first been painted (for measuring).
int RunApplication(int argc, char** argv, const std::function<void(QWidget&)>& onFirstPaint = {});
