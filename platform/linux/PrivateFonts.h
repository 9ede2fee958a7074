// The fonts the windows ask for, made available to this process alone.
//
// Tahoma comes from Wine's font files (fonts-wine), which fontconfig doesn't
// see: they are added as application fonts. The fallback for Arial Rounded
// MT Bold is a configuration fragment installed with the program, found
// relative to the executable in the build tree and when installed. Nothing
// on the system is changed, so other programs see their fonts as before.
//
// Where Qt doesn't use fontconfig (Windows has the fonts), this does nothing.

#ifndef DRAVOMAT_PLATFORM_LINUX_PRIVATEFONTS_H_
#define DRAVOMAT_PLATFORM_LINUX_PRIVATEFONTS_H_

#include <filesystem>
#include <vector>

#if defined(DRAVOMAT_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

struct PrivateFontFiles {
    std::vector<std::filesystem::path> fonts;
    std::filesystem::path configuration;
};

// The program's own files: Wine's Tahoma and Tahoma Bold, and the fragment
// in the program's data folder beside the executable.
PrivateFontFiles ProgramFontFiles();

// The program's data folder for an executable in `executableFolder`.
std::filesystem::path ProgramDataFolder(const std::filesystem::path& executableFolder);

// Adds `files` to fontconfig's current configuration, loading that first if
// needed. Call it before Qt builds its font database, which lists what is
// added. Files that are missing or unreadable are left out: the windows
// then get fontconfig's ordinary fallbacks.
void AddPrivateFonts(const PrivateFontFiles& files);

#if defined(DRAVOMAT_HAVE_FONTCONFIG)
// The same for a given configuration.
void AddPrivateFontsTo(FcConfig* config, const PrivateFontFiles& files);
#endif

#endif  // DRAVOMAT_PLATFORM_LINUX_PRIVATEFONTS_H_
