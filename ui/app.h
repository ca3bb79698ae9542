#pragma once

// Starts the application and runs it until the main window closes; returns the exit code.
int RunApplication(int argc, char** argv);
