// The Windows clipboard as the real-window rounds under Wine read and set it,
// on the Windows side itself: through Wine's bridge to the X clipboard a copy
// made just after the X clipboard changed can be lost to that change.
//
//   clipboard_tool sequence    prints the clipboard's sequence number, which
//                              every change of its contents counts up
//   clipboard_tool get         prints its text (UTF-8, line ends as they are)
//   clipboard_tool set TEXT    puts TEXT there
//
// Exit code 0 on success, 1 when the clipboard holds no text, 2 on a wrong
// call, 3 when another program has the clipboard open (try again).

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace {

bool Write(const std::wstring& text) {
    std::string bytes;
    if (!text.empty()) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
        if (size <= 0) return false;
        bytes.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                            size, nullptr, nullptr);
    }
    DWORD written = 0;
    return WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(),
                     static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::wstring Decimal(DWORD number) {
    std::wstring digits;
    do {
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + number % 10));
        number /= 10;
    } while (number != 0);
    return digits;
}

// Open for as long as the object lives.
class OpenClipboardScope {
public:
    OpenClipboardScope() : open_(OpenClipboard(nullptr) != 0) {}
    ~OpenClipboardScope() {
        if (open_) CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_;
};

int Get() {
    const OpenClipboardScope clipboard;
    if (!clipboard.IsOpen()) return 3;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr) return 1;
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    if (text == nullptr) return 1;
    const std::wstring copy(text);
    GlobalUnlock(data);
    return Write(copy) ? 0 : 1;
}

int Set(const wchar_t* text) {
    const std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) return 1;
    void* target = GlobalLock(memory);
    if (target == nullptr) {
        GlobalFree(memory);
        return 1;
    }
    std::memcpy(target, text, bytes);
    GlobalUnlock(memory);
    const OpenClipboardScope clipboard;
    if (!clipboard.IsOpen()) {
        GlobalFree(memory);
        return 3;
    }
    EmptyClipboard();
    // The clipboard owns the memory once it has taken it.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        GlobalFree(memory);
        return 1;
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc == 2 && std::wcscmp(argv[1], L"sequence") == 0) {
        return Write(Decimal(GetClipboardSequenceNumber())) ? 0 : 1;
    }
    if (argc == 2 && std::wcscmp(argv[1], L"get") == 0) return Get();
    if (argc == 3 && std::wcscmp(argv[1], L"set") == 0) return Set(argv[2]);
    return 2;
}
