#include "platform/gtk/browser_webkit.h"

#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "platform/gtk/downloads_gtk.h"
#include "platform/gtk/website_data_gtk.h"
#include "platform/host_log.h"
#include "platform/page_size.h"

namespace korvel::gtk {

namespace {

constexpr const char* kHandlerName = "external";
constexpr GdkRGBA kBackground{0x0B / 255.0, 0x11 / 255.0, 0x20 / 255.0, 1.0};  // #0B1120

// WebKit lets every frame post to the message handler, does not say which document posted, and
// reports as the view's address whatever load is under way or was put in place of a failed one.
// So each committed top-level document gets a key of its own from the host once its commit is
// known, and every message must start with the current key: a message is the committed
// document's, whose own address it carries. Scripts are injected into the top-level document
// only, and the key lives in a closure no frame and no later document can reach. Calls made before
// the key arrives wait for it.
std::string newDocumentKey() {
    std::random_device source;
    char key[33];
    std::snprintf(key, sizeof key, "%08x%08x%08x%08x", source(), source(), source(), source());
    return key;
}

constexpr const char* kInvokeScript =
    "(()=>{let k='';const w=[],h=window.webkit.messageHandlers.external;"
    "Object.defineProperty(window,'__korvelKey',{value:x=>{if(k)return;k=String(x);"
    "for(const s of w.splice(0))h.postMessage(k+s)}});"
    "window.external={invoke:s=>{if(k)h.postMessage(k+s);else w.push(String(s))}}})()";

std::string keyScript(const std::string& key) {
    return "window.__korvelKey&&window.__korvelKey('" + key + "')";
}

void onScriptMessageReceived(WebKitUserContentManager*, WebKitJavascriptResult* result,
                             gpointer self) {
    static_cast<WebKitBrowser*>(self)->onScriptMessage(result);
}

gboolean onPermissionRequested(WebKitWebView*, WebKitPermissionRequest* request, gpointer self) {
    return static_cast<WebKitBrowser*>(self)->onPermissionRequest(request) ? TRUE : FALSE;
}

gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                       gpointer self) {
    // TRUE keeps the menu from showing.
    return static_cast<WebKitBrowser*>(self)->contextMenusEnabled() ? FALSE : TRUE;
}

// A page's window.open and the like.
GtkWidget* onCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self) {
    if (static_cast<WebKitBrowser*>(self)->onNewWindow(action)) {
        webkit_web_view_load_request(view, webkit_navigation_action_get_request(action));
    }
    return nullptr;  // no new view: the engine opens no window of its own
}

// A link clicked with the middle button or with Ctrl or Shift held: where a browser opens a new
// window or tab. WebKit would load it in this view.
bool asksForNewWindow(WebKitNavigationAction* action) {
    if (webkit_navigation_action_get_navigation_type(action) !=
        WEBKIT_NAVIGATION_TYPE_LINK_CLICKED) {
        return false;
    }
    return webkit_navigation_action_get_mouse_button(action) == 2 ||
           (webkit_navigation_action_get_modifiers(action) & (GDK_CONTROL_MASK | GDK_SHIFT_MASK));
}

// Links with a target and links opened as above go where the host says, never into a window of
// the engine's or, unasked, into this one; the answer to a refused load is refused.
gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer self) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        // A refused answer is no page and no download either.
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        const bool refused = static_cast<WebKitBrowser*>(self)->onResponse(response);
        return refused || decidedAsDownload(response) ? TRUE : FALSE;
    }
    auto* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const bool link = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION;
    if (link && !asksForNewWindow(action)) return FALSE;
    const bool here = static_cast<WebKitBrowser*>(self)->onNewWindow(action);
    if (link && here) return FALSE;  // the engine's own handling loads it in this view
    // Keep the request: ignoring the decision may release the action.
    WebKitURIRequest* request =
        WEBKIT_URI_REQUEST(g_object_ref(webkit_navigation_action_get_request(action)));
    webkit_policy_decision_ignore(decision);
    if (here) webkit_web_view_load_request(view, request);
    g_object_unref(request);
    return TRUE;
}

// The `size` of the document's last @page rule that gives one, or "".
constexpr const char* kPageSizeScript =
    "(()=>{let s='';for(const h of document.styleSheets){let r;try{r=h.cssRules}catch(e){continue}"
    "for(const x of r){const v=x.type===CSSRule.PAGE_RULE&&x.style.getPropertyValue('size');"
    "if(v)s=v}}return s})()";

