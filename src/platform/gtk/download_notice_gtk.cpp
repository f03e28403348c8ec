/*
 * Shows download progress and results in a small box in the bottom-end corner of a GtkOverlay. The
 * box is built the first time and found again by its widget name. Each of the three public calls
 * goes through `show`, which stores the saved path and any running download on the box as object
 * data, sets the text, then hides the buttons that do not apply. The buttons read that data when
 * clicked, so they act on whatever the box last showed. Opening a saved file that would run as a
 * program asks the user first.
 */
#include "platform/gtk/download_notice_gtk.h"

#include <sys/stat.h>

#include "platform/download_names.h"
#include "platform/host_log.h"

namespace korvel::gtk {

namespace {

// Keys for the object data on the notice box; each `show` replaces both values, and the destroy
// notify frees the old ones.
constexpr const char* kPathKey = "korvel-indirilen-dosya";
constexpr const char* kUnderWayKey = "korvel-suren-indirme";
constexpr const char* kStyle =
    "#indirme-bildirimi{background:#111827;color:#f9fafb;border:1px solid #374151;"
    "border-radius:8px;padding:8px 10px}"
    "#indirme-bildirimi button{padding:2px 10px}";

// Empty when no path has been stored yet.
std::string pathOf(GtkWidget* box) {
    const auto* path = static_cast<const std::string*>(g_object_get_data(G_OBJECT(box), kPathKey));
    return path ? *path : "";
}

GtkWindow* windowOf(GtkWidget* widget) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    return gtk_widget_is_toplevel(top) ? GTK_WINDOW(top) : nullptr;
}

// Opens with the user's default program; the launch ends after this returns and still refers to
// `window`, so that must be one that stays (never a question about to close).
void showUri(GtkWindow* window, const std::string& path) {
    // A path that is not absolute gives no URI; no error is asked for there, so the log line
    // carries no reason.
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    GError* error = nullptr;
    if (!uri || !gtk_show_uri_on_window(window, uri, GDK_CURRENT_TIME, &error)) {
        logLine("cannot open " + path + (error ? std::string(": ") + error->message : ""));
    }
    if (error) g_error_free(error);
    g_free(uri);
}

// A file that starts a program: known by its extension, or a script the user made executable.
bool runsAsProgram(const std::string& path) {
    struct stat info {};
    // 0111 means an execute bit for owner, group or others. A failed stat, such as a file already
    // removed, counts as not executable, which leaves only the extension rule.
    const bool executable = ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0111) != 0;
    return executable || downloadRunsAsProgram(path);
}

// `path` is the copy made in `openAfterAsking`, freed when the handler goes, so it is still valid
// here. The file opens on the question's parent window because the question is destroyed next.
void onQuestionAnswered(GtkDialog* question, gint answer, gpointer path) {
    if (answer == GTK_RESPONSE_ACCEPT)
        showUri(gtk_window_get_transient_for(GTK_WINDOW(question)), static_cast<const char*>(path));
    gtk_widget_destroy(GTK_WIDGET(question));
}

// Asks before a file that would run is opened; the window's loop goes on meanwhile.
void openAfterAsking(GtkWidget* from, const std::string& path) {
    gchar* name = g_path_get_basename(path.c_str());
    GtkWidget* question = gtk_message_dialog_new(
        windowOf(from), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE,
        "“%s” bir program ya da betik: açılırsa bu bilgisayarda çalışır.", name);
    g_free(name);
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(question),
                                             "Yalnızca güvendiğiniz bir kaynaktan geldiyse açın.");
    gtk_window_set_title(GTK_WINDOW(question), "İndirilen dosya");
    gtk_dialog_add_buttons(GTK_DIALOG(question), "Vazgeç", GTK_RESPONSE_CANCEL, "Yine de aç",
                           GTK_RESPONSE_ACCEPT, nullptr);
    // Cancel is the default, so Enter does not start the file.
    gtk_dialog_set_default_response(GTK_DIALOG(question), GTK_RESPONSE_CANCEL);
    // The path is copied because the caller's string does not outlive this function; the lambda
    // frees the copy when the handler is released.
    g_signal_connect_data(
        question, "response", G_CALLBACK(onQuestionAnswered), g_strdup(path.c_str()),
        [](gpointer p, GClosure*) { g_free(p); }, GConnectFlags(0));
    // Shown without a nested loop, so this returns at once and the answer arrives through
    // `onQuestionAnswered`.
    gtk_widget_show(question);
}

void onOpenFolder(GtkButton* button, gpointer box) {
    gchar* folder = g_path_get_dirname(pathOf(GTK_WIDGET(box)).c_str());
    showUri(windowOf(GTK_WIDGET(button)), folder);
    g_free(folder);
}

void onOpenFile(GtkButton* button, gpointer box) {
    const std::string path = pathOf(GTK_WIDGET(box));
    // A script marked executable, or a file whose extension `downloadRunsAsProgram` accepts, gets
    // the question; any other file opens directly.
    if (runsAsProgram(path)) {
        openAfterAsking(GTK_WIDGET(button), path);
    } else {
        showUri(windowOf(GTK_WIDGET(button)), path);
    }
}

