// Dravomat's start-up sequence.

#include "platform/Program.h"
#include "platform/kernel/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

namespace {

// Initialize runs before the three forms are created, and all three exist before Run, since the
// main window's menu shows Form2 and Form3.
void StartUp() {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->Run();
}

}  // namespace

int main(int argc, char* argv[]) {
    return RunProgram(argc, argv, StartUp);
}
