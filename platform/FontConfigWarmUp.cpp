#include "platform/FontConfigWarmUp.h"

#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

void Load(const PrivateFontFiles& files) {
    AddPrivateFonts(files);
#if defined(__GLIBC__)
    // The parser's buffers were freed in this thread's own heap, where no
    // later allocation of the main thread would reuse them.
    malloc_trim(0);
#endif
}

}  // namespace

FontConfigWarmUp::FontConfigWarmUp(const PrivateFontFiles& files) {
#if defined(DRAVOMAT_HAVE_FONTCONFIG)
    try {
        thread_ = std::thread([files] { Load(files); });
    } catch (const std::system_error&) {
        // No thread to spare: the fonts are needed all the same.
        AddPrivateFonts(files);
    }
#else
    (void)files;
#endif
}

FontConfigWarmUp::~FontConfigWarmUp() {
    Wait();
}

void FontConfigWarmUp::Wait() {
    if (thread_.joinable()) thread_.join();
}