// The print dialog for the page, on paper of the page's size when it asks for one, without margins
// (the page places everything itself); otherwise on the printer's own paper.
void runPrintDialog(WebKitWebView* view, const std::optional<PageSizeMm>& size) {
    WebKitPrintOperation* operation = webkit_print_operation_new(view);
    if (size) {
        GtkPageSetup* setup = pageSetupWithoutMargins(*size);
        webkit_print_operation_set_page_setup(operation, setup);
        g_object_unref(setup);
    }
    GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(view));
    const WebKitPrintOperationResponse response = webkit_print_operation_run_dialog(
        operation, gtk_widget_is_toplevel(window) ? GTK_WINDOW(window) : nullptr);
    // A started print holds the operation until it has finished.
    if (response == WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
        g_signal_connect(operation, "finished", G_CALLBACK(g_object_unref), nullptr);
    } else {
        g_object_unref(operation);
    }
}

void onPageSizeRead(GObject* source, GAsyncResult* result, gpointer) {
    auto* view = WEBKIT_WEB_VIEW(source);
    std::optional<PageSizeMm> size;
    if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(view, result, nullptr)) {
        if (jsc_value_is_string(value)) {
            char* text = jsc_value_to_string(value);
            size = cssPageSize(text);
            g_free(text);
        }
        g_object_unref(value);
    }
    runPrintDialog(view, size);
}

// window.print(): the engine's own dialog offers the printer's default paper whatever the page asks
// for; the shipped control's print takes the size of the page's @page rule. So the size is read
// first and the dialog opened with it; window.print() returns at once.
gboolean onPrint(WebKitWebView* view, WebKitPrintOperation*, gpointer) {
    webkit_web_view_evaluate_javascript(view, kPageSizeScript, -1, nullptr, nullptr, nullptr,
                                        onPageSizeRead, nullptr);
    return TRUE;
}

// The engine's failures arrive as the network library's own errors.
LoadError loadError(const GError* error) {
    if (!error) return LoadError::other;
    if (error->domain == WEBKIT_NETWORK_ERROR) {
        return error->code == WEBKIT_NETWORK_ERROR_CANCELLED ? LoadError::cancelled
                                                             : LoadError::other;
    }
    if (error->domain == G_RESOLVER_ERROR) return LoadError::nameNotResolved;
    if (error->domain == G_TLS_ERROR) {
        return error->code == G_TLS_ERROR_BAD_CERTIFICATE ? LoadError::certificate
                                                          : LoadError::secureConnection;
    }
    if (error->domain != G_IO_ERROR) return LoadError::other;
    switch (error->code) {
        case G_IO_ERROR_CANCELLED:
            return LoadError::cancelled;
        case G_IO_ERROR_NETWORK_UNREACHABLE:
            return LoadError::offline;
        case G_IO_ERROR_HOST_NOT_FOUND:
            return LoadError::nameNotResolved;
        case G_IO_ERROR_CONNECTION_REFUSED:
        case G_IO_ERROR_HOST_UNREACHABLE:
        case G_IO_ERROR_PROXY_FAILED:
            return LoadError::cannotConnect;
        case G_IO_ERROR_CONNECTION_CLOSED:
        case G_IO_ERROR_NOT_CONNECTED:
            return LoadError::connectionReset;
        case G_IO_ERROR_TIMED_OUT:
            return LoadError::timedOut;
        default:
            return LoadError::other;
    }
}

gboolean onLoadFailedSignal(WebKitWebView*, WebKitLoadEvent, gchar* address, GError* error,
                            gpointer self) {
    return static_cast<WebKitBrowser*>(self)->onLoadFailed(address, loadError(error)) ? TRUE
                                                                                      : FALSE;
}

// A certificate the engine refuses. Nothing here lets the page load anyway: unhandled, the
// engine goes on to its plain load failure.
gboolean onLoadFailedWithTlsErrors(WebKitWebView*, gchar* address, GTlsCertificate*,
                                   GTlsCertificateFlags, gpointer self) {
    const bool shown =
        static_cast<WebKitBrowser*>(self)->onLoadFailed(address, LoadError::certificate);
    return shown ? TRUE : FALSE;
}

void onLoadChangedSignal(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    static_cast<WebKitBrowser*>(self)->onLoadChanged(event);
}

// The web process went: crashed, killed, over its memory limit or ended by EndPage.
void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
    static_cast<WebKitBrowser*>(self)->reportPageProcess(PageProcess::ended);
}

