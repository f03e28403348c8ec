// Window property stores that write down what they are given, one per window, handed out in the
// shape of the shell's SHGetPropertyStoreForWindow. Wine's own store takes values and gives none
// back (GetValue is not implemented), so what a window carries is read from here.
#pragma once

#include <windows.h>
// after windows.h
#include <propsys.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvel::test {

// Property id (System.AppUserModel: 2 RelaunchCommand, 3 RelaunchIconResource,
// 4 RelaunchDisplayNameResource, 5 ID) and text; no text for a value taken out (VT_EMPTY).
using StoreValues = std::vector<std::pair<DWORD, std::optional<std::wstring>>>;

class RecordingStore final : public IPropertyStore {
public:
    StoreValues set;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetCount(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAt(DWORD, PROPERTYKEY*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetValue(REFPROPERTYKEY, PROPVARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetValue(REFPROPERTYKEY key, REFPROPVARIANT value) override {
        const GUID appUserModel = {
            0x9f4c2855, 0x9f79, 0x4b39, {0xa8, 0xd0, 0xe1, 0xd4, 0x2d, 0xe1, 0xd5, 0xf3}};
        if (!IsEqualGUID(key.fmtid, appUserModel)) return E_INVALIDARG;
        if (value.vt == VT_EMPTY) {
            set.emplace_back(key.pid, std::nullopt);
        } else if (value.vt == VT_LPWSTR) {
            set.emplace_back(key.pid, value.pwszVal);
        } else {
            return E_INVALIDARG;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Commit() override { return S_OK; }
};

// The store of each window that has asked for one.
inline std::map<HWND, RecordingStore>& recordedStores() {
    static std::map<HWND, RecordingStore> stores;
    return stores;
}

inline HRESULT WINAPI recordingStores(HWND window, REFIID, void** out) {
    *out = static_cast<IPropertyStore*>(&recordedStores()[window]);
    return S_OK;
}

// What a window given these relaunch values and id holds, in the order they go in.
inline StoreValues givenValues(const std::wstring& command, const std::wstring& name,
                               const std::wstring& icon, const std::wstring& id) {
    return {{2, command}, {4, name}, {3, icon}, {5, id}};
}

// The four values taken out again, the id first.
inline StoreValues takenOut() {
    return {{5, std::nullopt}, {2, std::nullopt}, {4, std::nullopt}, {3, std::nullopt}};
}

}  // namespace korvel::test
