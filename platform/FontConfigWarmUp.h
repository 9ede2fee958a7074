// Reads the system's font configuration on a second thread.
//
// Before the first window can measure a text, fontconfig parses its XML
// configuration and maps its caches, which takes about 10 ms and needs nothing
// from Qt. Started before the QApplication object, it runs while Qt connects
// to the display and loads its plugins (about 25 ms); Qt's font database then
// finds the configuration loaded. Where Qt doesn't use fontconfig, or the
// build has no fontconfig, it does nothing.

#ifndef DRAVOMAT_PLATFORM_FONTCONFIGWARMUP_H_
#define DRAVOMAT_PLATFORM_FONTCONFIGWARMUP_H_

#include <thread>

class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    // Waits for the thread.
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is loaded. Call it before the first font
    // is used: a second thread that loaded the configuration at the same
    // time would only load it twice.
    void Wait();

private:
    std::thread thread_;
};

#endif  // DRAVOMAT_PLATFORM_FONTCONFIGWARMUP_H_
