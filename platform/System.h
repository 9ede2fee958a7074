// What the program does each operating system's own way. The rest of
// platform/ serves every system alike; these functions, and RunProgram
// (platform/Program.h), are implemented once for each system: in
// platform/linux/ for X11 and Wayland, in platform/windows/ for Windows, in
// platform/wasm/ for the browser; what the desktop systems do alike is in
// platform/desktop/.

#ifndef DRAVOMAT_PLATFORM_SYSTEM_H_
#define DRAVOMAT_PLATFORM_SYSTEM_H_

#include <QString>
#include <QtGlobal>

class QCoreApplication;
class QWidget;

// The decimal symbol of the user's default locale, as the system reports it
// now (the format settings are built from it).
QString UserDecimalSymbol();

// Makes `application` hear the system's notices that the user's regional
// settings changed, as QEvent::LocaleChange (on Windows WM_SETTINGCHANGE for
// "intl" and "TaskbarCreated"; on X11 and Wayland the locale is the
// environment's, fixed for the run). Call once, from its constructor.
void FollowRegionalSettings(QCoreApplication& application);

// Opens `address`, an absolute web address, through the system's shell in the
// user's default browser, for the window `owner`. Reports nothing: whatever
// goes wrong is the shell's to tell.
void ShellOpen(QWidget& owner, const QString& address);

// The window system maximized `window`, whose size is fixed. True when the
// system's own handling takes care of it; false when the program takes the
// maximize back at once.
bool FollowsSystemMaximize(QWidget& window);

// How the system asked for the program's main window to be shown when it
// started it: as its window data defines it, maximized, or minimized without
// being activated. On Windows the show command of the process's start-up
// information (STARTF_USESHOWWINDOW): a shortcut set to "Maximized" gives 3
// (SW_SHOWMAXIMIZED), one set to "Minimized" 7 (SW_SHOWMINNOACTIVE); every
// other command leaves the window as declared. X11 and Wayland have none.
enum class StartShowCommand { AsDeclared, Maximized, MinimizedInactive };
StartShowCommand StartedShowCommand();

// The module (file name without folder) holding a code address and the
// address's offset from that module's start. Without an address, or when it
// cannot be resolved, the executable itself and offset 0.
struct CodeLocation {
    QString module;
    quintptr offset = 0;
};
CodeLocation LocateCode(const void* address);

// Whether labels draw a face's bitmaps where it has a strike of the size, at
// scale 1 (platform/painting/FaceDrawing.h): on the desktop, whose font
// rendering lays out such a face on whole pixels. Not in the browser, whose
// Qt lays text out unhinted, at fractional advances, which leave gaps between
// bitmap glyphs ("Program m"): there the outlines are drawn, as at every
// other scale.
bool DrawsFaceBitmaps();

// Runs the event loop until the program ends: QCoreApplication::exec() on
// the desktop. In the browser it returns at once: the browser runs the loop,
// calling into Qt for each event, and main() returns while the program goes
// on (Qt's exec() there would throw through the callers' frames and leave
// their objects to be overwritten).
void RunEventLoop();

// The program's file, whose name gives the application's title: the
// executable on the desktop, the page's .wasm file in the browser.
QString ProgramFilePath();

// What ending the program takes beyond ending the event loop: nothing on the
// desktop, where the process ends with the loop; in the browser, where the
// page outlives the program, the windows go and the page says that the
// program has ended.
void EndProgram();

#endif  // DRAVOMAT_PLATFORM_SYSTEM_H_
