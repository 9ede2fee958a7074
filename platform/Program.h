// The frame around the program's start-up sequence.

#ifndef DRAVOMAT_PLATFORM_PROGRAM_H_
#define DRAVOMAT_PLATFORM_PROGRAM_H_

// Creates the application object and runs `startUp` (Initialize, CreateForm...,
// Run) on it. Returns the process's exit code: 0 when the sequence ends
// normally, 1 when an error escapes it (after the start-up failure box) or no
// display can be opened (after one line on stderr).
//
// The program takes no arguments: Qt sees only the program name, so nothing
// on the command line changes anything. QT_QPA_PLATFORM still chooses the
// window system.
int RunProgram(int argc, char** argv, void (*startUp)());

#endif  // DRAVOMAT_PLATFORM_PROGRAM_H_
