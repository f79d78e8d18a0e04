// Reads a window of the running program as a screen reader does, from a process of its own: the
// client area's accessible object through oleacc, then each of its children. Prints one line for
// each, the window itself first: role, name, description and the place on the screen (left, top,
// width, height; empty when it has none), tab-separated, in UTF-8. Ends with status 1 when there
// is no such window or it answers nothing.
//
//   accessible-probe.exe <window class>
#include <string>
#include <windows.h>

// After windows.h, which they need.
#include <oleacc.h>
#include <oleauto.h>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

template <class TGetter> std::wstring Told(TGetter get) {
    BSTR text = nullptr;
    const HRESULT result = get(&text);
    std::wstring told = result == S_OK && text ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return told;
}

std::string Line(IAccessible& object, LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    VARIANT role;
    VariantInit(&role);
    const bool hasRole = object.get_accRole(child, &role) == S_OK && role.vt == VT_I4;
    LONG left = 0;
    LONG top = 0;
    LONG width = 0;
    LONG height = 0;
    const bool placed = object.accLocation(&left, &top, &width, &height, child) == S_OK;
    return std::to_string(hasRole ? role.lVal : -1) + "\t" +
           Utf8(Told([&](BSTR* name) { return object.get_accName(child, name); })) + "\t" +
           Utf8(Told([&](BSTR* text) { return object.get_accDescription(child, text); })) + "\t" +
           (placed ? std::to_string(left) + " " + std::to_string(top) + " " +
                         std::to_string(width) + " " + std::to_string(height)
                   : "") +
           "\n";
}

// A child window answers through its own object, as a screen reader finds it from the window.
std::string WindowLine(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))) {
        return "-1\t\t\t\n";
    }
    std::string line = Line(*object, CHILDID_SELF);
    object->Release();
    return line;
}

int Probe(const wchar_t* windowClass) {
    HWND window = FindWindowW(windowClass, nullptr);
    IAccessible* object = nullptr;
    if (!window || FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                     __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&object)))) {
        return 1;
    }
    LONG count = 0;
    object->get_accChildCount(&count);
    std::string lines;
    // The simple elements among the children answer for themselves; the child windows do not,
    // under Wine, and are read from their own objects.
    LONG id = CHILDID_SELF;
    for (std::string line; id <= count && (line = Line(*object, id)).rfind("-1\t", 0) != 0; ++id) {
        lines += line;
    }
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        lines += WindowLine(child);
    }
    object->Release();
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), lines.data(), static_cast<DWORD>(lines.size()),
              &written, nullptr);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        return 1;
    }
    const int status = Probe(argv[1]);
    CoUninitialize();
    return status;
}
