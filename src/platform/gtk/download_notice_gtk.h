// The notice of a download in an application window on Linux: a small box in a corner of the
// window, over the page and not modal, that says what was saved or why it was not. Its buttons
// open the folder or the file; a file that would run as a program is opened only after the user
// has said yes. A download under way can be stopped from it.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace korvel::gtk {

// The widget name of the notice's box, and of its text.
inline constexpr const char* kDownloadNoticeName = "indirme-bildirimi";
inline constexpr const char* kDownloadNoticeTextName = "indirme-bildirimi-metni";

// Each shows in place of the notice shown before. That `name` is being downloaded, with a button
// that stops it:
void showDownloadUnderWay(GtkOverlay* overlay, const std::string& name, WebKitDownload* download);
// that the file at `path` was saved:
void showDownloadSaved(GtkOverlay* overlay, const std::string& path);
// that the download of `name` failed, with `text` saying why.
void showDownloadFailed(GtkOverlay* overlay, const std::string& name, const std::string& text);

}  // namespace korvel::gtk