void onStop(GtkButton*, gpointer box) {
    auto* download = static_cast<WebKitDownload*>(g_object_get_data(G_OBJECT(box), kUnderWayKey));
    // Null while the box shows a saved or failed download, since `show` stores no download then.
    if (download) webkit_download_cancel(download);
}

void onClose(GtkButton*, gpointer box) {
    // Hidden, not destroyed, so the next `show` reuses the box and its handlers.
    gtk_widget_hide(GTK_WIDGET(box));
}

GtkWidget* button(GtkWidget* box, const char* label, const char* name, GCallback clicked) {
    GtkWidget* b = gtk_button_new_with_label(label);
    gtk_widget_set_name(b, name);
    // The box, not the button, is the user data, so each handler reads the box's current path and
    // download.
    g_signal_connect(b, "clicked", clicked, box);
    gtk_box_pack_start(GTK_BOX(box), b, FALSE, FALSE, 0);
    return b;
}

// The child of `container` named `name`.
GtkWidget* child(GtkWidget* container, const char* name) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(container));
    GtkWidget* found = nullptr;
    // Only direct children are searched, and there is no break, so the last match wins.
    for (GList* c = children; c; c = c->next) {
        if (g_strcmp0(gtk_widget_get_name(GTK_WIDGET(c->data)), name) == 0) {
            found = GTK_WIDGET(c->data);
        }
    }
    g_list_free(children);
    return found;
}

// The overlay's notice box, made the first time.
GtkWidget* noticeBox(GtkOverlay* overlay) {
    GtkWidget* box = child(GTK_WIDGET(overlay), kDownloadNoticeName);
    if (box) return box;

    box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_widget_set_name(box, kDownloadNoticeName);
    gtk_widget_set_halign(box, GTK_ALIGN_END);
    gtk_widget_set_valign(box, GTK_ALIGN_END);
    gtk_widget_set_margin_end(box, 16);
    gtk_widget_set_margin_bottom(box, 16);
    GtkCssProvider* style = gtk_css_provider_new();
    gtk_css_provider_load_from_data(style, kStyle, -1, nullptr);
    // The provider is added to the whole screen, which keeps its own reference, so it can be
    // released below.
    gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(box), GTK_STYLE_PROVIDER(style),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(style);

    GtkWidget* text = gtk_label_new("");
    gtk_widget_set_name(text, kDownloadNoticeTextName);
    gtk_label_set_ellipsize(GTK_LABEL(text), PANGO_ELLIPSIZE_MIDDLE);
    gtk_label_set_max_width_chars(GTK_LABEL(text), 60);
    gtk_box_pack_start(GTK_BOX(box), text, FALSE, FALSE, 0);
    button(box, "Klasörü aç", "klasoru-ac", G_CALLBACK(onOpenFolder));
    button(box, "Aç", "ac", G_CALLBACK(onOpenFile));
    button(box, "Durdur", "durdur", G_CALLBACK(onStop));
    GtkWidget* close = button(box, "×", "kapat", G_CALLBACK(onClose));
    gtk_widget_set_tooltip_text(close, "Kapat");
    gtk_overlay_add_overlay(overlay, box);
    return box;
}

// The notice with `text`: the buttons of the saved file at `path`, or the one that stops the
// download under way.
void show(GtkOverlay* overlay, const std::string& text, const std::string& path,
          WebKitDownload* underWay = nullptr) {
    GtkWidget* box = noticeBox(overlay);
    // Replaces the previous path; its destroy notify deletes the old string.
    g_object_set_data_full(G_OBJECT(box), kPathKey, new std::string(path),
                           [](gpointer p) { delete static_cast<std::string*>(p); });
    // Holds a reference so the download stays alive while Stop can still reach it.
    g_object_set_data_full(G_OBJECT(box), kUnderWayKey, underWay ? g_object_ref(underWay) : nullptr,
                           g_object_unref);
    gtk_label_set_text(GTK_LABEL(child(box, kDownloadNoticeTextName)), text.c_str());
    // Everything is shown first because a previous call may have hidden buttons; only then are the
    // unused ones hidden again.
    gtk_widget_show_all(box);
    if (path.empty()) {
        gtk_widget_hide(child(box, "klasoru-ac"));
        gtk_widget_hide(child(box, "ac"));
    }
    if (!underWay) gtk_widget_hide(child(box, "durdur"));
}

}  // namespace

// No path, so only the text, Stop and close show.
void showDownloadUnderWay(GtkOverlay* overlay, const std::string& name, WebKitDownload* download) {
    show(overlay, name + " indiriliyor…", "", download);
}

// For "/home/u/a.pdf" the text is "a.pdf indirildi", with both open buttons and close, but no
// Stop.
void showDownloadSaved(GtkOverlay* overlay, const std::string& path) {
    gchar* name = g_path_get_basename(path.c_str());
    show(overlay, std::string(name) + " indirildi", path);
    g_free(name);
}

// Neither a path nor a download, so only the text and the close button remain.
void showDownloadFailed(GtkOverlay* overlay, const std::string& name, const std::string& text) {
    show(overlay, name + " — " + text, "");
}

}  // namespace korvel::gtk
