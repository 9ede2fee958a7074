// The frame around the program's start-up sequence.

#ifndef DRAVOMAT_PLATFORM_PROGRAM_H_
#define DRAVOMAT_PLATFORM_PROGRAM_H_

// Creates the application object and runs `startUp` (Initialize, CreateForm...,
// Run) on it. Returns the process's exit code: 0 when the sequence ends
// normally, 1 when an error escapes it (after the start-up failure box) or no
// display is named (after one line on stderr). When Qt cannot load its
// platform or open the display, the process ends with exit code 1 after one
// line on stderr (platform/linux/PlatformFailure.h). Each system has its own
// implementation: platform/linux/Program.cpp, platform/windows/Program.cpp.
//
// The program takes no arguments: Qt sees only the program name, so nothing
// on the command line changes anything. QT_QPA_PLATFORM still chooses the
// window system; without it and without DISPLAY, a named Wayland display is
// used.
int RunProgram(int argc, char** argv, void (*startUp)());

#endif  // DRAVOMAT_PLATFORM_PROGRAM_H_
