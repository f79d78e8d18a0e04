#pragma once
#include <windows.h>

namespace wl {

// The screen's device context, for measuring; released with its holder.
class TScreenDC {
public:
    TScreenDC() : DC(GetDC(nullptr)) {}
    ~TScreenDC() { ReleaseDC(nullptr, DC); }
    TScreenDC(const TScreenDC&) = delete;
    TScreenDC& operator=(const TScreenDC&) = delete;

    HDC Handle() const { return DC; }

private:
    HDC DC;
};

// A device context in memory, of the screen's kind: it measures text as the screen does, without
// asking the window system for the screen's own.
class TMemoryDC {
public:
    TMemoryDC() : DC(CreateCompatibleDC(nullptr)) {}
    ~TMemoryDC() { DeleteDC(DC); }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;

    HDC Handle() const { return DC; }

private:
    HDC DC;
};

// An object selected into a device context for as long as its holder lives; the one it replaced
// goes back in after.
class TSelectedObject {
public:
    TSelectedObject(HDC dc, HGDIOBJ object) : DC(dc), Replaced(SelectObject(dc, object)) {}
    ~TSelectedObject() { SelectObject(DC, Replaced); }
    TSelectedObject(const TSelectedObject&) = delete;
    TSelectedObject& operator=(const TSelectedObject&) = delete;

private:
    HDC DC;
    HGDIOBJ Replaced;
};

// The device context's state (selected objects, modes, colours), put back when its holder goes.
class TSavedDC {
public:
    explicit TSavedDC(HDC dc) : DC(dc), State(SaveDC(dc)) {}
    ~TSavedDC() { RestoreDC(DC, State); }
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;

private:
    HDC DC;
    int State;
};

// A GDI object (font, brush, pen...) that its holder deletes.
template <class THandle> class TGdiObject {
public:
    explicit TGdiObject(THandle object) : Object(object) {}
    ~TGdiObject() { DeleteObject(Object); }
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;

    THandle Handle() const { return Object; }

private:
    THandle Object;
};

// Dots per inch of the screen, as its fonts are scaled.
inline int ScreenDpi() {
    const TScreenDC screen;
    return GetDeviceCaps(screen.Handle(), LOGPIXELSY);
}

} // namespace wl
