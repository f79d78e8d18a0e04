#pragma once
#include <functional>
#include <windows.h>

namespace wl {

class TForm;

// A timer of a form; its ticks arrive through the form's window, also inside a modal box's loop.
class TTimer {
public:
    explicit TTimer(TForm& owner);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    // (Re)arms the timer: the next tick comes after this many milliseconds, then every as many.
    void SetInterval(UINT milliseconds);
    // A tick as soon as the messages already waiting have been handled.
    void FireSoon();
    std::function<void()> OnTimer;
    void Fire();

private:
    TForm& Owner;
    UINT_PTR Id;
};

} // namespace wl
