// Reads a window the way a Windows screen reader does, through the UI
// Automation client, and writes what it reads to standard output in UTF-8:
//
//   uia_client tree TITLE    the window's elements, one a line, indented by
//                            depth: "type name", with " offscreen" for what
//                            is not shown
//   uia_client follow TITLE  "listening", then "focus: type name" for each
//                            element that takes the focus, as Windows tells
//                            a screen reader, until standard input ends
//   uia_client listen TITLE  asks the window for its UI Automation root
//                            object, as a client does first, and nothing more
//
// Status 0 if the window was found and read, 1 if not, with the reason on
// standard error, 2 for a wrong call.

#define WIN32_LEAN_AND_MEAN
#include <initguid.h>
#include <windows.h>
#include <uiautomation.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

template <typename T>
struct Com
{
    T *Pointer = nullptr;
    Com() = default;
    Com(const Com &) = delete;
    Com &operator=(const Com &) = delete;
    ~Com()
    {
        if (Pointer)
            Pointer->Release();
    }
    T *operator->() const { return Pointer; }
    T **operator&() { return &Pointer; }
    explicit operator bool() const { return Pointer != nullptr; }
};

void Write(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

std::wstring TypeName(CONTROLTYPEID type)
{
    switch (type) {
    case UIA_ButtonControlTypeId: return L"button";
    case UIA_EditControlTypeId: return L"edit";
    case UIA_ListControlTypeId: return L"list";
    case UIA_ListItemControlTypeId: return L"listitem";
    case UIA_TextControlTypeId: return L"text";
    case UIA_WindowControlTypeId: return L"window";
    case UIA_PaneControlTypeId: return L"pane";
    case UIA_ScrollBarControlTypeId: return L"scrollbar";
    case UIA_GroupControlTypeId: return L"group";
    default: return std::to_wstring(type);
    }
}

std::wstring Describe(IUIAutomationElement *element)
{
    CONTROLTYPEID type = 0;
    element->get_CurrentControlType(&type);
    BSTR name = nullptr;
    element->get_CurrentName(&name);
    std::wstring text = TypeName(type) + L' ' + (name ? name : L"");
    SysFreeString(name);
    return text;
}

void WriteTree(IUIAutomationTreeWalker *walker, IUIAutomationElement *element, int depth)
{
    BOOL offscreen = FALSE;
    element->get_CurrentIsOffscreen(&offscreen);
    Write(std::wstring(size_t(depth) * 2, L' ') + Describe(element) + (offscreen ? L" offscreen" : L"") + L'\n');
    Com<IUIAutomationElement> child;
    walker->GetFirstChildElement(element, &child);
    while (child) {
        WriteTree(walker, child.Pointer, depth + 1);
        Com<IUIAutomationElement> next;
        walker->GetNextSiblingElement(child.Pointer, &next);
        std::swap(child.Pointer, next.Pointer);
    }
}

int Failed(const char *what, HRESULT result)
{
    std::fprintf(stderr, "%s failed: 0x%08lx\n", what, static_cast<unsigned long>(result));
    return 1;
}

// The client, and the window's element in it: asked for once, the window
// starts to raise its events. 0, or the status of the failure.
int Connect(HWND window, Com<IUIAutomation> &automation, Com<IUIAutomationElement> &root)
{
    HRESULT result = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                      reinterpret_cast<void **>(&automation));
    if (FAILED(result))
        return Failed("CoCreateInstance(CUIAutomation)", result);
    if (FAILED(result = automation->ElementFromHandle(window, &root)) || !root)
        return Failed("ElementFromHandle", result);
    return 0;
}

int Tree(HWND window)
{
    Com<IUIAutomation> automation;
    Com<IUIAutomationElement> root;
    if (const int status = Connect(window, automation, root))
        return status;
    HRESULT result;
    // Every element: Wine has no walker of the control view, and its
    // condition for that view leaves out all of Qt's elements.
    Com<IUIAutomationCondition> every;
    if (FAILED(result = automation->CreateTrueCondition(&every)))
        return Failed("CreateTrueCondition", result);
    Com<IUIAutomationTreeWalker> walker;
    if (FAILED(result = automation->CreateTreeWalker(every.Pointer, &walker)))
        return Failed("CreateTreeWalker", result);
    WriteTree(walker.Pointer, root.Pointer, 0);
    return 0;
}

// UI Automation may call a handler, and hold it, after it is removed: the
// follower lives until its last reference is released.
class FocusFollower final : public IUIAutomationFocusChangedEventHandler
{
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&References); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = InterlockedDecrement(&References);
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (id != IID_IUnknown && id != IID_IUIAutomationFocusChangedEventHandler) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IUIAutomationFocusChangedEventHandler *>(this);
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement *sender) override
    {
        Write(L"focus: " + Describe(sender) + L'\n');
        std::fflush(stdout);
        return S_OK;
    }

private:
    ~FocusFollower() = default;

    LONG References = 1;
};

int Follow(HWND window)
{
    Com<IUIAutomation> automation;
    Com<IUIAutomationElement> root;
    if (const int status = Connect(window, automation, root))
        return status;
    Com<FocusFollower> follower;
    follower.Pointer = new FocusFollower;
    if (const HRESULT result = automation->AddFocusChangedEventHandler(nullptr, follower.Pointer); FAILED(result))
        return Failed("AddFocusChangedEventHandler", result);
    Write(L"listening\n");
    std::fflush(stdout);
    char ignored[64];
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), ignored, sizeof ignored, &read, nullptr) && read > 0) {
    }
    automation->RemoveFocusChangedEventHandler(follower.Pointer);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 3)
        return 2;
    const std::wstring mode = argv[1];
    const HWND window = FindWindowW(nullptr, argv[2]);
    if (!window) {
        std::fprintf(stderr, "no window has the title given\n");
        return 1;
    }
    if (mode == L"listen") {
        DWORD_PTR answer = 0;
        return SendMessageTimeoutW(window, WM_GETOBJECT, 0, LPARAM(UiaRootObjectId), SMTO_BLOCK, 10000, &answer)
            ? 0 : 1;
    }
    if (mode != L"tree" && mode != L"follow")
        return 2;
    // UTF-8 as it is, with the lines' ends of the machine that reads it.
    _setmode(_fileno(stdout), _O_BINARY);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const int status = mode == L"tree" ? Tree(window) : Follow(window);
    std::fflush(stdout);
    CoUninitialize();
    return status;
}
