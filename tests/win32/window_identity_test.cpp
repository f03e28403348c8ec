// The taskbar identity a window carries. Wine's window property store takes values and gives
// none back, so the order and values are checked on a recording store.
#include "platform/win32/window_identity.h"

#include <gtest/gtest.h>
// after windows.h
#include <shellapi.h>
#include <shobjidl.h>

#include <utility>
#include <vector>

namespace korvel::win32 {
namespace {

// A property store that writes down what it is given.
class RecordingStore final : public IPropertyStore {
public:
    std::vector<std::pair<DWORD, std::wstring>> set;  // property id, text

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
        EXPECT_TRUE(IsEqualGUID(key.fmtid, appUserModel));
        EXPECT_EQ(value.vt, VT_LPWSTR);
        set.emplace_back(key.pid, value.vt == VT_LPWSTR ? value.pwszVal : L"");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Commit() override { return S_OK; }
};

TEST(WindowIdentity, TheRelaunchValuesGoInBeforeTheId) {
    RecordingStore store;
    setWindowIdentity(store, {L"KORVEL.mivel", L"\"C:\\Users\\Ay\u015fe\\P\\MIVEL.exe\"",
                              L"MIVEL Sat\u0131\u015f", L"C:\\Users\\Ay\u015fe\\P\\MIVEL.exe,0"});
    // RelaunchCommand 2, RelaunchDisplayNameResource 4, RelaunchIconResource 3, ID 5
    EXPECT_EQ(store.set, (std::vector<std::pair<DWORD, std::wstring>>{
                             {2, L"\"C:\\Users\\Ay\u015fe\\P\\MIVEL.exe\""},
                             {4, L"MIVEL Sat\u0131\u015f"},
                             {3, L"C:\\Users\\Ay\u015fe\\P\\MIVEL.exe,0"},
                             {5, L"KORVEL.mivel"}}));
}

// Wine keeps neither the process's id nor the window's values where they can be read back: this
// shows that a real window made after the process took its id takes the values without harm.
TEST(WindowIdentity, ARealWindowTakesTheIdentity) {
    setProcessTaskbarIdentity("KORVEL.Masaustu.dorun");
    HWND window = CreateWindowExW(0, L"STATIC", L"DORUN", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    giveWindowTaskbarIdentity(window, "DORUN");
    IPropertyStore* store = nullptr;
    EXPECT_TRUE(SUCCEEDED(SHGetPropertyStoreForWindow(window, __uuidof(IPropertyStore),
                                                      reinterpret_cast<void**>(&store))));
    if (store != nullptr) store->Release();
    EXPECT_TRUE(DestroyWindow(window));
}

}  // namespace
}  // namespace korvel::win32
