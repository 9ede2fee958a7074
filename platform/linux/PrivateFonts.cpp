#include "platform/linux/PrivateFonts.h"

#include <system_error>

#if defined(DRAVOMAT_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>

namespace {

const FcChar8* FcText(const std::filesystem::path& path) {
    return reinterpret_cast<const FcChar8*>(path.c_str());
}

}  // namespace
#endif

std::filesystem::path ProgramDataFolder(const std::filesystem::path& executableFolder) {
    return (executableFolder / DRAVOMAT_DATA_FROM_BINARY).lexically_normal();
}

PrivateFontFiles ProgramFontFiles() {
    PrivateFontFiles files;
    const std::filesystem::path tahoma(DRAVOMAT_TAHOMA_FOLDER);
    files.fonts = {tahoma / "tahoma.ttf", tahoma / "tahomabd.ttf"};
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) files.configuration = ProgramDataFolder(executable.parent_path()) / "fonts.conf";
    return files;
}

void AddPrivateFonts(const PrivateFontFiles& files) {
#if defined(DRAVOMAT_HAVE_FONTCONFIG)
    if (FcInit()) AddPrivateFontsTo(FcConfigGetCurrent(), files);
#else
    (void)files;
#endif
}

#if defined(DRAVOMAT_HAVE_FONTCONFIG)
void AddPrivateFontsTo(FcConfig* config, const PrivateFontFiles& files) {
    // Application fonts live only in the loaded configuration: a rescan after
    // a change on disk would load a new one without them.
    FcConfigSetRescanInterval(config, 0);
    for (const std::filesystem::path& font : files.fonts)
        FcConfigAppFontAddFile(config, FcText(font));
    if (!files.configuration.empty()) {
        // Rules added to a loaded configuration apply to every later match.
        FcConfigParseAndLoad(config, FcText(files.configuration), FcFalse);
    }
}
#endif
