// Our own declarations of the WebView2 COM interfaces for printing with settings, written like
// those of webview2_api.h: every method in its documented slot, parameters the adapter never
// passes reduced to opaque pointers. tests/win32/webview2_slots_test.cpp checks the slots we call.
#pragma once

#include "platform/win32/webview2/webview2_download_api.h"

namespace korvel::wv2 {

// COREWEBVIEW2_PRINT_STATUS
enum PrintStatus : int {
    // printCompleted maps 0 to printed only when the error is S_OK, and maps 1 to printerMissing
    // only when the error is not a failure.
    PRINT_STATUS_SUCCEEDED = 0,
    PRINT_STATUS_PRINTER_UNAVAILABLE = 1,
    PRINT_STATUS_OTHER_ERROR = 2,
};

// COREWEBVIEW2_PRINT_ORIENTATION, COREWEBVIEW2_PRINT_MEDIA_SIZE, COREWEBVIEW2_PRINT_DIALOG_KIND
enum PrintOrientation : int { PRINT_ORIENTATION_PORTRAIT = 0, PRINT_ORIENTATION_LANDSCAPE = 1 };
// settingsFor sets CUSTOM before it gives PageWidth and PageHeight from the request's paper.
enum PrintMediaSize : int { PRINT_MEDIA_SIZE_DEFAULT = 0, PRINT_MEDIA_SIZE_CUSTOM = 1 };
// Used only as ShowPrintUI's parameter. The adapter picks printers through PrintDlgW and never
// calls ShowPrintUI.
enum PrintDialogKind : int { PRINT_DIALOG_KIND_BROWSER = 0, PRINT_DIALOG_KIND_SYSTEM = 1 };

// print.cpp builds one with ComHandler from a lambda and IID_ICoreWebView2PrintCompletedHandler.
struct ICoreWebView2PrintCompletedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, PrintStatus result) = 0;
};

