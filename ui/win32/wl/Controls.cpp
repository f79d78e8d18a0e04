/*
 * Wraps the system's BUTTON and EDIT windows as child controls of a TForm. TWinControl creates
 * each window and registers it with the form, which sets its font and passes each WM_COMMAND
 * notification from it to the control's Command override. The overrides turn notifications into
 * OnClick or OnChange calls and drop those that change nothing. A radio group is a group box
 * window whose items are windows of their own, owned by the group and reporting their clicks to
 * it, and it keeps the index last chosen.
 */
#include "Controls.h"

#include "Form.h"
#include "WindowClass.h"

namespace wl {

TWinControl::TWinControl(TForm& owner, const wchar_t* className, std::wstring_view text,
                         DWORD style, DWORD exStyle, TBounds bounds)
    : Owner(owner) {
    const RECT place = owner.Scaling().Bounds(bounds);
    const std::wstring caption(text);
    Window = CreateWindowChecked(
        exStyle, className, caption.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
        place.left, place.top, place.right - place.left, place.bottom - place.top, owner.Handle());
    // Register needs the handle, so it follows creation; the form keeps the control under that
    // handle to route notifications, sets its font, and returns the number that becomes the
    // window's control id.
    SetWindowLongPtrW(Window, GWLP_ID, owner.Register(*this));
}

std::wstring TWinControl::Text() const {
    // The reported length can exceed what is copied, so the buffer has one more place for the
    // terminator and is cut to the count GetWindowTextW returns.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(Window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void TWinControl::SetText(std::wstring_view text) {
    if (Text() == text) {
        return;
    }
    const std::wstring copy(text);
    SetWindowTextW(Window, copy.c_str());
}

TButton::TButton(TForm& owner, TBounds bounds, std::wstring_view caption)
    : TWinControl(owner, L"BUTTON", caption, WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 0, bounds) {}

void TButton::Command(WORD notification) {
    if (notification == BN_CLICKED && OnClick) {
        OnClick();
    }
}

TCheckBox::TCheckBox(TForm& owner, TBounds bounds, std::wstring_view caption)
    : TWinControl(owner, L"BUTTON", caption, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0, bounds) {}

bool TCheckBox::Checked() const {
    return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool checked) {
    SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    // BM_SETCHECK sends no BN_CLICKED, so the notification is made here; Command then runs OnClick
    // only when the state differs from WasChecked, so setting the check already held does nothing.
    Command(BN_CLICKED);
}

void TCheckBox::Command(WORD notification) {
    if (notification != BN_CLICKED || Checked() == WasChecked) {
        return;
    }
    WasChecked = Checked();
    if (OnClick) {
        OnClick();
    }
}

namespace {

// The items share the group's height below its caption, as the platform's radio group lays
// them out, with the design font's 13 px line.
TBounds ItemBounds(const TBounds& group, int index, int count) {
    constexpr int lineHeight = 13;
    // For a group 100 high with 3 items: free is 100 - 13 - 5 = 82, each item is 27 high, and the
    // 1 pixel left from 82 % 3 halves to 0, so the first item starts 14 below the group's top.
    const int free = group.Height - lineHeight - 5;
    const int itemHeight = free / count;
    const int topMargin = lineHeight + 1 + (free % count) / 2;
    return TBounds{group.Left + 8, group.Top + topMargin + index * itemHeight, group.Width - 10,
                   itemHeight};
}

} // namespace

TRadioGroup::TItem::TItem(TRadioGroup& group, TForm& owner, TBounds bounds,
                          std::wstring_view caption, bool first)
    : TWinControl(owner, L"BUTTON", caption,
                  BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0u), 0, bounds),
      Group(group) {}

void TRadioGroup::TItem::Command(WORD notification) {
    if (notification == BN_CLICKED) {
        Group.ItemClicked();
    }
}

