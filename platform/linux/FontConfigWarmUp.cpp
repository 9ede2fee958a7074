#include "platform/linux/FontConfigWarmUp.h"

#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(DRAVOMAT_HAVE_FONTCONFIG)
// Loads the configuration and adds the files to it, holding a reference for
// the caller.
FcConfig* Load(const PrivateFontFiles& files) {
    if (!FcInit()) return nullptr;
    FcConfig* config = FcConfigReference(nullptr);
    AddPrivateFontsTo(config, files);
#if defined(__GLIBC__)
    // The parser's buffers were freed in this thread's own heap, where no
    // later allocation of the main thread would reuse them.
    malloc_trim(0);
#endif
    return config;
}
#endif

}  // namespace

FontConfigWarmUp::FontConfigWarmUp(const PrivateFontFiles& files) : files_(files) {
#if defined(DRAVOMAT_HAVE_FONTCONFIG)
    try {
        thread_ = std::thread([this] { loaded_ = Load(files_); });
    } catch (const std::system_error&) {
        // No thread to spare: the fonts are needed all the same.
        AddPrivateFonts(files_);
    }
#endif
}

FontConfigWarmUp::~FontConfigWarmUp() {
    Wait();
}

void FontConfigWarmUp::Wait() {
    if (!thread_.joinable()) return;
    thread_.join();
#if defined(DRAVOMAT_HAVE_FONTCONFIG)
    if (loaded_ == nullptr) return;
    // A platform plugin that failed to start meanwhile (the first of a list
    // tried) releases fontconfig's current configuration with its font
    // database; the reference kept it alive for the thread. Whatever is
    // current now gets the fonts.
    const bool stillCurrent = FcConfigGetCurrent() == loaded_;
    FcConfigDestroy(loaded_);
    loaded_ = nullptr;
    if (!stillCurrent) AddPrivateFonts(files_);
#endif
}
