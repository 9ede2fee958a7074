#include "platform/FontConfigWarmUp.h"

#include <system_error>

#if defined(DRAVOMAT_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

FontConfigWarmUp::FontConfigWarmUp() {
#if defined(DRAVOMAT_HAVE_FONTCONFIG)
    try {
        thread_ = std::thread([] {
            FcInit();
#if defined(__GLIBC__)
            // The parser's buffers were freed in this thread's own heap,
            // where no later allocation of the main thread would reuse them.
            malloc_trim(0);
#endif
        });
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