TRadioGroup::TRadioGroup(TForm& owner, TBounds bounds, std::wstring_view caption,
                         const std::vector<std::wstring>& items)
    : TWinControl(owner, L"BUTTON", caption, WS_GROUP | BS_GROUPBOX, 0, bounds) {
    // Only the first item takes WS_GROUP and WS_TABSTOP, so it begins the items' group and is
    // where Tab enters until MoveTabStop runs.
    const int count = static_cast<int>(items.size());
    for (int index = 0; index < count; ++index) {
        Items.push_back(std::make_unique<TItem>(*this, owner, ItemBounds(bounds, index, count),
                                                items[static_cast<std::size_t>(index)],
                                                index == 0));
    }
    // Below its items, so that they draw over its area; it takes no focus, so tab order is kept.
    SetWindowPos(Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int TRadioGroup::ItemIndex() const {
    for (std::size_t index = 0; index < Items.size(); ++index) {
        if (SendMessageW(Items[index]->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED) {
            return static_cast<int>(index);
        }
    }
    return NoItem;
}

void TRadioGroup::SetItemIndex(int index) {
    for (std::size_t item = 0; item < Items.size(); ++item) {
        // An index outside the items leaves every item unchecked, and LastIndex then becomes
        // NoItem.
        SendMessageW(Items[item]->Handle(), BM_SETCHECK,
                     static_cast<int>(item) == index ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // Recording the index here keeps the program's own change from reaching OnChange: a later
    // BN_CLICKED on that item compares equal in ItemClicked.
    LastIndex = ItemIndex();
    MoveTabStop();
}

void TRadioGroup::SetEnabled(bool enabled) {
    TWinControl::SetEnabled(enabled);
    for (const auto& item : Items) {
        item->SetEnabled(enabled);
    }
}

void TRadioGroup::ItemClicked() {
    // BN_CLICKED also comes for a click on the item already chosen; comparing with LastIndex drops
    // it.
    const int index = ItemIndex();
    if (index == LastIndex) {
        return;
    }
    LastIndex = index;
    MoveTabStop();
    if (OnChange) {
        OnChange();
    }
}

// Tab enters the group at its chosen item, or at the first while none is chosen.
void TRadioGroup::MoveTabStop() {
    const std::size_t stop = LastIndex == NoItem ? 0 : static_cast<std::size_t>(LastIndex);
    for (std::size_t item = 0; item < Items.size(); ++item) {
        HWND window = Items[item]->Handle();
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        SetWindowLongW(window, GWL_STYLE, item == stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

namespace {

// Where the caret goes when `before` becomes `after`: the characters of `after` found in `before`
// in order, taking the first that fit, and of them those before the caret.
std::size_t CaretAfterChange(std::wstring_view before, std::size_t caret, std::wstring_view after) {
    std::size_t found = 0;
    std::size_t foundBeforeCaret = 0;
    // For before "a1b2", caret 3 and after "ab": "a" matches at 0 and "b" at 2, both before the
    // caret, so the caret goes to 2; for after "ax" the "x" is never found and the caret goes to
    // the end.
    for (std::size_t index = 0; index < before.size() && found < after.size(); ++index) {
        if (before[index] == after[found]) {
            ++found;
            foundBeforeCaret = index < caret ? found : foundBeforeCaret;
        }
    }
    return found == after.size() ? foundBeforeCaret : after.size();
}

} // namespace

TEdit::TEdit(TForm& owner, TBounds bounds, std::wstring_view text)
    : TWinControl(owner, L"EDIT", text, WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                  bounds) {
    // Otherwise the control stops at 30 000 characters.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

void TEdit::SetText(std::wstring_view text) {
    const std::wstring before = Text();
    if (before == text) {
        return;
    }
    DWORD caret = 0;
    // With a null wParam EM_GETSEL writes only the selection's end, so that end is where the caret
    // is taken to be.
    SendMessageW(Handle(), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    const std::wstring copy(text);
    SetWindowTextW(Handle(), copy.c_str());
    const auto place = static_cast<WPARAM>(CaretAfterChange(before, caret, text));
    SendMessageW(Handle(), EM_SETSEL, place, static_cast<LPARAM>(place));
    SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
}

void TEdit::Command(WORD notification) {
    // SetText's SetWindowTextW also makes the edit send EN_CHANGE, so OnChange runs for the
    // program's changes as well as the user's.
    if (notification == EN_CHANGE && OnChange) {
        OnChange();
    }
}

} // namespace wl
