// A stand-in for Windows' uiautomationcore.dll, for the tests only: it
// answers the calls Qt's UI Automation bridge makes of a window's side as
// if a client listened, and writes each notification Qt raises, as a
// screen reader would receive it, to the file that the environment
// variable UIA_RECORD names: one UTF-8 line each, "kind processing text".
//
// Wine's own DLL takes notifications and drops them, so what a screen
// reader is told cannot be seen through it.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <oaidl.h>

#include <string>

namespace {

void Record(const std::wstring &line)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"UIA_RECORD", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), int(line.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), int(line.size()), bytes.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

} // namespace

// The declarations of uiautomationcoreapi.h, with the providers as opaque
// pointers: only their being there matters here.
extern "C" {

__declspec(dllexport) BOOL WINAPI UiaClientsAreListening()
{
    return TRUE;
}

__declspec(dllexport) LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM, LPARAM, void *)
{
    return 0;
}

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND, void **provider)
{
    if (provider)
        *provider = nullptr;
    return E_NOTIMPL;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(void *, int, VARIANT, VARIANT)
{
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationEvent(void *, int)
{
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseNotificationEvent(void *, int kind, int processing,
                                                               const wchar_t *message, const wchar_t *)
{
    Record(std::to_wstring(kind) + L' ' + std::to_wstring(processing) + L' ' + (message ? message : L"") + L'\n');
    return S_OK;
}

} // extern "C"
