// Reads the system's font configuration on a second thread and adds the
// program's own fonts to it (platform/linux/PrivateFonts.h).
//
// Before the first window can measure a text, fontconfig parses its XML
// configuration and maps its caches, which takes about 10 ms and needs nothing
// from Qt. Started before the QApplication object, it runs while Qt connects
// to the display and loads its plugins (about 25 ms); Qt's font database then
// finds the configuration loaded, with the program's fonts in it. Where Qt
// doesn't use fontconfig, or the build has no fontconfig, it does nothing.

#ifndef DRAVOMAT_PLATFORM_LINUX_FONTCONFIGWARMUP_H_
#define DRAVOMAT_PLATFORM_LINUX_FONTCONFIGWARMUP_H_

#include <thread>

#include "platform/linux/PrivateFonts.h"

class FontConfigWarmUp {
public:
    explicit FontConfigWarmUp(const PrivateFontFiles& files);
    // Waits for the thread.
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is loaded. Call it before the first font
    // is used: Qt would otherwise build its font database without the
    // program's fonts, or load the configuration a second time.
    void Wait();

private:
    PrivateFontFiles files_;
    std::thread thread_;
    // The configuration the thread filled, referenced (fontconfig's FcConfig;
    // the same layout with or without fontconfig).
    struct _FcConfig* loaded_ = nullptr;
};

#endif  // DRAVOMAT_PLATFORM_LINUX_FONTCONFIGWARMUP_H_
