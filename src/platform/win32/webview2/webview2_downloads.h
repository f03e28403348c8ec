// Downloads of the WebView2 control. Each lands in the folder the control proposes (the
// profile's download folder, by default the system's Downloads known folder) under the name the
// server or page gave, cleaned as on Linux and numbered when that name exists or another
// download is under way to it. The control's own download list stays: it is the notice of a
// download on Windows, with the file's name, opening it and showing it in its folder. The control
// writes through a temporary file of its own; a download that is interrupted (and not merely
// paused) is cancelled, so that the control drops that file, and anything left under its name is
// removed.
#pragma once

#include <set>
#include <string>

#include "platform/win32/webview2/webview2_download_api.h"

namespace korvel::win32 {

class WebView2Downloads {
public:
    // Watches the downloads of the control, when its runtime reports them; false when not.
    bool watch(wv2::ICoreWebView2* webview);

private:
    HRESULT starting(wv2::ICoreWebView2DownloadStartingEventArgs* args);
    HRESULT stateChanged(wv2::ICoreWebView2DownloadOperation* operation, const std::wstring& path);

    std::set<std::wstring> underWay_;  // the files of downloads not yet ended
};

}  // namespace korvel::win32
