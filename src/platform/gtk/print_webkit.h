// Printing the page of a WebKitGTK view: to a remembered printer with saved settings and no
// dialog, or through GTK's print dialog, whose choice is reported back to be remembered.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <optional>

#include "platform/page_size.h"
#include "platform/print_job.h"

namespace korvel::gtk {

// A page setup on paper of the page's own size, without margins. The caller unrefs it.
GtkPageSetup* pageSetupWithoutMargins(const PageSizeMm& size);

// The prints of one view, one at a time. Prints still under way when this object goes report
// nothing.
class PagePrinter {
public:
    PagePrinter();
    ~PagePrinter();
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    // Starts the print from the thread's main loop; `done` is called there when it has ended.
    void print(WebKitWebView* view, const PrintRequest& request, PrintDone done);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace korvel::gtk
