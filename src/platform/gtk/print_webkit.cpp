/*
 * Prints a WebKitGTK view's page one job at a time, either straight to a remembered printer or
 * through the print dialog, and reports the outcome with the printer and settings to remember.
 * PagePrinter::print creates a heap Run that holds a reference to the view, the request and the
 * callback, and queues startRun on the main loop. startRun builds the operation, connects "failed"
 * and "finished", then either prints or runs the dialog. Run::end clears the shared busy flag,
 * calls `done` only while the PagePrinter still exists, and deletes the Run. Each Run shares the
 * State with its PagePrinter, so a Run that outlives it sees `alive` false.
 */
#include "platform/gtk/print_webkit.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace korvel::gtk {

// `alive` is cleared by the PagePrinter's destructor; `busy` is set in print and cleared in
// Run::end, which allows one job at a time.
struct PagePrinter::State {
    bool alive = true;
    bool busy = false;
};

namespace {

// Settings of one job that a remembered printer must not carry into the next: the job's own
// pages, copies and scale, and the paper, which the page gives each time.
constexpr std::array<std::string_view, 14> kJobSettings = {
    GTK_PRINT_SETTINGS_PRINTER,          GTK_PRINT_SETTINGS_N_COPIES,
    GTK_PRINT_SETTINGS_COLLATE,          GTK_PRINT_SETTINGS_REVERSE,
    GTK_PRINT_SETTINGS_PRINT_PAGES,      GTK_PRINT_SETTINGS_PAGE_RANGES,
    GTK_PRINT_SETTINGS_PAGE_SET,         GTK_PRINT_SETTINGS_NUMBER_UP,
    GTK_PRINT_SETTINGS_NUMBER_UP_LAYOUT, GTK_PRINT_SETTINGS_SCALE,
    GTK_PRINT_SETTINGS_ORIENTATION,      GTK_PRINT_SETTINGS_PAPER_FORMAT,
    GTK_PRINT_SETTINGS_PAPER_WIDTH,      GTK_PRINT_SETTINGS_PAPER_HEIGHT,
};

bool jobSetting(std::string_view key) {
    for (std::string_view job : kJobSettings) {
        if (key == job) return true;
    }
    return false;
}

// A foreach callback over GtkPrintSettings that copies every key except job keys into the map
// passed as `into`, so remembered settings never carry copies, page ranges or paper.
void keepSetting(const gchar* key, const gchar* value, gpointer into) {
    if (!jobSetting(key)) (*static_cast<PrinterSettings*>(into))[key] = value;
}

// The remembered settings, then the job's own: every page once, at its size.
GtkPrintSettings* settingsFor(const PrintRequest& request) {
    GtkPrintSettings* settings = gtk_print_settings_new();
    for (const auto& [key, value] : request.settings) {
        if (!jobSetting(key)) gtk_print_settings_set(settings, key.c_str(), value.c_str());
    }
    // The printer key was filtered out above, so the printer comes only from `request.printer`; an
    // empty one leaves it unset.
    if (!request.printer.empty()) gtk_print_settings_set_printer(settings, request.printer.c_str());
    // The job keys were dropped, so these fixed values hold for every job; the paper comes from
    // the page setup in startRun.
    gtk_print_settings_set_n_copies(settings, 1);
    gtk_print_settings_set_scale(settings, 100);
    gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_ALL);
    gtk_print_settings_set_number_up(settings, 1);
    return settings;
}

// One print under way: it holds the operation until the operation has finished.
struct Run {
    Run(std::shared_ptr<PagePrinter::State> state, PrintDone whenDone)
        : printer(std::move(state)), done(std::move(whenDone)) {}

    std::shared_ptr<PagePrinter::State> printer;
    PrintDone done;
    WebKitWebView* view = nullptr;
    PrintRequest request;
    WebKitPrintOperation* operation = nullptr;
    PrintOutcome outcome;
    bool failed = false;

    // Releases the view reference taken in print and the operation made in startRun.
    ~Run() {
        if (operation) g_object_unref(operation);
        if (view) g_object_unref(view);
    }

    // Deletes the Run, so nothing may touch it after this call; `done` receives the outcome moved
    // out just before.
    void end() {
        printer->busy = false;
        if (printer->alive) done(std::move(outcome));
        delete this;
    }
};

// The end of a print the operation reports as failed; the error's own words are for the log.
PrintStatus statusOf(const GError* error) {
    // Only two WebKit print codes get a specific status; any other code or domain counts as
    // failed.
    if (error->domain == WEBKIT_PRINT_ERROR) {
        if (error->code == WEBKIT_PRINT_ERROR_PRINTER_NOT_FOUND) return PrintStatus::printerMissing;
        if (error->code == WEBKIT_PRINT_ERROR_INVALID_PAGE_RANGE) {
            return PrintStatus::invalidSettings;
        }
    }
    return PrintStatus::failed;
}

// Only records the status and the message; the Run ends in onFinished, which the operation emits
// after "failed".
void onFailed(WebKitPrintOperation*, GError* error, gpointer data) {
    auto* run = static_cast<Run*>(data);
    run->failed = true;
    run->outcome.status = statusOf(error);
    run->outcome.message = std::string(g_quark_to_string(error->domain)) + " " +
                           std::to_string(error->code) + ": " + error->message;
}