void onResponsiveChanged(GObject* view, GParamSpec*, gpointer self) {
    const bool answers = webkit_web_view_get_is_web_process_responsive(WEBKIT_WEB_VIEW(view));
    static_cast<WebKitBrowser*>(self)->reportPageProcess(answers ? PageProcess::responsive
                                                                 : PageProcess::unresponsive);
}

// The engine notices a page that stopped answering only while it sends the page input; a window
// nobody touches would never be told. So a loaded page is asked for a trivial result every 3 s,
// and a question left without an answer for four beats (a page being loaded is not asked, and a
// busy machine may take seconds) counts as a page that stopped answering.
constexpr guint kHeartbeatSeconds = 3;
constexpr int kHeartbeatsMissed = 4;

gboolean onHeartbeat(gpointer self) {
    static_cast<WebKitBrowser*>(self)->heartbeat();
    return G_SOURCE_CONTINUE;
}

void onHeartbeatAnswered(GObject* view, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    if (JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error)) {
        g_object_unref(value);
    }
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    if (error) g_error_free(error);
    if (!cancelled) static_cast<WebKitBrowser*>(self)->heartbeatAnswered();
}

int permissionKind(WebKitPermissionRequest* request) {
    if (WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request)) return permission::KindClipboardRead;
    if (WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request)) return permission::KindGeolocation;
    if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request)) return permission::KindNotifications;
    if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
        auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
        return webkit_user_media_permission_is_for_video_device(media) ? permission::KindCamera
                                                                       : permission::KindMicrophone;
    }
    return permission::KindUnknown;
}

}  // namespace

WebKitBrowser::WebKitBrowser(GtkWindowSystem& windows, BrowserOptions options)
    : windows_(windows), options_(std::move(options)), content_(webkit_user_content_manager_new()) {
    webkit_user_content_manager_register_script_message_handler(content_, kHandlerName);
    g_signal_connect(content_, "script-message-received::external",
                     G_CALLBACK(onScriptMessageReceived), this);
}

Result<void> WebKitBrowser::Embed(WindowHandle window) {
    GtkWindow* host = windows_.gtkWindow(window);
    if (!host) return fail(ErrorKind::notFound, "no such window");

    WebKitWebContext* context = nullptr;
    if (options_.DataPath.empty()) {
        context = webkit_web_context_get_default();
    } else {
        context = newWebsiteContext(options_.DataPath);
    }
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                         "user-content-manager", content_, nullptr));
    // Gone with its window, the view is forgotten.
    g_object_add_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
    webkit_web_view_set_background_color(view_, &kBackground);
    if (options_.CpuRendering) {
        webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view_),
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    g_signal_connect(view_, "permission-request", G_CALLBACK(onPermissionRequested), this);
    g_signal_connect(view_, "context-menu", G_CALLBACK(onContextMenu), this);
    g_signal_connect(view_, "create", G_CALLBACK(onCreate), this);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(view_, "print", G_CALLBACK(onPrint), nullptr);
    g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailedSignal), this);
    g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(onLoadFailedWithTlsErrors),
                     this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChangedSignal), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);
    g_signal_connect(view_, "notify::is-web-process-responsive", G_CALLBACK(onResponsiveChanged),
                     this);
    heartbeats_ = g_cancellable_new();
    heartbeatSource_ = g_timeout_add_seconds(kHeartbeatSeconds, onHeartbeat, this);
    gtk_container_add(GTK_CONTAINER(host), withDownloads(view_));
    gtk_widget_show(GTK_WIDGET(view_));

    if (focusOnInit_) gtk_widget_grab_focus(GTK_WIDGET(view_));
    Init(kInvokeScript);
    return {};
}

void WebKitBrowser::Eval(std::string_view script) {
    if (!view_) return;
    webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
}

void WebKitBrowser::Focus() {
    if (view_) {
        gtk_widget_grab_focus(GTK_WIDGET(view_));
    } else {
        focusOnInit_ = true;
    }
}

void WebKitBrowser::Init(std::string_view script) {
    WebKitUserScript* user =
        webkit_user_script_new(std::string(script).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_, user);
    webkit_user_script_unref(user);
}

void WebKitBrowser::Navigate(std::string_view address) {
    if (view_) webkit_web_view_load_uri(view_, std::string(address).c_str());
}

void WebKitBrowser::NavigateToString(std::string_view html) {
    if (view_) webkit_web_view_load_html(view_, std::string(html).c_str(), nullptr);
}

