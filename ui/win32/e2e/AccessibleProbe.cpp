// Reads a window of the running program as a screen reader does, from a process of its own: the
// client area's accessible object through oleacc, then each of its children. Prints one line for
// each, the window itself first: role, name and description, tab-separated, in UTF-8. Ends with
// status 1 when there is no such window or it answers nothing.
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
    return std::to_string(hasRole ? role.lVal : -1) + "\t" +
           Utf8(Told([&](BSTR* name) { return object.get_accName(child, name); })) + "\t" +
           Utf8(Told([&](BSTR* text) { return object.get_accDescription(child, text); })) + "\n";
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
    for (LONG id = CHILDID_SELF; id <= count; ++id) {
        lines += Line(*object, id);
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
