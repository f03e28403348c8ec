// A COM object implementing one completion or event handler interface of the control: it
// forwards Invoke to a function. Reference counted as COM asks; the adapter keeps its own
// reference for the life of the process.
#pragma once

#include <unknwn.h>
#include <windows.h>

#include <atomic>
#include <functional>

namespace korvel::win32 {

// {00000000-0000-0000-C000-000000000046}
inline constexpr GUID kIidUnknown = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

template <class Interface, class... Args>
class ComHandler final : public Interface {
public:
    using Function = std::function<HRESULT(Args...)>;

    ComHandler(const GUID& iid, Function function) : iid_(iid), function_(std::move(function)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualGUID(riid, kIidUnknown) || IsEqualGUID(riid, iid_)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return function_(args...); }

private:
    GUID iid_;
    Function function_;
    std::atomic<ULONG> references_{1};
};

}  // namespace korvel::win32
