#include "platform/gtk/startup_notice.h"

namespace korvel {

StartupNotice::StartupNotice(std::string_view program) {
    environment_ = g_get_environ();
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return;
    // The notification names the program; the information is made from its path for that only.
    gchar* quoted = g_shell_quote(std::string(program).c_str());
    GAppInfo* info = g_app_info_create_from_commandline(
        quoted, nullptr, G_APP_INFO_CREATE_SUPPORTS_STARTUP_NOTIFICATION, nullptr);
    g_free(quoted);
    if (!info) return;
    // The context's time is the user's last input on the display unless told otherwise.
    context_ = G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display));
    if (gchar* id = g_app_launch_context_get_startup_notify_id(context_, info, nullptr)) {
        id_ = id;
        g_free(id);
        environment_ = g_environ_setenv(environment_, "DESKTOP_STARTUP_ID", id_.c_str(), TRUE);
        environment_ = g_environ_setenv(environment_, "XDG_ACTIVATION_TOKEN", id_.c_str(), TRUE);
    }
    g_object_unref(info);
}

StartupNotice::~StartupNotice() {
    g_strfreev(environment_);
    if (context_) g_object_unref(context_);
}

void StartupNotice::failed() {
    if (context_ && !id_.empty()) g_app_launch_context_launch_failed(context_, id_.c_str());
}

}  // namespace korvel