// Alternate content keeps the failed address as the view's own: a reload loads it again.
void WebKitBrowser::ShowErrorPage(std::string_view html, std::string_view failedAddress) {
    if (!view_) return;
    errorPageLoading_ = true;
    webkit_web_view_load_alternate_html(view_, std::string(html).c_str(),
                                        std::string(failedAddress).c_str(), nullptr);
}

bool WebKitBrowser::onLoadFailed(const char* address, LoadError error) {
    loadFailed_ = true;
    const std::string failed = address ? address : "";
    // A refused load ends here without a word, and so does one that failed before its answer
    // could be judged: the navigation rule has sent its address where it belongs. A load that was
    // called off was going nowhere.
    const bool judged = !errorPageLoading_ && !failed.empty() && error != LoadError::cancelled;
    if (loadRefused_ || (judged && !navigationAllowed(failed))) {
        loadRefused_ = true;
        return true;
    }
    return options_.loadEndCallback && options_.loadEndCallback(LoadEnd{failed, false, error});
}

// The top-level document's loads: each redirect is put to the host's navigation rule, a commit
// gets its document a key, and the end of a load is reported (a load that failed has been
// reported already, and the host's error page is not a page of the site). The address of a load
// the page started is known to the view only at its redirects and its answer, so the answer
// (onResponse) is judged too.
void WebKitBrowser::onLoadChanged(WebKitLoadEvent event) {
    const gchar* current = webkit_web_view_get_uri(view_);
    const std::string uri = current ? current : "";
    switch (event) {
        case WEBKIT_LOAD_STARTED:
            loadFailed_ = false;
            loadRefused_ = false;
            heartbeatsUnanswered_ = 0;  // a new document: the question goes to it afresh
            return;
        case WEBKIT_LOAD_REDIRECTED:
            if (!loadRefused_ && !errorPageLoading_ && !navigationAllowed(uri)) {
                loadRefused_ = true;
                webkit_web_view_stop_loading(view_);
            }
            return;
        case WEBKIT_LOAD_COMMITTED:
            onCommitted(uri);
            return;
        case WEBKIT_LOAD_FINISHED:
            break;
    }
    if (loadFailed_) return;
    if (errorPageLoading_) {
        errorPageLoading_ = false;
        return;
    }
    if (options_.loadEndCallback) options_.loadEndCallback(LoadEnd{uri, true, {}});
}

bool WebKitBrowser::navigationAllowed(const std::string& address) {
    return !options_.navigationCallback || options_.navigationCallback(address);
}

// The host's error page gets no key: it calls no host function.
void WebKitBrowser::onCommitted(const std::string& uri) {
    documentKey_.clear();
    committedAddress_ = uri;
    if (errorPageLoading_) return;
    documentKey_ = newDocumentKey();
    Eval(keyScript(documentKey_));
}

// The answer to the top-level document's request, at the end of every redirect: refused, no
// document is made of it.
bool WebKitBrowser::onResponse(WebKitResponsePolicyDecision* decision) {
    if (errorPageLoading_ ||
        !webkit_response_policy_decision_is_main_frame_main_resource(decision)) {
        return false;
    }
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    const gchar* uri = response ? webkit_uri_response_get_uri(response) : nullptr;
    // A load refused at a redirect is stopped already; its address has been dealt with.
    if (!loadRefused_ && (!uri || navigationAllowed(uri))) return false;
    loadRefused_ = true;
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    return true;
}

// The control follows its GTK window by itself.
Result<void> WebKitBrowser::NotifyParentWindowPositionChanged() {
    return {};
}
void WebKitBrowser::Resize() {}

std::string WebKitBrowser::CurrentAddress() {
    const gchar* uri = view_ ? webkit_web_view_get_uri(view_) : nullptr;
    return uri ? uri : "";
}

void WebKitBrowser::EndPage() {
    if (view_) webkit_web_view_terminate_web_process(view_);
}

void WebKitBrowser::reportPageProcess(PageProcess event) {
    if (event != PageProcess::unresponsive) {
        hangReported_ = false;
        heartbeatsUnanswered_ = 0;
    }
    if (options_.pageProcessCallback) options_.pageProcessCallback(event);
}

WebKitBrowser::~WebKitBrowser() {
    if (heartbeatSource_ != 0) g_source_remove(heartbeatSource_);
    // The view may outlive this adapter inside a window that stays.
    g_signal_handlers_disconnect_by_data(content_, this);
    if (view_) {
        g_object_remove_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
        g_signal_handlers_disconnect_by_data(view_, this);
    }
    if (heartbeats_) {
        g_cancellable_cancel(heartbeats_);
        g_object_unref(heartbeats_);
    }
}

