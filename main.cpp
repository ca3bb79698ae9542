/*
 * Hands the command line to RunApplication and returns its result as the exit code.
 */
#include "ui/qt/app.h"

int main(int argc, char** argv) { return RunApplication(argc, argv); }
