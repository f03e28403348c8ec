// The window-system contract against GTK under a real window manager.
#include <gtk/gtk.h>

#include "contract/window_system_contract.h"
#include "platform/platform.h"
#include "webview/waiting.h"

namespace korvel::contract {

const Backend& contractBackend() {
    static const Backend backend{
        [] {
            EXPECT_TRUE(gtk_init_check(nullptr, nullptr));
            return makeWindowSystem("korvel");
        },
        [](WindowSystem&, const std::function<bool()>& condition) {
            return e2e::waitFor([&] {
                while (g_main_context_iteration(nullptr, FALSE)) {
                }
                return condition();
            });
        },
        [](WindowSystem&, std::chrono::milliseconds) {}};  // the message loop waits for them
    return backend;
}

}  // namespace korvel::contract
