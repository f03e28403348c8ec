// The browser control on WebKitGTK 4.1: one WebKitWebView filling the host's GTK window.
//
// Pages reach the host through `window.external.invoke(text)`, a document-start script over the
// script message handler "external", so that pages and the script bridge are the same as on
// Windows; a message is taken as the committed top-level document's, with its own address. Website
// data and local storage live under the DataPath folder.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/browser.h"
#include "platform/gtk/print_webkit.h"
#include "platform/gtk/window_system_gtk.h"

namespace korvel::gtk {

class WebKitBrowser final : public Browser, private ControlSettings {
public:
    WebKitBrowser(GtkWindowSystem& windows, BrowserOptions options);
    ~WebKitBrowser() override;

    Result<void> Embed(WindowHandle window) override;
    void Eval(std::string_view script) override;
    void Focus() override;
    void Init(std::string_view script) override;
    void Navigate(std::string_view address) override;
    void NavigateToString(std::string_view html) override;
    void ShowErrorPage(std::string_view html, std::string_view failedAddress) override;
    Result<void> NotifyParentWindowPositionChanged() override;
    void Resize() override;
    std::string CurrentAddress() override;
    void EndPage() override;
    Result<ControlSettings*> Settings() override;
    void Print(const PrintRequest& request, PrintDone done) override;

    // Signal handlers (public so that the C callbacks can reach them).
    void onScriptMessage(WebKitJavascriptResult* result);
    bool onPermissionRequest(WebKitPermissionRequest* request);
    // Whether the window a page asks for loads in this view instead.
    bool onNewWindow(WebKitNavigationAction* action);
    bool contextMenusEnabled() const { return contextMenus_; }
    // Whether the host put its own page in place of the engine's error page.
    bool onLoadFailed(const char* address, LoadError error);
    void onLoadChanged(WebKitLoadEvent event);
    void reportPageProcess(PageProcess event);
    // The page's answer to the last heartbeat, and the heartbeat itself (see the .cpp).
    void heartbeatAnswered();
    void heartbeat();
    // Whether the answer to the top-level document's request was refused.
    bool onResponse(WebKitResponsePolicyDecision* decision);

private:
    bool navigationAllowed(const std::string& address);
    void onCommitted(const std::string& uri);

    Result<void> setDefaultContextMenusEnabled(bool on) override;
    Result<void> setDevToolsEnabled(bool on) override;
    Result<void> setStatusBarEnabled(bool on) override;
    Result<void> setZoomControlEnabled(bool on) override;
    Result<void> setBrowserAcceleratorKeysEnabled(bool on) override;
    Result<void> setSwipeNavigationEnabled(bool on) override;

    GtkWindowSystem& windows_;
    BrowserOptions options_;
    WebKitUserContentManager* content_ = nullptr;
    WebKitWebView* view_ = nullptr;  // absent until embedded
    bool focusOnInit_ = false;
    bool contextMenus_ = true;
    bool loadFailed_ = false;        // the current load of the main document has failed
    bool errorPageLoading_ = false;  // the host's error page is on its way in
    guint heartbeatSource_ = 0;
    GCancellable* heartbeats_ = nullptr;
    int heartbeatsUnanswered_ = 0;
    bool hangReported_ = false;
    std::string documentKey_;       // begins every message of the committed document; empty: none
    std::string committedAddress_;  // the committed top-level document's own address
    bool loadRefused_ = false;      // the navigation rule refused the current load
    PagePrinter printer_;
};

class WebKitRuntime final : public BrowserRuntime {
public:
    explicit WebKitRuntime(GtkWindowSystem& windows);
    // The WebKitGTK library this executable runs with, e.g. "2.50.6".
    Result<std::string> GetInstalledVersion() override;
    std::unique_ptr<Browser> create(BrowserOptions options) override;

private:
    GtkWindowSystem& windows_;
};

}  // namespace korvel::gtk
