// The taskbar identity a window carries: the values computed from the process's identity, their
// order in the store, and a real window that takes them when it is made and gives them up when
// it is destroyed.
#include "platform/win32/window_identity.h"

#include <gtest/gtest.h>

#include "platform/win32/window_system_win32.h"
#include "recording_window_store.h"

namespace korvel::win32 {
namespace {

using test::givenValues;
using test::recordedStores;
using test::StoreValues;
using test::takenOut;

TEST(WindowIdentity, ValuesForTheStore) {
    const std::string home = "C:\\Users\\Ayşe Yılmaz";
    // The same path as home, written as UTF-16 escapes, so the cases check that the UTF-8 input is
    // converted rather than copied byte by byte.
    const std::wstring wideHome = L"C:\\Users\\Ay\u015fe Y\u0131lmaz";
    struct Case {
        const char* what;
        TaskbarIdentity identity;
        std::optional<WindowIdentity> values;
    };
    // Traced through the cases: the relaunch command is the program path in quotes, then each
    // argument, quoted only when it holds a space, is empty or holds a quote (escaped as \"). An
    // empty icon path falls back to the program itself. Either icon gets ",0" appended. With no
    // program, only the id survives, even the display name is dropped. A NUL in the name gives no
    // values at all.
    const Case cases[] = {
        {"an application opened by the suite, its own icon",
         {"KORVEL.Masaustu.mivel",
          home + "\\KORVEL\\KORVEL.exe",
          {"--uygulama", "mivel"},
          "MIVEL",
          home + "\\KORVEL\\simge\\mivel.ico"},
         WindowIdentity{L"KORVEL.Masaustu.mivel",
                        L"\"" + wideHome + L"\\KORVEL\\KORVEL.exe\" --uygulama mivel", L"MIVEL",
                        wideHome + L"\\KORVEL\\simge\\mivel.ico,0"}},
        {"an edition without an icon file: the program's own; a program path without spaces is "
         "quoted all the same",
         {"KORVEL.mivel", "C:\\P\\MIVEL.exe", {}, "MIVEL Satış", ""},
         WindowIdentity{L"KORVEL.mivel", L"\"C:\\P\\MIVEL.exe\"", L"MIVEL Sat\u0131\u015f",
                        L"C:\\P\\MIVEL.exe,0"}},
        {"arguments the command line must quote",
         {"KORVEL.x", "C:\\P\\K.exe", {"a b", "", "q\""}, "X", ""},
         WindowIdentity{L"KORVEL.x", L"\"C:\\P\\K.exe\" \"a b\" \"\" \"q\\\"\"", L"X",
                        L"C:\\P\\K.exe,0"}},
        {"no program known: the id alone",
         {"KORVEL.Masaustu", "", {}, "KORVEL Masaüstü", ""},
         WindowIdentity{L"KORVEL.Masaustu", L"", L"", L""}},
        {"a name holding a NUL character",
         {"KORVEL.x", "C:\\P\\K.exe", {}, std::string("a\0b", 3), ""},
         std::nullopt},
    };
    for (const Case& c : cases) {
        // The case name is streamed with each failure, so every failing case is reported by what
        // it covers.
        EXPECT_EQ(windowIdentity(c.identity), c.values) << c.what;
    }
}

TEST(WindowIdentity, RelaunchValuesGoInBeforeTheIdAndComeOutAfterIt) {
    const WindowIdentity identity{L"KORVEL.mivel", L"\"C:\\Users\\Ay\u015fe\\P\\MIVEL.exe\"",
                                  L"MIVEL Sat\u0131\u015f",
                                  L"C:\\Users\\Ay\u015fe\\P\\mivel.ico,0"};
    test::RecordingStore store;
    setWindowIdentity(store, identity);
    clearWindowIdentity(store);
    // givenValues builds the stored entries from the four values in this argument order, the id
    // last. The clear then appends takenOut's entries, and the store must show exactly that
    // sequence.
    StoreValues expected =
        givenValues(identity.relaunchCommand, identity.displayName, identity.icon, identity.id);
    for (const auto& value : takenOut()) expected.push_back(value);
    EXPECT_EQ(store.set, expected);

    test::RecordingStore idOnly;
    setWindowIdentity(idOnly, {L"KORVEL.Masaustu", L"", L"", L""});
    // With the other three fields empty, only the id is written, as a single entry.
    EXPECT_EQ(idOnly.set, (StoreValues{{5, L"KORVEL.Masaustu"}}));
}

// Leaves every message to the default procedure, so a WM_CLOSE sent to the window destroys it the
// system's way.
std::intptr_t plainProc(WindowSystem& system, WindowHandle window, std::uint32_t message,
                        std::uintptr_t wParam, std::intptr_t lParam) {
    return system.defWindowProc(window, message, wParam, lParam);
}

// Through the window layer: a window made before the process has an identity carries nothing;
// one made after takes the values, and gives them up when destroyed, whether by the program or
// by the system's answer to a close.
TEST(WindowIdentity, RealWindowsTakeTheIdentityAndGiveItUpWhenDestroyed) {
    // Built with test::recordingStores, so each window's store records what it is given, readable
    // later through recordedStores by HWND.
    Win32WindowSystem windows(test::recordingStores);
    ASSERT_TRUE(windows.registerClass(WindowClass{"korvel-kimlik", plainProc, kNoIcon}));
    auto make = [&](const char* title) {
        return windows.createWindow("korvel-kimlik", title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    };
    auto values = [](WindowHandle window) {
        return recordedStores()[reinterpret_cast<HWND>(window)].set;
    };
    // Made before setProcessTaskbarIdentity, so it must end with nothing recorded, not even at
    // destruction.
    const WindowHandle before = make("önce");
    ASSERT_NE(before, kNoWindow);

    // From here on each new window takes these values. The empty icon path makes the program the
    // icon, as the ",0" entry below shows.
    setProcessTaskbarIdentity(
        {"KORVEL.Masaustu.dorun", "C:\\K\\KORVEL.exe", {"--uygulama", "dorun"}, "DORUN", ""});
    const WindowHandle closed = make("DORUN");
    const WindowHandle destroyed = make("DORUN");
    ASSERT_NE(closed, kNoWindow);
    ASSERT_NE(destroyed, kNoWindow);
    const StoreValues given = givenValues(L"\"C:\\K\\KORVEL.exe\" --uygulama dorun", L"DORUN",
                                          L"C:\\K\\KORVEL.exe,0", L"KORVEL.Masaustu.dorun");
    EXPECT_EQ(values(closed), given);

    // the default answer to a close destroys the window
    SendMessageW(reinterpret_cast<HWND>(closed), WM_CLOSE, 0, 0);
    EXPECT_TRUE(windows.destroyWindow(destroyed));
    EXPECT_TRUE(windows.destroyWindow(before));
    // A window closed by the default answer to WM_CLOSE and one destroyed by destroyWindow must
    // both end with the values given at creation, followed by those taken out.
    StoreValues givenAndTaken = given;
    for (const auto& value : takenOut()) givenAndTaken.push_back(value);
    EXPECT_FALSE(windows.isWindow(closed));
    EXPECT_EQ(values(closed), givenAndTaken);
    EXPECT_EQ(values(destroyed), givenAndTaken);
    EXPECT_TRUE(values(before).empty());
}

// The shell's own store under Wine takes the values without harm.
TEST(WindowIdentity, TheSystemsWindowStoreTakesTheValues) {
    // Set before the window is made, so that creation hands the values to the store the window
    // system uses when given no recording stores. Success of creation and destruction is all this
    // checks.
    setProcessTaskbarIdentity({"KORVEL.Masaustu.dorun", "C:\\K\\KORVEL.exe", {}, "DORUN", ""});
    Win32WindowSystem windows;
    ASSERT_TRUE(windows.registerClass(WindowClass{"korvel-kimlik", plainProc, kNoIcon}));
    WindowHandle window =
        windows.createWindow("korvel-kimlik", "DORUN", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    ASSERT_NE(window, kNoWindow);
    EXPECT_TRUE(windows.destroyWindow(window));
}

}  // namespace
}  // namespace korvel::win32