void WebKitBrowser::heartbeat() {
    if (!view_) return;
    if (heartbeatsUnanswered_ == 0 && webkit_web_view_is_loading(view_)) return;
    if (heartbeatsUnanswered_ > 0) {
        if (++heartbeatsUnanswered_ > kHeartbeatsMissed && !hangReported_) {
            hangReported_ = true;
            reportPageProcess(PageProcess::unresponsive);
        }
        return;
    }
    heartbeatsUnanswered_ = 1;
    webkit_web_view_evaluate_javascript(view_, "0", -1, nullptr, nullptr, heartbeats_,
                                        onHeartbeatAnswered, this);
}

// Any end of the heartbeat counts, a failed one too: a page that went away is reported by the
// engine's own signal.
void WebKitBrowser::heartbeatAnswered() {
    heartbeatsUnanswered_ = 0;
    if (hangReported_) reportPageProcess(PageProcess::responsive);
}

Result<ControlSettings*> WebKitBrowser::Settings() {
    if (!view_) return fail(ErrorKind::unavailable, "the control is not ready");
    return static_cast<ControlSettings*>(this);
}

void WebKitBrowser::Print(const PrintRequest& request, PrintDone done) {
    printer_.print(view_, request, std::move(done));
}

void WebKitBrowser::onScriptMessage(WebKitJavascriptResult* result) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    std::string text;
    if (jsc_value_is_string(value)) {
        gchar* chars = jsc_value_to_string(value);
        text = chars;
        g_free(chars);
    }
    if (documentKey_.empty() || !text.starts_with(documentKey_)) {
        logLine("invalid RPC message: sender not allowed: not the document committed at " +
                committedAddress_);
        return;
    }
    text.erase(0, documentKey_.size());
    if (options_.messageCallback) options_.messageCallback(text, committedAddress_);
}

bool WebKitBrowser::onNewWindow(WebKitNavigationAction* action) {
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const gchar* address = request ? webkit_uri_request_get_uri(request) : nullptr;
    const gchar* page = webkit_web_view_get_uri(view_);
    return options_.newWindowCallback && address &&
           options_.newWindowCallback(address, page ? page : "");
}

bool WebKitBrowser::onPermissionRequest(WebKitPermissionRequest* request) {
    switch (permissionAnswer(options_.permissions, permissionKind(request))) {
        case permission::StateAllow:
            webkit_permission_request_allow(request);
            return true;
        case permission::StateDeny:
            webkit_permission_request_deny(request);
            return true;
        default:
            return false;  // WebKit's own handling decides
    }
}

Result<void> WebKitBrowser::setDefaultContextMenusEnabled(bool on) {
    contextMenus_ = on;
    return {};
}

Result<void> WebKitBrowser::setDevToolsEnabled(bool on) {
    webkit_settings_set_enable_developer_extras(webkit_web_view_get_settings(view_), on);
    return {};
}

// WebKitGTK shows no status bar, has no zoom control of its own and no browser accelerator keys.
Result<void> WebKitBrowser::setStatusBarEnabled(bool) {
    return {};
}
Result<void> WebKitBrowser::setZoomControlEnabled(bool) {
    return {};
}
Result<void> WebKitBrowser::setBrowserAcceleratorKeysEnabled(bool) {
    return {};
}

Result<void> WebKitBrowser::setSwipeNavigationEnabled(bool on) {
    webkit_settings_set_enable_back_forward_navigation_gestures(webkit_web_view_get_settings(view_),
                                                                on);
    return {};
}

WebKitRuntime::WebKitRuntime(GtkWindowSystem& windows) : windows_(windows) {}

Result<std::string> WebKitRuntime::GetInstalledVersion() {
    return std::to_string(webkit_get_major_version()) + "." +
           std::to_string(webkit_get_minor_version()) + "." +
           std::to_string(webkit_get_micro_version());
}

std::unique_ptr<Browser> WebKitRuntime::create(BrowserOptions options) {
    return std::make_unique<WebKitBrowser>(windows_, std::move(options));
}

}  // namespace korvel::gtk

namespace korvel {

std::unique_ptr<BrowserRuntime> makeBrowserRuntime(WindowSystem& windows) {
    return std::make_unique<gtk::WebKitRuntime>(dynamic_cast<gtk::GtkWindowSystem&>(windows));
}

}  // namespace korvel
