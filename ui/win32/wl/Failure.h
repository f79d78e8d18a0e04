#pragma once
#include <string_view>
#include <windows.h>

namespace wl {

// Throws std::runtime_error: `what`, then the system's reason for the last error when it gave one.
[[noreturn]] void ThrowLastError(std::string_view what);

// A box with the error icon, or the system's message box when not even that can be made.
void ReportError(std::wstring_view caption, std::wstring_view text) noexcept;

// The exception being handled, reported in an error box captioned with the application's title;
// the program goes on. Failures while that box is open are not reported again. Window procedures
// call it so that nothing unwinds through the system.
void HandleException() noexcept;

} // namespace wl
