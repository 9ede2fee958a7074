// Reads the program's resources back through Windows from an executable that
// carries the program's resource script: the icon group, the manifest, and
// the version block with its German string table. Exits 0 when all are as
// the product's settings say.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Count of failed checks; each Check runs even after an earlier one failed, and main's message and
// exit code depend only on this staying zero.
int failures = 0;

// Reports a failed condition on stderr under its label and counts it instead of stopping, so one
// run lists every resource that is not as declared.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fputs("FAILED: ", stderr);
        std::fputs(what, stderr);
        std::fputs("\n", stderr);
        ++failures;
    }
}

// A null module handle searches the running executable's own image; only presence is tested, not
// contents.
bool HasResource(const wchar_t* name, const wchar_t* type) {
    return FindResourceW(nullptr, name, type) != nullptr;
}

// The string of the German string table named `entry`, empty when absent.
std::wstring VersionString(const std::vector<char>& block, const wchar_t* entry) {
    // The key is the translation's language and code-page words as eight hex digits, so 0x0407 and
    // 0x04E4 give "040704E4", the pair main checks.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040704E4\\") + entry;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return {};
    // The code takes length as counting the terminator: for "1.0" a length of 4 keeps three
    // characters.
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);  // without its null
}

}  // namespace

int main() {
    // Finding the icon group does not show it is usable, hence LoadIconW below.
    Check(HasResource(L"MAINICON", MAKEINTRESOURCEW(14)), "icon group MAINICON");  // RT_GROUP_ICON
    Check(HasResource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)), "manifest 1");   // RT_MANIFEST
    Check(LoadIconW(GetModuleHandleW(nullptr), L"MAINICON") != nullptr, "MAINICON loads");

    wchar_t path[MAX_PATH];
    // GetModuleFileNameW truncates at MAX_PATH, so a result equal to MAX_PATH fails like zero.
    const DWORD pathLength = GetModuleFileNameW(nullptr, path, MAX_PATH);
    Check(pathLength > 0 && pathLength < MAX_PATH, "own file name");
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    Check(size > 0, "version block present");
    // Without a block nothing below can be queried, so the run stops with exit code 1.
    if (size == 0) return 1;
    std::vector<char> block(size);
    Check(GetFileVersionInfoW(path, 0, size, block.data()) != 0, "version block read");

    // fixed stays null when the query fails, which guards the dereference below.
    void* fixed = nullptr;
    UINT fixedLength = 0;
    Check(VerQueryValueW(block.data(), L"\\", &fixed, &fixedLength) != 0 &&
              fixedLength == sizeof(VS_FIXEDFILEINFO),
          "fixed part");
    if (fixed != nullptr) {
        const auto& info = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
        Check(info.dwSignature == 0xFEEF04BD, "fixed part signature");
        Check(info.dwFileFlagsMask == 0x3F && info.dwFileFlags == 0, "file flags");
        Check(info.dwFileOS == 0x4 && info.dwFileType == 1, "operating system and file type");
    }

    void* translation = nullptr;
    UINT translationLength = 0;
    // Exactly one translation pair of 4 bytes must be present.
    Check(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &translation,
                         &translationLength) != 0 &&
              translationLength == 4 && static_cast<const WORD*>(translation)[0] == 0x0407 &&
              static_cast<const WORD*>(translation)[1] == 0x04E4,
          "translation 0x0407, 0x04E4");

    // A missing entry yields an empty string and fails the comparison.
    Check(VersionString(block, L"FileVersion") == EXPECTED_VERSION, "FileVersion");
    Check(VersionString(block, L"ProductVersion") == EXPECTED_VERSION, "ProductVersion");
    Check(VersionString(block, L"ProductName") == EXPECTED_PRODUCT, "ProductName");
    Check(VersionString(block, L"FileDescription") == EXPECTED_PRODUCT, "FileDescription");
    Check(VersionString(block, L"OriginalFilename") == EXPECTED_ORIGINAL_FILENAME,
          "OriginalFilename");
    // Here any non-empty text passes.
    Check(!VersionString(block, L"CompanyName").empty(), "CompanyName");
    Check(!VersionString(block, L"LegalCopyright").empty(), "LegalCopyright");

    if (failures == 0) std::puts("resources as declared");
    return failures == 0 ? 0 : 1;
}
