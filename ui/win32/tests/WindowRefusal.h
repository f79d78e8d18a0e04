#pragma once
#include <climits>
#include <windows.h>

// While it lives, the system refuses to create the first `count` windows of one class on this
// thread, as when it has run out of window handles. One at a time.
class WindowRefusal {
public:
    static constexpr int Every = INT_MAX;
    explicit WindowRefusal(const wchar_t* className, int count = Every);
    ~WindowRefusal();
    WindowRefusal(const WindowRefusal&) = delete;
    WindowRefusal& operator=(const WindowRefusal&) = delete;

    int Refused() const;

private:
    HHOOK Hook;
};
