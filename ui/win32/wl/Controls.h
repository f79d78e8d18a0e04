#pragma once
#include "Scaling.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace wl {

class TForm;

// A control with a window of its own, placed in its form's client area at 96 dpi coordinates.
// Creation order is tab order.
class TWinControl {
public:
    TWinControl(TForm& owner, const wchar_t* className, std::wstring_view text, DWORD style,
                DWORD exStyle, TBounds bounds);
    virtual ~TWinControl() = default;
    TWinControl(const TWinControl&) = delete;
    TWinControl& operator=(const TWinControl&) = delete;

    HWND Handle() const { return Window; }
    bool Enabled() const { return IsWindowEnabled(Window) != FALSE; }
    virtual void SetEnabled(bool enabled) { EnableWindow(Window, enabled); }
    std::wstring Text() const;
    // Setting the text it already holds does nothing.
    virtual void SetText(std::wstring_view text);

    // A notification from the control's window (BN_CLICKED, EN_CHANGE, ...).
    virtual void Command(WORD) {}

protected:
    TForm& Owner;

private:
    HWND Window;
};

class TButton final : public TWinControl {
public:
    TButton(TForm& owner, TBounds bounds, std::wstring_view caption);
    std::function<void()> OnClick;
    void Command(WORD notification) override;
};

// OnClick runs whenever the check changes, by the user or by the program, and only then.
class TCheckBox final : public TWinControl {
public:
    TCheckBox(TForm& owner, TBounds bounds, std::wstring_view caption);
    bool Checked() const;
    void SetChecked(bool checked);
    std::function<void()> OnClick;
    void Command(WORD notification) override;

private:
    bool WasChecked = false;
};

// A group box with its items in one column; the arrows move between the items and choose them.
class TRadioGroup final : public TWinControl {
public:
    static constexpr int NoItem = -1;
    TRadioGroup(TForm& owner, TBounds bounds, std::wstring_view caption,
                const std::vector<std::wstring>& items);
    int ItemIndex() const;
    void SetItemIndex(int index);
    void SetEnabled(bool enabled) override;
    HWND Item(int index) const { return Items.at(static_cast<std::size_t>(index))->Handle(); }
    // Runs when the user chooses another item.
    std::function<void()> OnChange;

private:
    class TItem final : public TWinControl {
    public:
        TItem(TRadioGroup& group, TForm& owner, TBounds bounds, std::wstring_view caption,
              bool first);
        void Command(WORD notification) override;

    private:
        TRadioGroup& Group;
    };
    void ItemClicked();
    void MoveTabStop();

    std::vector<std::unique_ptr<TItem>> Items;
    int LastIndex = NoItem;
};

// A one-line edit with no limit on the length of its text.
class TEdit final : public TWinControl {
public:
    TEdit(TForm& owner, TBounds bounds, std::wstring_view text);
    // When the new text is the old one with characters taken out, as by a filter, the caret stays
    // after what is left of the text before it; otherwise it goes to the end.
    void SetText(std::wstring_view text) override;
    // Runs whenever the text changes.
    std::function<void()> OnChange;
    void Command(WORD notification) override;
};

} // namespace wl