// ICoreWebView2PrintSettings, slots 3-28. Lengths in inches.
struct ICoreWebView2PrintSettings : IUnknown {
    // Getters and setters alternate from slot 3, so put_ScaleFactor is 6, put_PageWidth 8,
    // put_PageHeight 10, the margin setters 12 through 18, put_ShouldPrintBackgrounds 20 and
    // put_ShouldPrintHeaderAndFooter 24.
    virtual HRESULT STDMETHODCALLTYPE get_Orientation(PrintOrientation* orientation) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Orientation(PrintOrientation orientation) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ScaleFactor(double* scaleFactor) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ScaleFactor(double scaleFactor) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_PageWidth(double* pageWidth) = 0;
    // Inches, so settingsFor divides the request's millimetres by 25.4 before setting them.
    virtual HRESULT STDMETHODCALLTYPE put_PageWidth(double pageWidth) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_PageHeight(double* pageHeight) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_PageHeight(double pageHeight) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MarginTop(double* marginTop) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_MarginTop(double marginTop) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MarginBottom(double* marginBottom) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_MarginBottom(double marginBottom) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MarginLeft(double* marginLeft) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_MarginLeft(double marginLeft) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MarginRight(double* marginRight) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_MarginRight(double marginRight) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ShouldPrintBackgrounds(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ShouldPrintBackgrounds(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ShouldPrintSelectionOnly(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ShouldPrintSelectionOnly(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ShouldPrintHeaderAndFooter(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ShouldPrintHeaderAndFooter(BOOL value) = 0;
    // HeaderTitle and FooterUri are never set, since headers and footers are turned off.
    virtual HRESULT STDMETHODCALLTYPE get_HeaderTitle(LPWSTR* headerTitle) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_HeaderTitle(LPCWSTR headerTitle) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FooterUri(LPWSTR* footerUri) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_FooterUri(LPCWSTR footerUri) = 0;
};

// ICoreWebView2PrintSettings2, slots 29-44.
struct ICoreWebView2PrintSettings2 : ICoreWebView2PrintSettings {
    // Continues the table at 29: PageRanges 29 and 30, PagesPerSide 31 and 32, Copies 33 and 34,
    // on to PrinterName at 43 and 44.
    virtual HRESULT STDMETHODCALLTYPE get_PageRanges(LPWSTR* pageRanges) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_PageRanges(LPCWSTR pageRanges) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_PagesPerSide(INT32* pagesPerSide) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_PagesPerSide(INT32 pagesPerSide) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Copies(INT32* copies) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Copies(INT32 copies) = 0;
    // Collation, ColorMode and Duplex are never set and are typed as plain int, which keeps their
    // slots without declaring their enums.
    virtual HRESULT STDMETHODCALLTYPE get_Collation(int* collation) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Collation(int collation) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ColorMode(int* colorMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ColorMode(int colorMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Duplex(int* duplex) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Duplex(int duplex) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MediaSize(PrintMediaSize* mediaSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_MediaSize(PrintMediaSize mediaSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_PrinterName(LPWSTR* printerName) = 0;
    // Receives the name chosen in the dialog or given in the request; an empty name is never
    // passed.
    virtual HRESULT STDMETHODCALLTYPE put_PrinterName(LPCWSTR printerName) = 0;
};

// ICoreWebView2Environment2-6, slots 8-14.
struct ICoreWebView2Environment2 : ICoreWebView2Environment {
    // Environment2 starts at slot 8. Each interface derives from the one before, so
    // CreatePrintSettings lands at 14 only if every method from 8 to 13 stays in place.
    virtual HRESULT STDMETHODCALLTYPE CreateWebResourceRequest(LPCWSTR uri, LPCWSTR method,
                                                               void* postData, LPCWSTR headers,
                                                               void** request) = 0;
};
struct ICoreWebView2Environment3 : ICoreWebView2Environment2 {
    virtual HRESULT STDMETHODCALLTYPE
    CreateCoreWebView2CompositionController(HWND parentWindow, IUnknown* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2PointerInfo(void** pointerInfo) = 0;
};
struct ICoreWebView2Environment4 : ICoreWebView2Environment3 {
    virtual HRESULT STDMETHODCALLTYPE GetAutomationProviderForWindow(HWND hwnd,
                                                                     IUnknown** provider) = 0;
};
struct ICoreWebView2Environment5 : ICoreWebView2Environment4 {
    virtual HRESULT STDMETHODCALLTYPE add_BrowserProcessExited(IUnknown* handler,
                                                               EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_BrowserProcessExited(EventRegistrationToken token) = 0;
};
// Only Environment6 is asked for by IID; Environments 2 to 5 are declared to put its single method
// in the right slot.
struct ICoreWebView2Environment6 : ICoreWebView2Environment5 {
    virtual HRESULT STDMETHODCALLTYPE
    CreatePrintSettings(ICoreWebView2PrintSettings** printSettings) = 0;
};

// ICoreWebView2_5 ... ICoreWebView2_16, slots 77-115 (one continuous table).
struct ICoreWebView2_5 : ICoreWebView2_4 {
    // ICoreWebView2_5 begins at 77, right after ICoreWebView2_4 ended at 76.
    virtual HRESULT STDMETHODCALLTYPE
    add_ClientCertificateRequested(IUnknown* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    remove_ClientCertificateRequested(EventRegistrationToken token) = 0;
};
struct ICoreWebView2_6 : ICoreWebView2_5 {
    // Slot 79.
    virtual HRESULT STDMETHODCALLTYPE OpenTaskManagerWindow() = 0;
};
struct ICoreWebView2_7 : ICoreWebView2_6 {
    // Slot 80.
    virtual HRESULT STDMETHODCALLTYPE PrintToPdf(LPCWSTR resultFilePath,
                                                 ICoreWebView2PrintSettings* printSettings,
                                                 IUnknown* handler) = 0;
};
struct ICoreWebView2_8 : ICoreWebView2_7 {
    // Slots 81 to 87.
    virtual HRESULT STDMETHODCALLTYPE add_IsMutedChanged(IUnknown* handler,
                                                         EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_IsMutedChanged(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsMuted(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsMuted(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    add_IsDocumentPlayingAudioChanged(IUnknown* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    remove_IsDocumentPlayingAudioChanged(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsDocumentPlayingAudio(BOOL* value) = 0;
};
struct ICoreWebView2_9 : ICoreWebView2_8 {
    // Slots 88 to 96; the POINT margin is passed by value.
    virtual HRESULT STDMETHODCALLTYPE
    add_IsDefaultDownloadDialogOpenChanged(IUnknown* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    remove_IsDefaultDownloadDialogOpenChanged(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsDefaultDownloadDialogOpen(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenDefaultDownloadDialog() = 0;
    virtual HRESULT STDMETHODCALLTYPE CloseDefaultDownloadDialog() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogCornerAlignment(int* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogCornerAlignment(int value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogMargin(POINT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogMargin(POINT value) = 0;
};
struct ICoreWebView2_10 : ICoreWebView2_9 {
    // Slots 97 and 98.
    virtual HRESULT STDMETHODCALLTYPE
    add_BasicAuthenticationRequested(IUnknown* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    remove_BasicAuthenticationRequested(EventRegistrationToken token) = 0;
};
struct ICoreWebView2_11 : ICoreWebView2_10 {
    // Slots 99 to 101.
    virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethodForSession(LPCWSTR sessionId,
                                                                           LPCWSTR methodName,
                                                                           LPCWSTR parameters,
                                                                           IUnknown* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_ContextMenuRequested(IUnknown* handler,
                                                               EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_ContextMenuRequested(EventRegistrationToken token) = 0;
};
struct ICoreWebView2_12 : ICoreWebView2_11 {
    // Slots 102 to 104.
    virtual HRESULT STDMETHODCALLTYPE add_StatusBarTextChanged(IUnknown* handler,
                                                               EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_StatusBarTextChanged(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_StatusBarText(LPWSTR* value) = 0;
};
struct ICoreWebView2_13 : ICoreWebView2_12 {
    // Slot 105.
    virtual HRESULT STDMETHODCALLTYPE get_Profile(IUnknown** value) = 0;
};
struct ICoreWebView2_14 : ICoreWebView2_13 {
    // Slots 106 to 108.
    virtual HRESULT STDMETHODCALLTYPE
    add_ServerCertificateErrorDetected(IUnknown* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    remove_ServerCertificateErrorDetected(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearServerCertificateErrorActions(IUnknown* handler) = 0;
};
struct ICoreWebView2_15 : ICoreWebView2_14 {
    // Slots 109 to 112.
    virtual HRESULT STDMETHODCALLTYPE add_FaviconChanged(IUnknown* handler,
                                                         EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_FaviconChanged(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FaviconUri(LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFavicon(int format, IUnknown* handler) = 0;
};
struct ICoreWebView2_16 : ICoreWebView2_15 {
    // Slot 113, the one method called here, reached by QueryInterface with IID_ICoreWebView2_16. A
    // runtime without that interface makes printWithSettings fail the print.
    virtual HRESULT STDMETHODCALLTYPE Print(ICoreWebView2PrintSettings* printSettings,
                                            ICoreWebView2PrintCompletedHandler* handler) = 0;
    // ShowPrintUI at 114 and PrintToPdfStream at 115 close the table.
    virtual HRESULT STDMETHODCALLTYPE ShowPrintUI(PrintDialogKind printDialogKind) = 0;
    virtual HRESULT STDMETHODCALLTYPE PrintToPdfStream(ICoreWebView2PrintSettings* printSettings,
                                                       IUnknown* handler) = 0;
};

// {0eb34dc9-9f91-41e1-8639-95cd5943906b}
inline constexpr GUID IID_ICoreWebView2_16 = {
    0x0eb34dc9, 0x9f91, 0x41e1, {0x86, 0x39, 0x95, 0xcd, 0x59, 0x43, 0x90, 0x6b}};
// {e59ee362-acbd-4857-9a8e-d3644d9459a9}
inline constexpr GUID IID_ICoreWebView2Environment6 = {
    0xe59ee362, 0xacbd, 0x4857, {0x9a, 0x8e, 0xd3, 0x64, 0x4d, 0x94, 0x59, 0xa9}};
// {ca7f0e1f-3484-41d1-8c1a-65cd44a63f8d}
inline constexpr GUID IID_ICoreWebView2PrintSettings2 = {
    0xca7f0e1f, 0x3484, 0x41d1, {0x8c, 0x1a, 0x65, 0xcd, 0x44, 0xa6, 0x3f, 0x8d}};
// {8fd80075-ed08-42db-8570-f5d14977461e}
inline constexpr GUID IID_ICoreWebView2PrintCompletedHandler = {
    0x8fd80075, 0xed08, 0x42db, {0x85, 0x70, 0xf5, 0xd1, 0x49, 0x77, 0x46, 0x1e}};

}  // namespace korvel::wv2
