// Every WebView2 method the adapter calls, or that the runtime calls on our handlers, sits in
// the vtable slot the published interface definitions give it. A call through a wrong slot
// runs another method on a real machine, so the slots are checked by calling each method on
// an object whose vtable entries only record their own index.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/win32/webview2/webview2_api.h"
#include "platform/win32/webview2/webview2_download_api.h"
#include "platform/win32/webview2/webview2_print_api.h"

namespace korvel::wv2 {
namespace {

// Index of the table entry called last. slotOf sets it to -1 before each call and reads it right
// after, so the value it returns comes from that one call only. Every recordSlot instantiation
// writes this one variable, so the calls must not overlap.
int lastSlot = -1;

// One function per index N, and calling it stores N in lastSlot. It reads none of its arguments,
// not even the object pointer, so one entry can stand in for a method of any signature.
template <int N>
HRESULT STDMETHODCALLTYPE recordSlot(void*) {
    lastSlot = N;
    return S_OK;
}

// Expands the index pack into one entry per index, so that entry k points at recordSlot<k>. A
// virtual call the compiler sends through slot k therefore leaves k in lastSlot.
template <int... N>
std::array<void*, sizeof...(N)> recordingTable(std::integer_sequence<int, N...>) {
    return {reinterpret_cast<void*>(&recordSlot<N>)...};
}

// The vtable shared by every fake object, with entries 0 to 127. Its size must stay above the
// highest slot checked below (113, for ICoreWebView2_16::Print), or that call would read past the
// array.
std::array<void*, 128> table = recordingTable(std::make_integer_sequence<int, 128>());

// A zero value for any parameter type, references included.
template <class T>
T& zero() {
    // One static value per parameter type, with cv and reference removed: nullptr for pointers,
    // zero for numbers and enums, a value-initialised struct otherwise. Returning T& lets the same
    // expression bind a reference parameter (T is then a reference and collapses) or copy into a
    // by-value one. The recording entry reads neither.
    static std::remove_cvref_t<T> value{};
    return value;
}

// Interface and Args are deduced from the member pointer. For an inherited method such as
// &ICoreWebView2Environment::AddRef, the class is the one that declares it. Slot numbers count
// from the start of the whole vtable, inherited slots included, which is why ICoreWebView2_4 and
// ICoreWebView2_16 methods sit at 75 and 113.
template <class Interface, class Result, class... Args>
int slotOf(Result (STDMETHODCALLTYPE Interface::*method)(Args...)) {
    // An object is its vtable pointer; the barrier keeps the store before the virtual call.
    void* object[1] = {table.data()};
    // The empty GCC-style asm takes the array's address as input and clobbers memory. The compiler
    // must then assume the vtable pointer is read, so it can neither drop that store nor move it
    // past the call.
    asm volatile("" : : "r"(object) : "memory");
    // Reset before the call, so a call that reaches no recording entry yields -1 instead of the
    // previous method's slot.
    lastSlot = -1;
    (static_cast<Interface*>(static_cast<void*>(object))->*method)(zero<Args>()...);
    // The index stored during that one call, which is the vtable entry the compiler chose for the
    // method.
    return lastSlot;
}

// One row of the check: the method's name for the failure message, the slot measured by slotOf,
// and the slot the interface definitions give it.
struct Slot {
    std::string method;
    int actual;
    int documented;
};

TEST(WebView2Slots, MethodsSitInTheirDocumentedSlots) {
    // Every slotOf call runs while this array is built, before any comparison. The cast on
    // QueryInterface picks the two-argument form out of that name's overloads. The first three
    // rows check that slots 0 to 2 belong to IUnknown, which is why the methods of handlers and
    // event arguments start at 3.
    const Slot slots[] = {
        {"IUnknown::QueryInterface",
         slotOf(static_cast<HRESULT (STDMETHODCALLTYPE IUnknown::*)(REFIID, void**)>(
             &IUnknown::QueryInterface)),
         0},
        {"IUnknown::AddRef", slotOf(&ICoreWebView2Environment::AddRef), 1},
        {"IUnknown::Release", slotOf(&ICoreWebView2Settings3::Release), 2},
        {"ICoreWebView2Environment::CreateCoreWebView2Controller",
         slotOf(&ICoreWebView2Environment::CreateCoreWebView2Controller), 3},
        {"ICoreWebView2Controller::put_Bounds", slotOf(&ICoreWebView2Controller::put_Bounds), 6},
        {"ICoreWebView2Controller::MoveFocus", slotOf(&ICoreWebView2Controller::MoveFocus), 12},
        {"ICoreWebView2Controller::NotifyParentWindowPositionChanged",
         slotOf(&ICoreWebView2Controller::NotifyParentWindowPositionChanged), 23},
        {"ICoreWebView2Controller::Close", slotOf(&ICoreWebView2Controller::Close), 24},
        {"ICoreWebView2Controller::get_CoreWebView2",
         slotOf(&ICoreWebView2Controller::get_CoreWebView2), 25},
        {"ICoreWebView2::get_Settings", slotOf(&ICoreWebView2::get_Settings), 3},
        {"ICoreWebView2::get_Source", slotOf(&ICoreWebView2::get_Source), 4},
        {"ICoreWebView2::Navigate", slotOf(&ICoreWebView2::Navigate), 5},
        {"ICoreWebView2::NavigateToString", slotOf(&ICoreWebView2::NavigateToString), 6},
        {"ICoreWebView2::add_NavigationCompleted", slotOf(&ICoreWebView2::add_NavigationCompleted),
         15},
        {"ICoreWebView2::add_PermissionRequested", slotOf(&ICoreWebView2::add_PermissionRequested),
         23},
        {"ICoreWebView2::add_ProcessFailed", slotOf(&ICoreWebView2::add_ProcessFailed), 25},
        {"ICoreWebView2::AddScriptToExecuteOnDocumentCreated",
         slotOf(&ICoreWebView2::AddScriptToExecuteOnDocumentCreated), 27},
        {"ICoreWebView2::ExecuteScript", slotOf(&ICoreWebView2::ExecuteScript), 29},
        {"ICoreWebView2::add_WebMessageReceived", slotOf(&ICoreWebView2::add_WebMessageReceived),
         34},
        {"ICoreWebView2::add_NewWindowRequested", slotOf(&ICoreWebView2::add_NewWindowRequested),
         44},
        {"ICoreWebView2_4::add_DownloadStarting", slotOf(&ICoreWebView2_4::add_DownloadStarting),
         75},
        {"ICoreWebView2DownloadStartingEventArgs::get_DownloadOperation",
         slotOf(&ICoreWebView2DownloadStartingEventArgs::get_DownloadOperation), 3},
        {"ICoreWebView2DownloadStartingEventArgs::get_ResultFilePath",
         slotOf(&ICoreWebView2DownloadStartingEventArgs::get_ResultFilePath), 6},
        {"ICoreWebView2DownloadStartingEventArgs::put_ResultFilePath",
         slotOf(&ICoreWebView2DownloadStartingEventArgs::put_ResultFilePath), 7},
        {"ICoreWebView2DownloadOperation::add_StateChanged",
         slotOf(&ICoreWebView2DownloadOperation::add_StateChanged), 7},
        {"ICoreWebView2DownloadOperation::get_State",
         slotOf(&ICoreWebView2DownloadOperation::get_State), 16},
        {"ICoreWebView2DownloadOperation::get_InterruptReason",
         slotOf(&ICoreWebView2DownloadOperation::get_InterruptReason), 17},
        {"ICoreWebView2DownloadOperation::Cancel", slotOf(&ICoreWebView2DownloadOperation::Cancel),
         18},
        {"ICoreWebView2DownloadStartingEventHandler::Invoke",
         slotOf(&ICoreWebView2DownloadStartingEventHandler::Invoke), 3},
        {"ICoreWebView2StateChangedEventHandler::Invoke",
         slotOf(&ICoreWebView2StateChangedEventHandler::Invoke), 3},
        {"ICoreWebView2Settings::put_IsStatusBarEnabled",
         slotOf(&ICoreWebView2Settings::put_IsStatusBarEnabled), 10},
        {"ICoreWebView2Settings::put_AreDevToolsEnabled",
         slotOf(&ICoreWebView2Settings::put_AreDevToolsEnabled), 12},
        {"ICoreWebView2Settings::put_AreDefaultContextMenusEnabled",
         slotOf(&ICoreWebView2Settings::put_AreDefaultContextMenusEnabled), 14},
        {"ICoreWebView2Settings::put_IsZoomControlEnabled",
         slotOf(&ICoreWebView2Settings::put_IsZoomControlEnabled), 18},
        {"ICoreWebView2Settings3::put_AreBrowserAcceleratorKeysEnabled",
         slotOf(&ICoreWebView2Settings3::put_AreBrowserAcceleratorKeysEnabled), 24},
        {"ICoreWebView2Settings6::put_IsSwipeNavigationEnabled",
         slotOf(&ICoreWebView2Settings6::put_IsSwipeNavigationEnabled), 32},
        {"ICoreWebView2WebMessageReceivedEventArgs::get_Source",
         slotOf(&ICoreWebView2WebMessageReceivedEventArgs::get_Source), 3},
        {"ICoreWebView2WebMessageReceivedEventArgs::TryGetWebMessageAsString",
         slotOf(&ICoreWebView2WebMessageReceivedEventArgs::TryGetWebMessageAsString), 5},
        {"ICoreWebView2PermissionRequestedEventArgs::get_PermissionKind",
         slotOf(&ICoreWebView2PermissionRequestedEventArgs::get_PermissionKind), 4},
        {"ICoreWebView2PermissionRequestedEventArgs::put_State",
         slotOf(&ICoreWebView2PermissionRequestedEventArgs::put_State), 7},
        {"ICoreWebView2NewWindowRequestedEventArgs::get_Uri",
         slotOf(&ICoreWebView2NewWindowRequestedEventArgs::get_Uri), 3},
        {"ICoreWebView2NewWindowRequestedEventArgs::put_Handled",
         slotOf(&ICoreWebView2NewWindowRequestedEventArgs::put_Handled), 6},
        {"ICoreWebView2ProcessFailedEventArgs::get_ProcessFailedKind",
         slotOf(&ICoreWebView2ProcessFailedEventArgs::get_ProcessFailedKind), 3},
        {"ICoreWebView2NavigationCompletedEventArgs::get_IsSuccess",
         slotOf(&ICoreWebView2NavigationCompletedEventArgs::get_IsSuccess), 3},
        {"ICoreWebView2NavigationCompletedEventArgs::get_WebErrorStatus",
         slotOf(&ICoreWebView2NavigationCompletedEventArgs::get_WebErrorStatus), 4},
        {"ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler::Invoke",
         slotOf(&ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler::Invoke), 3},
        {"ICoreWebView2CreateCoreWebView2ControllerCompletedHandler::Invoke",
         slotOf(&ICoreWebView2CreateCoreWebView2ControllerCompletedHandler::Invoke), 3},
        {"ICoreWebView2WebMessageReceivedEventHandler::Invoke",
         slotOf(&ICoreWebView2WebMessageReceivedEventHandler::Invoke), 3},
        {"ICoreWebView2PermissionRequestedEventHandler::Invoke",
         slotOf(&ICoreWebView2PermissionRequestedEventHandler::Invoke), 3},
        {"ICoreWebView2NewWindowRequestedEventHandler::Invoke",
         slotOf(&ICoreWebView2NewWindowRequestedEventHandler::Invoke), 3},
        {"ICoreWebView2NavigationCompletedEventHandler::Invoke",
         slotOf(&ICoreWebView2NavigationCompletedEventHandler::Invoke), 3},
        {"ICoreWebView2ProcessFailedEventHandler::Invoke",
         slotOf(&ICoreWebView2ProcessFailedEventHandler::Invoke), 3},
        // navigation starts
        {"ICoreWebView2::add_NavigationStarting", slotOf(&ICoreWebView2::add_NavigationStarting),
         7},
        {"ICoreWebView2NavigationStartingEventHandler::Invoke",
         slotOf(&ICoreWebView2NavigationStartingEventHandler::Invoke), 3},
        {"ICoreWebView2NavigationStartingEventArgs::get_Uri",
         slotOf(&ICoreWebView2NavigationStartingEventArgs::get_Uri), 3},
        {"ICoreWebView2NavigationStartingEventArgs::get_IsRedirected",
         slotOf(&ICoreWebView2NavigationStartingEventArgs::get_IsRedirected), 5},
        {"ICoreWebView2NavigationStartingEventArgs::put_Cancel",
         slotOf(&ICoreWebView2NavigationStartingEventArgs::put_Cancel), 8},
        // printing with settings
        {"ICoreWebView2Environment6::CreatePrintSettings",
         slotOf(&ICoreWebView2Environment6::CreatePrintSettings), 14},
        {"ICoreWebView2_16::Print", slotOf(&ICoreWebView2_16::Print), 113},
        {"ICoreWebView2PrintCompletedHandler::Invoke",
         slotOf(&ICoreWebView2PrintCompletedHandler::Invoke), 3},
        {"ICoreWebView2PrintSettings::put_Orientation",
         slotOf(&ICoreWebView2PrintSettings::put_Orientation), 4},
        {"ICoreWebView2PrintSettings::put_ScaleFactor",
         slotOf(&ICoreWebView2PrintSettings::put_ScaleFactor), 6},
        {"ICoreWebView2PrintSettings::put_PageWidth",
         slotOf(&ICoreWebView2PrintSettings::put_PageWidth), 8},
        {"ICoreWebView2PrintSettings::put_PageHeight",
         slotOf(&ICoreWebView2PrintSettings::put_PageHeight), 10},
        {"ICoreWebView2PrintSettings::put_MarginTop",
         slotOf(&ICoreWebView2PrintSettings::put_MarginTop), 12},
        {"ICoreWebView2PrintSettings::put_MarginBottom",
         slotOf(&ICoreWebView2PrintSettings::put_MarginBottom), 14},
        {"ICoreWebView2PrintSettings::put_MarginLeft",
         slotOf(&ICoreWebView2PrintSettings::put_MarginLeft), 16},
        {"ICoreWebView2PrintSettings::put_MarginRight",
         slotOf(&ICoreWebView2PrintSettings::put_MarginRight), 18},
        {"ICoreWebView2PrintSettings::put_ShouldPrintBackgrounds",
         slotOf(&ICoreWebView2PrintSettings::put_ShouldPrintBackgrounds), 20},
        {"ICoreWebView2PrintSettings::put_ShouldPrintHeaderAndFooter",
         slotOf(&ICoreWebView2PrintSettings::put_ShouldPrintHeaderAndFooter), 24},
        {"ICoreWebView2PrintSettings2::put_Copies",
         slotOf(&ICoreWebView2PrintSettings2::put_Copies), 34},
        {"ICoreWebView2PrintSettings2::put_MediaSize",
         slotOf(&ICoreWebView2PrintSettings2::put_MediaSize), 42},
        {"ICoreWebView2PrintSettings2::put_PrinterName",
         slotOf(&ICoreWebView2PrintSettings2::put_PrinterName), 44},
    };
    // EXPECT rather than ASSERT, so one run reports every method whose slot differs, each under
    // its name.
    for (const Slot& slot : slots) EXPECT_EQ(slot.actual, slot.documented) << slot.method;
}

}  // namespace
}  // namespace korvel::wv2
