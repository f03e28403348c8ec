// The `browser` of a host on Windows: a WebView2 control inside the host window.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/browser.h"
#include "platform/win32/webview2/webview2_api.h"
#include "platform/win32/webview2/webview2_downloads.h"
#include "platform/win32/webview2/webview2_print.h"
#include "platform/win32/webview2/webview2_settings.h"

namespace korvel::win32 {

class WebView2Browser final : public Browser {
public:
    explicit WebView2Browser(BrowserOptions options) : options_(std::move(options)) {}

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
    // Closes the control and makes it again in the same window: a new page process.
    void EndPage() override;
    Result<ControlSettings*> Settings() override;
    void Print(const PrintRequest& request, PrintDone done) override;

private:
    static Error creationFailure(std::string_view step, HRESULT result);
    HRESULT environmentCompleted(HRESULT result, wv2::ICoreWebView2Environment* environment);
    HRESULT controllerCompleted(HRESULT result, wv2::ICoreWebView2Controller* controller);
    HRESULT webMessageReceived(wv2::ICoreWebView2WebMessageReceivedEventArgs* args);
    HRESULT permissionRequested(wv2::ICoreWebView2PermissionRequestedEventArgs* args);
    HRESULT newWindowRequested(wv2::ICoreWebView2NewWindowRequestedEventArgs* args);
    HRESULT navigationStarting(wv2::ICoreWebView2NavigationStartingEventArgs* args);
    HRESULT navigationCompleted(wv2::ICoreWebView2NavigationCompletedEventArgs* args);
    HRESULT processFailed(wv2::ICoreWebView2ProcessFailedEventArgs* args);
    // Starts the environment; its completion makes the controller.
    Result<void> startEnvironment();
    // A step of making the control failed: Embed fails, or a control made again is logged.
    void creationFailed(Error error);
    // Makes the control again in the same window, with a new environment when the browser
    // process is gone; the scripts and settings of the first are given to it, and its being
    // ready is reported as the end of the page's process.
    void remake(bool newEnvironment);
    void remade();

    BrowserOptions options_;
    HWND hwnd_ = nullptr;
    bool focusOnInit_ = false;
    wv2::ICoreWebView2Environment* environment_ = nullptr;
    wv2::ICoreWebView2Controller* controller_ = nullptr;
    wv2::ICoreWebView2* webview_ = nullptr;
    std::atomic<bool> inited_{false};
    std::optional<Error> embedFailure_;  // why the control could not be made
    bool errorPageLoading_ = false;      // the host's error page is on its way in
    unsigned textPagesToStart_ = 0;      // pages given as text whose navigation has not started
    std::unique_ptr<WebView2Settings> settings_;
    WebView2Downloads downloads_;
    WebView2Printing printing_;
    std::wstring dataFolder_;
    std::vector<std::string> scripts_;  // every document-start script, in order
    bool remaking_ = false;
};

}  // namespace korvel::win32
