// The desktop's startup notification for a program this process starts: an id that the program
// finds in its environment (DESKTOP_STARTUP_ID on X11, XDG_ACTIVATION_TOKEN on Wayland) and that
// lets its first window come in front and take the focus, as the window of a program the user
// started by a click does. GTK reads it when the program opens its display.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <string_view>

namespace korvel {

class StartupNotice {
public:
    // Begins the notification for the program (path as given) on the default display, with the
    // time of the user's last input there. No display: no id, and the environment is this
    // process's own. UI thread only.
    explicit StartupNotice(std::string_view program);
    ~StartupNotice();
    StartupNotice(const StartupNotice&) = delete;
    StartupNotice& operator=(const StartupNotice&) = delete;

    const std::string& id() const { return id_; }
    // This process's environment with the id set for the program; owned by the notice.
    gchar** environment() { return environment_; }
    // The program could not be started: the desktop stops waiting for its window.
    void failed();

private:
    GAppLaunchContext* context_ = nullptr;
    std::string id_;
    gchar** environment_ = nullptr;
};

}  // namespace korvel
