#pragma once

#include <functional>

class QWidget;

// Starts the application and runs it until the main window closes; returns the exit code.
// `onFirstPaint`, when given, runs once after the main window has first been painted (for measuring).
int RunApplication(int argc, char** argv, const std::function<void(QWidget&)>& onFirstPaint = {});
