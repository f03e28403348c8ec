// Downloads of an application window on Linux. Every download of the view (a server attachment,
// a page's Blob or data address saved through a link with a download attribute, a page of a type
// the engine cannot show) lands in the user's download folder under its cleaned name, numbered
// when that name exists; it is written under a temporary name and renamed once complete, a failed
// one leaves nothing, and no file gets the executable bit. The window then shows a notice.
#pragma once

#include <webkit2/webkit2.h>

namespace korvel::gtk {

// Puts the view into a container that also holds the download notice, and watches the view's
// downloads for as long as it lives. Gives the container, to be added to the window.
GtkWidget* withDownloads(WebKitWebView* view);

// A response the view has received: whether it is to be saved rather than shown. Decides the
// responses to save and answers true; answers false for the engine's own handling.
bool decidedAsDownload(WebKitResponsePolicyDecision* decision);

}  // namespace korvel::gtk
