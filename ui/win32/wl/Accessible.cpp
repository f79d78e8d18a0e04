/*
 * Answers WM_GETOBJECT for a window's client area with TClientObject, which wraps the system's
 * standard IAccessible object for that area. TAccessibility adds the window's painted texts as
 * simple children, numbered 1 to n, ahead of the standard object's own children. Each method
 * classifies the child id it gets and answers for a text itself. Otherwise it forwards the request
 * to the standard object with the id moved down by n, and moves child ids that come back up by n.
 * TComApartment joins the thread to a single-threaded COM apartment for its lifetime and leaves it
 * only if joining succeeded.
 */
#include "Accessible.h"

#include <new>
#include <oleacc.h>
#include <oleauto.h>
#include <utility>

namespace wl {

namespace {

// A child id, a role or a state.
VARIANT Integer(LONG value) {
    // A VT_I4 variant owns nothing, so it can be returned by value and needs no clearing.
    VARIANT integer;
    VariantInit(&integer);
    integer.vt = VT_I4;
    integer.lVal = value;
    return integer;
}

// No exception may leave a COM method for the screen reader's side: an answer that runs out of
// memory is E_OUTOFMEMORY, any other failure E_FAIL.
template <class TAnswer> HRESULT Guarded(TAnswer answer) noexcept {
    try {
        // Any throw from the answer, such as a vector copy or a TAccessibility::Texts call,
        // becomes an HRESULT here.
        return answer();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT Allocated(const std::wstring& text, BSTR* result) {
    *result = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *result ? S_OK : E_OUTOFMEMORY;
}

// A COM object is destroyed by its own Release, never through an interface pointer: the
// interface has no virtual destructor to have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The client area's object: the standard one, with the window's painted texts as children of
// its own, numbered 1 to the number of texts; the standard object's children follow, their ids
// moved up by as many. The texts are simple elements, with no object of their own.
class TClientObject final : public IAccessible {
public:
    // The object takes over one reference to the standard object and releases it in its
    // destructor. It holds the accessibility data only weakly: once that data is gone, it has no
    // texts, and role and description fall back to the standard answers.
    TClientObject(HWND window, IAccessible* standard,
                  std::weak_ptr<const TAccessibility> accessibility)
        : Window(window), Standard(standard), Accessibility(std::move(accessibility)) {}
    TClientObject(const TClientObject&) = delete;
    TClientObject& operator=(const TClientObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        // IAccessible derives from IDispatch, which derives from IUnknown, so the one pointer
        // serves all three.
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) ||
            riid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        // References starts at 1, for the reference held by whoever created the object.
        return static_cast<ULONG>(InterlockedIncrement(&References));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&References);
        // The last Release deletes the object, which is the only way it is ever destroyed.
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // No type information: readers call IAccessible itself.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) {
            return E_POINTER;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        // The parent is the standard object's parent, since this object stands in its place.
        return Standard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return Guarded([&]() -> HRESULT {
            if (!count) {
                return E_POINTER;
            }
            const HRESULT result = Standard->get_accChildCount(count);
            if (SUCCEEDED(result)) {
                *count += static_cast<LONG>(Texts().size());
            }
            return result;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return Guarded([&]() -> HRESULT {
            if (!object) {
                return E_POINTER;
            }
            *object = nullptr;
            const TChild which = Classify(child);
            switch (which.Kind) {
            case TChild::TKind::Text:
                // S_FALSE with a null object: a text is a simple element that the parent answers
                // for.
                return S_FALSE;
            case TChild::TKind::Standard:
                return Standard->get_accChild(Integer(which.StandardId), object);
            default:
                return E_INVALIDARG;
            }
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Guarded([&]() -> HRESULT {
            if (!name) {
                return E_POINTER;
            }
            *name = nullptr;
            const TChild which = Classify(child);
            if (which.Kind == TChild::TKind::Text) {
                return Allocated(which.Text.Name, name);
            }
            // Self and the standard children go to the standard object; an invalid id gives
            // E_INVALIDARG.
            return Forward(which, [&](VARIANT id) { return Standard->get_accName(id, name); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Guarded([&]() -> HRESULT {
            return TextHasNone(child, value,
                               [&](VARIANT id) { return Standard->get_accValue(id, value); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Guarded([&]() -> HRESULT {
            if (!description) {
                return E_POINTER;
            }
            *description = nullptr;
            const TChild which = Classify(child);
            if (which.Kind == TChild::TKind::Self) {
                // The description from TAccessibility replaces the standard one only for the
                // object itself, and only when it is not empty.
                if (const auto accessibility = Accessibility.lock();
                    accessibility && !accessibility->Description.empty()) {
                    return Allocated(accessibility->Description, description);
                }
            }
            return TextHasNone(child, description, [&](VARIANT id) {
                return Standard->get_accDescription(id, description);
            });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return Guarded([&]() -> HRESULT {
            if (!role) {
                return E_POINTER;
            }
            VariantInit(role);
            const TChild which = Classify(child);
            const auto accessibility = Accessibility.lock();
            // Texts are static text. The object itself takes TAccessibility's Role when it is
            // nonzero.
            if (which.Kind == TChild::TKind::Text ||
                (which.Kind == TChild::TKind::Self && accessibility && accessibility->Role)) {
                *role = Integer(which.Kind == TChild::TKind::Text ? ROLE_SYSTEM_STATICTEXT
                                                                  : accessibility->Role);
                return S_OK;
            }
            return Forward(which, [&](VARIANT id) { return Standard->get_accRole(id, role); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return Guarded([&]() -> HRESULT {
            if (!state) {
                return E_POINTER;
            }
            VariantInit(state);
            const TChild which = Classify(child);
            if (which.Kind == TChild::TKind::Text) {
                // Texts are always read-only. They are unavailable when disabled and invisible
                // while the window is hidden.
                LONG flags = STATE_SYSTEM_READONLY;
                if (!which.Text.Enabled) {
                    flags |= STATE_SYSTEM_UNAVAILABLE;
                }
                if (!IsWindowVisible(Window)) {
                    flags |= STATE_SYSTEM_INVISIBLE;
                }
                *state = Integer(flags);
                return S_OK;
            }
            return Forward(which, [&](VARIANT id) { return Standard->get_accState(id, state); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Guarded([&]() -> HRESULT {
            return TextHasNone(child, help,
                               [&](VARIANT id) { return Standard->get_accHelp(id, help); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return Guarded([&]() -> HRESULT {
            if (!file || !topic) {
                return E_POINTER;
            }
            *file = nullptr;
            *topic = -1;
            const TChild which = Classify(child);
            if (which.Kind == TChild::TKind::Text) {
                return S_FALSE;
            }
            return Forward(which,
                           [&](VARIANT id) { return Standard->get_accHelpTopic(file, id, topic); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return Guarded([&]() -> HRESULT {
            return TextHasNone(child, shortcut, [&](VARIANT id) {
                return Standard->get_accKeyboardShortcut(id, shortcut);
            });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        // The focused child's id is renumbered, since the standard object counts without the
        // texts.
        return Guarded([&]() -> HRESULT { return Moved(Standard->get_accFocus(focus), focus); });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return Guarded(
            [&]() -> HRESULT { return Moved(Standard->get_accSelection(selection), selection); });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Guarded([&]() -> HRESULT {
            return TextHasNone(child, action, [&](VARIANT id) {
                return Standard->get_accDefaultAction(id, action);
            });
        });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return Guarded([&]() -> HRESULT {
            return NotForText(child, [&](VARIANT id) { return Standard->accSelect(flags, id); });
        });
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return Guarded([&]() -> HRESULT {
            if (!left || !top || !width || !height) {
                return E_POINTER;
            }
            const TChild which = Classify(child);
            if (which.Kind == TChild::TKind::Text) {
                RECT place = which.Text.Bounds;
                // Bounds are in client coordinates; readers expect the screen.
                MapWindowPoints(Window, nullptr, reinterpret_cast<POINT*>(&place), 2);
                *left = place.left;
                *top = place.top;
                *width = place.right - place.left;
                *height = place.bottom - place.top;
                return S_OK;
            }
            return Forward(which, [&](VARIANT id) {
                return Standard->accLocation(left, top, width, height, id);
            });
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return Guarded([&]() -> HRESULT {
            if (!end) {
                return E_POINTER;
            }
            VariantInit(end);
            return Navigate(direction, Classify(start), end);
        });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* found) override {
        return Guarded([&]() -> HRESULT {
            if (!found) {
                return E_POINTER;
            }
            VariantInit(found);
            const std::vector<TAccessibleText> texts = Texts();
            POINT point{x, y};
            ScreenToClient(Window, &point);
            for (std::size_t index = 0; index < texts.size(); ++index) {
                // Texts are tried in order, and the first one containing the point wins. A point
                // in the second text answers 2.
                if (PtInRect(&texts[index].Bounds, point)) {
                    *found = Integer(static_cast<LONG>(index) + 1);
                    return S_OK;
                }
            }
            // Otherwise the standard object tests, and any child it finds is renumbered.
            return Moved(Standard->accHitTest(x, y, found), found);
        });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return Guarded([&]() -> HRESULT {
            return NotForText(child, [&](VARIANT id) { return Standard->accDoDefaultAction(id); });
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return Guarded([&]() -> HRESULT {
            return NotForText(child, [&](VARIANT id) { return Standard->put_accName(id, name); });
        });
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return Guarded([&]() -> HRESULT {
            return NotForText(child, [&](VARIANT id) { return Standard->put_accValue(id, value); });
        });
    }

private:
    // Private, so only Release can destroy the object.
    ~TClientObject() { Standard->Release(); }

    // A child id as this object numbers its children.
    struct TChild {
        enum class TKind { Self, Text, Standard, Invalid } Kind = TKind::Invalid;
        LONG Id = CHILDID_SELF;
        TAccessibleText Text{};
        // The same child as the standard object numbers them.
        LONG StandardId = CHILDID_SELF;
        // Set even for an invalid id, so Navigate always knows how many texts there are.
        LONG TextCount = 0;
    };

    std::vector<TAccessibleText> Texts() const {
        const auto accessibility = Accessibility.lock();
        // TAccessibility may have no Texts function, which counts as no texts.
        return accessibility && accessibility->Texts ? accessibility->Texts()
                                                     : std::vector<TAccessibleText>{};
    }

    TChild Classify(const VARIANT& child) const {
        TChild which;
        const std::vector<TAccessibleText> texts = Texts();
        which.TextCount = static_cast<LONG>(texts.size());
        // Only a non-negative VT_I4 names a child. CHILDID_SELF is 0.
        if (child.vt != VT_I4 || child.lVal < 0) {
            return which;
        }
        which.Id = child.lVal;
        if (child.lVal == CHILDID_SELF) {
            which.Kind = TChild::TKind::Self;
        } else if (child.lVal <= which.TextCount) {
            which.Kind = TChild::TKind::Text;
            which.Text = texts[static_cast<std::size_t>(child.lVal - 1)];
        } else {
            which.Kind = TChild::TKind::Standard;
            which.StandardId = child.lVal - which.TextCount;
        }
        return which;
    }

    // The standard object answers for itself and its own children.
    template <class TAsk> static HRESULT Forward(const TChild& which, TAsk ask) {
        // Self goes on as CHILDID_SELF, the default StandardId.
        if (which.Kind == TChild::TKind::Invalid) {
            return E_INVALIDARG;
        }
        return ask(Integer(which.StandardId));
    }

    // A painted text has no value, help, shortcut or action to tell.
    template <class TAsk> HRESULT TextHasNone(VARIANT child, BSTR* result, TAsk ask) const {
        if (!result) {
            return E_POINTER;
        }
        *result = nullptr;
        const TChild which = Classify(child);
        if (which.Kind == TChild::TKind::Text) {
            return S_FALSE;
        }
        return Forward(which, ask);
    }

    // Nor can it be chosen, acted on or renamed.
    template <class TAsk> HRESULT NotForText(VARIANT child, TAsk ask) const {
        const TChild which = Classify(child);
        if (which.Kind == TChild::TKind::Text) {
            // Selecting, acting on or renaming a text is not supported.
            return DISP_E_MEMBERNOTFOUND;
        }
        return Forward(which, ask);
    }

    // A child id from the standard object, numbered as here.
    HRESULT Moved(HRESULT result, VARIANT* child) const {
        // Only a successful child id is moved. Self (0) and any other kind of answer pass
        // unchanged: with 2 texts, a standard child 1 becomes 3.
        if (result == S_OK && child->vt == VT_I4 && child->lVal > CHILDID_SELF) {
            child->lVal += static_cast<LONG>(Texts().size());
        }
        return result;
    }

    static HRESULT Found(LONG id, VARIANT* end) {
        *end = Integer(id);
        return S_OK;
    }

    // Between the children in their order: the texts first, then the standard object's.
    HRESULT Navigate(LONG direction, const TChild& start, VARIANT* end) const {
        const LONG texts = start.TextCount;
        switch (start.Kind) {
        case TChild::TKind::Invalid:
            return E_INVALIDARG;
        case TChild::TKind::Text:
            // From the first text, going back, and from a text in any direction but next and
            // previous, there is nothing: S_FALSE.
            if (direction == NAVDIR_PREVIOUS && start.Id > 1) {
                return Found(start.Id - 1, end);
            }
            if (direction == NAVDIR_NEXT && start.Id < texts) {
                return Found(start.Id + 1, end);
            }
            if (direction == NAVDIR_NEXT) {
                // Past the last text comes the standard object's first child, already in this
                // object's numbering.
                return Moved(Standard->accNavigate(NAVDIR_FIRSTCHILD, Integer(CHILDID_SELF), end),
                             end);
            }
            return S_FALSE;
        case TChild::TKind::Self:
            // The first child is the first text when there is any. With no texts, the shift in
            // Moved would be 0 anyway.
            if (direction == NAVDIR_FIRSTCHILD && texts > 0) {
                return Found(1, end);
            }
            break;
        case TChild::TKind::Standard:
            break;
        }
        // The object itself asks with CHILDID_SELF, a standard child with its standard id.
        HRESULT result = Standard->accNavigate(direction, Integer(start.StandardId), end);
        // From the object itself the other ways lead to its siblings, numbered by its parent.
        if (start.Kind == TChild::TKind::Standard || direction == NAVDIR_LASTCHILD) {
            result = Moved(result, end);
        }
        // The texts stand before the standard object's first child, and are the last children
        // when it has none.
        const bool toLastText =
            (start.Kind == TChild::TKind::Self && direction == NAVDIR_LASTCHILD) ||
            (start.Kind == TChild::TKind::Standard && start.StandardId == 1 &&
             direction == NAVDIR_PREVIOUS);
        if (result != S_OK && toLastText && texts > 0) {
            // The standard object may have left something in end, so it is cleared before the last
            // text's id is written.
            VariantClear(end);
            return Found(texts, end);
        }
        return result;
    }

    LONG References = 1;
    HWND Window;
    IAccessible* Standard;
    std::weak_ptr<const TAccessibility> Accessibility;
};

#pragma GCC diagnostic pop

} // namespace

LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam,
                        const std::shared_ptr<const TAccessibility>& accessibility) {
    // Only the client area is answered. A return of 0 leaves every other object id without an
    // answer here.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) {
        return 0;
    }
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard)))) {
        return 0;
    }
    // The object starts with one reference. LresultFromObject adds its own, and this Release drops
    // the one from creation.
    auto* object = new TClientObject(window, standard, accessibility);
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    // A failure comes back as a negative HRESULT: the system's own object is better than none.
    return result > 0 ? result : 0;
}

// Joined is also true for S_FALSE, when the thread already was in the apartment, because that call
// too needs a matching CoUninitialize.
TComApartment::TComApartment()
    : Joined(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

TComApartment::~TComApartment() {
    // A thread in another kind of apartment never joined, so it must not leave.
    if (Joined) {
        CoUninitialize();
    }
}

} // namespace wl
