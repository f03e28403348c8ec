#include "platform/gtk/downloads_gtk.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/download_names.h"
#include "platform/gtk/download_notice_gtk.h"
#include "platform/host_log.h"

namespace korvel::gtk {

namespace {

constexpr const char* kStateKey = "korvel-indirme";
// The engine writes a download beside its destination under this suffix, then renames it.
constexpr const char* kEngineSuffix = ".wkdownload";
constexpr int kStaleSeconds = 60;

// One download under way: where it is written and where it goes.
struct Download {
    GtkOverlay* overlay = nullptr;  // weak: the window may go first
    std::string folder;
    std::string name;     // the cleaned name the sender gave
    std::string partial;  // the file written until it is complete
    int hold = -1;        // the temporary file, locked while the download runs
    bool failed = false;
    DownloadFailure failure = DownloadFailure::other;

    ~Download() {
        if (hold >= 0) ::close(hold);
        if (overlay)
            g_object_remove_weak_pointer(G_OBJECT(overlay), reinterpret_cast<gpointer*>(&overlay));
    }
};

std::string downloadFolder() {
    const char* xdg = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    return linuxDownloadFolder(xdg ? xdg : "", g_get_home_dir());
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A temporary file nobody holds and nobody has written to for a while: left by a process that
// ended during a download.
bool stale(int fd) {
    struct stat info {};
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 &&
           info.st_mtime + kStaleSeconds < std::time(nullptr);
}

// Takes the temporary file `partial` for a download: a new one, or one that a download which
// ended without finishing left behind (with the engine's own file of it). Gives its descriptor,
// locked, or -1 when another download holds it.
int take(const std::string& partial) {
    int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::flock(fd, LOCK_EX | LOCK_NB);
        return fd;
    }
    if (errno != EEXIST) return -1;
    fd = ::open(partial.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    if (!stale(fd)) {
        ::close(fd);
        return -1;
    }
    ::unlink((partial + kEngineSuffix).c_str());
    if (::ftruncate(fd, 0) != 0) logLine("cannot empty " + partial);
    return fd;
}

// Takes the first free "name", "name (2)", … whose temporary file this download could take:
// two downloads of one name, here or in another window, never get the same file.
std::string reserve(Download& d) {
    return freeDownloadName(d.name, [&d](const std::string& candidate) {
        if (exists(d.folder + "/" + candidate)) return true;
        const std::string partial = d.folder + "/" + partialDownloadName(candidate);
        d.hold = take(partial);
        if (d.hold < 0) return true;
        d.partial = partial;
        return false;
    });
}

// Moves `from` to `to` unless `to` exists (errno EEXIST then).
bool moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that move: a second link, else a look and a plain move.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    if (exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Moves the complete file to its final name without replacing anything that appeared there
// meanwhile. Gives the final path, or "" when it could not be moved.
std::string moveToFinalName(const Download& d, const std::string& taken) {
    std::string name = taken;
    for (int n = 2; n < 10000; ++n) {
        const std::string path = d.folder + "/" + name;
        if (moveWithoutReplacing(d.partial, path)) return path;
        if (errno != EEXIST) break;
        name = numberedDownloadName(d.name, n);
    }
    return "";
}

// The name the temporary file was reserved for.
std::string finalName(const Download& d) {
    const std::string partial = d.partial.substr(d.folder.size() + 1);
    return partial.substr(0, partial.size() - partialDownloadName("").size());
}

DownloadFailure failureOf(const GError* error) {
    if (!error || error->domain != WEBKIT_DOWNLOAD_ERROR) return DownloadFailure::other;
    switch (error->code) {
        case WEBKIT_DOWNLOAD_ERROR_NETWORK:
            return DownloadFailure::connection;
        case WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER:
            return DownloadFailure::cancelled;
        case WEBKIT_DOWNLOAD_ERROR_DESTINATION:
            return DownloadFailure::disk;
        default:
            return DownloadFailure::other;
    }
}

Download& stateOf(WebKitDownload* download) {
    return *static_cast<Download*>(g_object_get_data(G_OBJECT(download), kStateKey));
}

gboolean onDecideDestination(WebKitDownload* download, gchar* suggested, gpointer) {
    Download& d = stateOf(download);
    d.folder = downloadFolder();
    d.name = cleanDownloadName(suggested ? suggested : "");
    if (g_mkdir_with_parents(d.folder.c_str(), 0755) != 0 || (reserve(d), d.partial.empty())) {
        logLine("cannot save a download in " + d.folder);
        webkit_download_cancel(download);
        d.failed = true;
        d.failure = DownloadFailure::disk;
        return TRUE;
    }
    gchar* uri = g_filename_to_uri(d.partial.c_str(), nullptr, nullptr);
    webkit_download_set_allow_overwrite(download, TRUE);  // the reserved temporary file
    webkit_download_set_destination(download, uri);
    g_free(uri);
    if (d.overlay) showDownloadUnderWay(d.overlay, finalName(d), download);
    return TRUE;
}

void onFailed(WebKitDownload* download, GError* error, gpointer) {
    Download& d = stateOf(download);
    if (d.failed) return;  // already told
    d.failed = true;
    d.failure = failureOf(error);
    logLine("download of " + d.name + " failed: " + (error ? error->message : ""));
}

// Emitted after a failure too.
void onFinished(WebKitDownload* download, gpointer) {
    Download& d = stateOf(download);
    std::string path;
    if (!d.failed && !d.partial.empty()) {
        // Readable as the engine made it for the user, never executable.
        struct stat info {};
        if (::stat(d.partial.c_str(), &info) == 0) ::chmod(d.partial.c_str(), info.st_mode & 0666);
        path = moveToFinalName(d, finalName(d));
        if (path.empty()) d.failure = DownloadFailure::disk;
    }
    if (path.empty() && !d.partial.empty()) ::unlink(d.partial.c_str());
    if (d.hold >= 0) ::close(d.hold);
    d.hold = -1;
    if (!d.overlay) return;
    if (path.empty()) {
        showDownloadFailed(d.overlay, d.name.empty() ? "indirme" : d.name,
                           downloadFailureText(d.failure));
    } else {
        showDownloadSaved(d.overlay, path);
    }
}

void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer view) {
    if (webkit_download_get_web_view(download) != view) return;
    auto* d = new Download;
    d->overlay = GTK_OVERLAY(gtk_widget_get_parent(GTK_WIDGET(view)));
    g_object_add_weak_pointer(G_OBJECT(d->overlay), reinterpret_cast<gpointer*>(&d->overlay));
    g_object_set_data_full(G_OBJECT(download), kStateKey, d,
                           [](gpointer p) { delete static_cast<Download*>(p); });
    g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), nullptr);
    g_signal_connect(download, "failed", G_CALLBACK(onFailed), nullptr);
    g_signal_connect(download, "finished", G_CALLBACK(onFinished), nullptr);
}

}  // namespace

GtkWidget* withDownloads(WebKitWebView* view) {
    GtkWidget* overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view));
    gtk_widget_show(overlay);
    // Ends with the view: a context may serve several views.
    g_signal_connect_object(webkit_web_view_get_context(view), "download-started",
                            G_CALLBACK(onDownloadStarted), view, GConnectFlags(0));
    return overlay;
}

bool decidedAsDownload(WebKitResponsePolicyDecision* decision) {
    if (webkit_response_policy_decision_is_mime_type_supported(decision)) return false;
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    // An error page of a type the engine cannot show is no file the user asked for.
    if (webkit_uri_response_get_status_code(response) >= 400) return false;
    webkit_policy_decision_download(WEBKIT_POLICY_DECISION(decision));
    return true;
}

}  // namespace korvel::gtk
