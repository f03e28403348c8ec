/*
 * Wraps a control's settings object. Each setter records its value in an optional field before
 * passing it to the object, so moveTo can replay every value set so far onto a replacement object.
 * A failing HRESULT becomes an io error carrying the system's message text. The two newer settings
 * reach a later interface through QueryInterface, which is released after the one call.
 */
#include "platform/win32/webview2/webview2_settings.h"

#include "platform/win32/system_message.h"

namespace korvel::win32 {
namespace {

Result<void> outcome(HRESULT result) {
    if (FAILED(result))
        return fail(ErrorKind::io, systemMessage(static_cast<unsigned long>(result)));
    return {};
}

template <class Later>
Result<void> withLater(wv2::ICoreWebView2Settings* settings, const GUID& iid,
                       HRESULT (STDMETHODCALLTYPE Later::*put)(BOOL), bool on) {
    Later* later = nullptr;
    HRESULT found = settings->QueryInterface(iid, reinterpret_cast<void**>(&later));
    // A success that still leaves a null pointer is reported as E_NOINTERFACE, so the caller never
    // gets a success without the call being made.
    if (FAILED(found) || !later) return outcome(FAILED(found) ? found : E_NOINTERFACE);
    HRESULT result = (later->*put)(on);
    later->Release();
    return outcome(result);
}

}  // namespace

Result<void> WebView2Settings::setDefaultContextMenusEnabled(bool on) {
    // The value is recorded before the call, so a value the object refused is still replayed by
    // moveTo.
    contextMenus_ = on;
    return outcome(settings_->put_AreDefaultContextMenusEnabled(on));
}

Result<void> WebView2Settings::setDevToolsEnabled(bool on) {
    devTools_ = on;
    return outcome(settings_->put_AreDevToolsEnabled(on));
}

Result<void> WebView2Settings::setStatusBarEnabled(bool on) {
    statusBar_ = on;
    return outcome(settings_->put_IsStatusBarEnabled(on));
}

Result<void> WebView2Settings::setZoomControlEnabled(bool on) {
    zoomControl_ = on;
    return outcome(settings_->put_IsZoomControlEnabled(on));
}

Result<void> WebView2Settings::setBrowserAcceleratorKeysEnabled(bool on) {
    acceleratorKeys_ = on;
    return withLater(settings_, wv2::IID_ICoreWebView2Settings3,
                     &wv2::ICoreWebView2Settings3::put_AreBrowserAcceleratorKeysEnabled, on);
}

Result<void> WebView2Settings::setSwipeNavigationEnabled(bool on) {
    swipeNavigation_ = on;
    return withLater(settings_, wv2::IID_ICoreWebView2Settings6,
                     &wv2::ICoreWebView2Settings6::put_IsSwipeNavigationEnabled, on);
}

void WebView2Settings::moveTo(wv2::ICoreWebView2Settings* settings) {
    // The old pointer is replaced without being released here; only setters that were called have
    // a value to replay.
    settings_ = settings;
    if (contextMenus_) (void)setDefaultContextMenusEnabled(*contextMenus_);
    if (devTools_) (void)setDevToolsEnabled(*devTools_);
    if (statusBar_) (void)setStatusBarEnabled(*statusBar_);
    if (zoomControl_) (void)setZoomControlEnabled(*zoomControl_);
    if (acceleratorKeys_) (void)setBrowserAcceleratorKeysEnabled(*acceleratorKeys_);
    if (swipeNavigation_) (void)setSwipeNavigationEnabled(*swipeNavigation_);
}

}  // namespace korvel::win32