void onFinished(WebKitPrintOperation*, gpointer data) {
    auto* run = static_cast<Run*>(data);
    // The flag keeps a status set by onFailed from being overwritten as printed.
    if (!run->failed) run->outcome.status = PrintStatus::printed;
    run->end();
}

// What the operation prints with after the dialog: the printer chosen and its settings.
void noteChoice(Run& run) {
    GtkPrintSettings* chosen = webkit_print_operation_get_print_settings(run.operation);
    if (!chosen) return;
    const gchar* printer = gtk_print_settings_get_printer(chosen);
    run.outcome.printer = printer ? printer : "";
    // Stores what the user chose, minus the job keys, as the settings to remember.
    gtk_print_settings_foreach(chosen, keepSetting, &run.outcome.settings);
}

gboolean startRun(gpointer data) {
    auto* run = static_cast<Run*>(data);
    // The PagePrinter may have gone between print and this idle call; then no operation is made
    // and end skips `done`.
    if (!run->printer->alive) {
        run->end();
        return G_SOURCE_REMOVE;
    }
    run->operation = webkit_print_operation_new(run->view);
    GtkPrintSettings* settings = settingsFor(run->request);
    webkit_print_operation_set_print_settings(run->operation, settings);
    g_object_unref(settings);
    // Without a paper size the operation keeps its default page setup.
    if (run->request.paper) {
        GtkPageSetup* setup = pageSetupWithoutMargins(*run->request.paper);
        webkit_print_operation_set_page_setup(run->operation, setup);
        g_object_unref(setup);
    }
    g_signal_connect(run->operation, "failed", G_CALLBACK(onFailed), run);
    g_signal_connect(run->operation, "finished", G_CALLBACK(onFinished), run);
    // A print without the dialog reports back exactly the printer and settings it was given.
    run->outcome.printer = run->request.printer;
    run->outcome.settings = run->request.settings;
    if (!run->request.dialog) {
        webkit_print_operation_print(run->operation);
        return G_SOURCE_REMOVE;
    }
    GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(run->view));
    const WebKitPrintOperationResponse response = webkit_print_operation_run_dialog(
        run->operation, gtk_widget_is_toplevel(window) ? GTK_WINDOW(window) : nullptr);
    if (response == WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
        // Cleared so that only what noteChoice reads from the dialog is reported; if the operation
        // gives no settings, they stay empty.
        run->outcome.settings.clear();
        noteChoice(*run);
        return G_SOURCE_REMOVE;  // "finished" ends it
    }
    // Disconnecting first keeps any later signal of the operation from reaching the Run that end
    // deletes.
    g_signal_handlers_disconnect_by_data(run->operation, run);
    run->outcome.status = PrintStatus::cancelled;
    run->end();
    return G_SOURCE_REMOVE;
}

}  // namespace

GtkPageSetup* pageSetupWithoutMargins(const PageSizeMm& size) {
    char name[64];
    // The display name shows the size, e.g. "210 × 297 mm" for a width of 210 and a height of 297.
    std::snprintf(name, sizeof name, "%g × %g mm", size.width, size.height);
    GtkPaperSize* paper =
        gtk_paper_size_new_custom("korvel-sayfa", name, size.width, size.height, GTK_UNIT_MM);
    GtkPageSetup* setup = gtk_page_setup_new();
    gtk_page_setup_set_paper_size(setup, paper);
    gtk_page_setup_set_top_margin(setup, 0, GTK_UNIT_MM);
    gtk_page_setup_set_bottom_margin(setup, 0, GTK_UNIT_MM);
    gtk_page_setup_set_left_margin(setup, 0, GTK_UNIT_MM);
    gtk_page_setup_set_right_margin(setup, 0, GTK_UNIT_MM);
    // The setup keeps its own copy of the paper size, so the paper is freed here.
    gtk_paper_size_free(paper);
    return setup;
}

PagePrinter::PagePrinter() : state_(std::make_shared<State>()) {}

PagePrinter::~PagePrinter() {
    state_->alive = false;
}

void PagePrinter::print(WebKitWebView* view, const PrintRequest& request, PrintDone done) {
    auto* run = new Run(state_, std::move(done));
    // A refusal still answers through the main loop, so `done` is never called from inside print.
    // Busy is left set, so the job under way stays the only one.
    if (!view || state_->busy) {
        run->outcome.status = view ? PrintStatus::busy : PrintStatus::failed;
        run->outcome.message = view ? "another print of this window is under way" : "no page";
        g_idle_add(
            [](gpointer data) {
                auto* refused = static_cast<Run*>(data);
                if (refused->printer->alive) refused->done(std::move(refused->outcome));
                delete refused;
                return G_SOURCE_REMOVE;
            },
            run);
        return;
    }
    // Set here rather than in startRun, so a second print made before the idle call runs is
    // refused.
    state_->busy = true;
    run->view = WEBKIT_WEB_VIEW(g_object_ref(view));
    run->request = request;
    g_idle_add(startRun, run);
}

}  // namespace korvel::gtk
