#include "platform/FontConfigWarmUp.h"

#include <system_error>

#if defined(DRAVOMAT_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

FontConfigWarmUp::FontConfigWarmUp() {
#if defined(DRAVOMAT_HAVE_FONTCONFIG)
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt loads the configuration itself when needed.
    }
#endif
}

FontConfigWarmUp::~FontConfigWarmUp() {
    Wait();
}

void FontConfigWarmUp::Wait() {
    if (thread_.joinable()) thread_.join();
}
