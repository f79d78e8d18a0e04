/*
 * Turns failures into text: ThrowLastError adds the system's wording of the last Win32 error to an
 * exception, and HandleException, called from inside a catch, shows the exception being handled in
 * an error box.
 */
#include "Failure.h"

#include "Application.h"
#include "Box.h"
#include "Unicode.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace wl {

namespace {

std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    // The system allocates the text and stores its address in text; the length leaves out the
    // terminator, and the trailing line break is trimmed below.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text, length);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
        message.pop_back();
    }
    return ToUtf8(message);
}

} // namespace

void ThrowLastError(std::string_view what) {
    // Read first, since later calls may overwrite the last error; an error of 0 adds no reason.
    const DWORD error = GetLastError();
    std::string text(what);
    if (const std::string reason = error ? SystemMessage(error) : ""; !reason.empty()) {
        text += ": " + reason;
    }
    throw std::runtime_error(text);
}

void ReportError(std::wstring_view caption, std::wstring_view text) noexcept {
    try {
        ShowBox(caption, IDI_ERROR, text);
        return;
    } catch (...) {
    }
    const std::wstring captionText(caption);
    const std::wstring message(text);
    MessageBoxW(nullptr, message.c_str(), captionText.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void HandleException() noexcept {
    // Runs go on inside the box; the ones that fail meanwhile add no second box.
    static bool reporting = false;
    if (reporting) {
        return;
    }
    std::wstring text = L"Unknown exception";
    try {
        // Rethrowing sorts the current exception by type; anything not derived from std::exception
        // keeps the generic text.
        throw;
    } catch (const std::exception& failure) {
        try {
            text = ToWide(failure.what());
        } catch (...) {
        }
    } catch (...) {
    }
    reporting = true;
    ReportError(Application ? std::wstring_view(Application->Title()) : std::wstring_view(), text);
    reporting = false;
}

} // namespace wl
