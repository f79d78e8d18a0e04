/*
 * Reads what a user would see off the program's windows: texts, class names, control positions and
 * the pixels of a client area. ClientPixels copies the client area from the screen into a top-down
 * 32-bit bitmap, so a pixel's index is y × width + x. TRepaintWatch paints magenta over a window's
 * client area and keeps the value read back for it. Later captures compare against that value to
 * find what the window drew since.
 */
#include "WindowQueries.h"

#include "wl/Gdi.h"

#include <algorithm>
#include <iterator>

std::wstring Text(HWND window) {
    // Texts longer than 255 characters are cut short; the buffer keeps its terminating null.
    wchar_t text[256] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

std::wstring BoxText(HWND box) {
    std::wstring found;
    // Walks the children in z-order. When more than one static control has a text, the last one
    // found wins.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassName(child) == L"Static" && !Text(child).empty()) {
            found = Text(child);
        }
    }
    return found;
}

RECT ClientBounds(HWND control) {
    RECT bounds;
    GetWindowRect(control, &bounds);
    // With a null source, the screen coordinates from GetWindowRect map into the parent's client
    // area. The RECT is passed as its two corner POINTs.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

std::wstring ClassName(HWND window) {
    // Class names of 31 characters or fewer come back whole.
    wchar_t name[32] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

std::vector<COLORREF> ClientPixels(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    const wl::TMemoryDC memory;
    const wl::TGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    {
        // The selection ends with this scope, before GetDIBits reads the bitmap, which must not be
        // selected into a device context at that time.
        const wl::TSelectedObject selected(memory.Handle(), bitmap.Handle());
        BitBlt(memory.Handle(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    }
    ReleaseDC(window, dc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    // A negative height asks for rows from the top down, matching the index order of the vector.
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // One 32-bit slot per pixel: a 100 × 50 client area gives 5000 entries.
    std::vector<COLORREF> pixels(static_cast<std::size_t>(client.right * client.bottom));
    GetDIBits(memory.Handle(), bitmap.Handle(), 0, static_cast<UINT>(client.bottom), pixels.data(),
              &info, DIB_RGB_COLORS);
    return pixels;
}

// Magenta: no colour of the program's.
TRepaintWatch::TRepaintWatch(HWND window) : Window(window) {
    RECT client;
    GetClientRect(window, &client);
    Width = client.right;
    HDC dc = GetDC(window);
    const wl::TGdiObject<HBRUSH> brush(CreateSolidBrush(RGB(255, 0, 255)));
    // Painted straight through the window's DC, so nothing is invalidated and the window has no
    // reason to repaint.
    FillRect(dc, &client, brush.Handle());
    ReleaseDC(window, dc);
    const std::vector<COLORREF> pixels = ClientPixels(window);
    // The magenta is kept as the capture reads it back, so later captures compare value for value
    // in the same byte layout.
    Laid = pixels.empty() ? 0 : pixels.front();
}

RECT TRepaintWatch::DrawnBox() const {
    const std::vector<COLORREF> pixels = ClientPixels(Window);
    RECT box{};
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        if (pixels[index] != Laid) {
            // For example, with Width 100, index 250 is x 50, y 2.
            const int x = static_cast<int>(index) % Width;
            const int y = static_cast<int>(index) / Width;
            const RECT pixel{x, y, x + 1, y + 1};
            // Uniting with the still empty box yields the pixel itself, so the first differing
            // pixel starts the box.
            UnionRect(&box, &box, &pixel);
        }
    }
    return box;
}

bool TRepaintWatch::DrawnIn(const RECT& area) const {
    const std::vector<COLORREF> pixels = ClientPixels(Window);
    // The area is clamped to the client area: rows below it fail the index check, and columns past
    // Width are never read.
    for (int y = std::max(0L, area.top); y < area.bottom; ++y) {
        for (int x = std::max(0L, area.left); x < std::min<LONG>(area.right, Width); ++x) {
            const auto index = static_cast<std::size_t>(y * Width + x);
            if (index < pixels.size() && pixels[index] != Laid) {
                return true;
            }
        }
    }
    return false;
}
