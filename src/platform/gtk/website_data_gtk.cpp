#include "platform/gtk/website_data_gtk.h"

#include <glib/gstdio.h>

namespace korvel::gtk {

namespace {

constexpr int kOwnerOnly = 0700;

}  // namespace

WebKitWebContext* newWebsiteContext(const std::string& folder) {
    // A folder made before (by an older version, or by the user) is narrowed too.
    g_mkdir_with_parents(folder.c_str(), kOwnerOnly);
    g_chmod(folder.c_str(), kOwnerOnly);

    const std::string cache = folder + "/cache";
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", folder.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    const std::string cookies = folder + "/cookies.sqlite";
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(data), cookies.c_str(),
        WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    return context;
}

}  // namespace korvel::gtk
