// A browser control for unit tests: records what the host asks of it, lets a test post page
// messages, and fails where a test says so.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/browser.h"

namespace korvel {

class FakeBrowser;

// Settings calls are recorded as "name=value"; names listed in `failing` fail.
class FakeControlSettings final : public ControlSettings {
public:
    Result<void> setDefaultContextMenusEnabled(bool on) override;
    Result<void> setDevToolsEnabled(bool on) override;
    Result<void> setStatusBarEnabled(bool on) override;
    Result<void> setZoomControlEnabled(bool on) override;
    Result<void> setBrowserAcceleratorKeysEnabled(bool on) override;
    Result<void> setSwipeNavigationEnabled(bool on) override;

    std::vector<std::string> applied;
    std::vector<std::string> failing;

private:
    Result<void> set(const char* name, bool on);
};

class FakeBrowser final : public Browser {
public:
    explicit FakeBrowser(BrowserOptions options);

    Result<void> Embed(WindowHandle window) override;
    void Eval(std::string_view script) override;
    void Focus() override;
    void Init(std::string_view script) override;
    void Navigate(std::string_view address) override;
    void NavigateToString(std::string_view html) override;
    void ShowErrorPage(std::string_view html, std::string_view failedAddress) override;
    Result<void> NotifyParentWindowPositionChanged() override;
    void Resize() override;
    std::string CurrentAddress() override { return address; }
    void EndPage() override;
    Result<ControlSettings*> Settings() override;
    // Records the request; the print ends when the test calls endPrint.
    void Print(const PrintRequest& request, PrintDone done) override;

    // Ends the oldest print under way with the outcome; false when none is.
    bool endPrint(PrintOutcome outcome);

    // A web message from the page, posted by the document at `source`.
    void postMessage(std::string_view text, std::string_view source = "about:blank");
    // The main document's load ended; the host's answer (true: it showed its own page).
    bool endLoad(const LoadEnd& end);
    // The process that draws the page reports.
    void reportPageProcess(PageProcess event);
    // A load of the top-level document (a page's navigation or a redirect) is about to be shown;
    // the host's answer (true: it may).
    bool startLoad(std::string_view address);

    BrowserOptions options;
    bool embedSucceeds = true;
    bool settingsAvailable = true;
    WindowHandle embeddedIn = kNoWindow;
    bool ready = false;
    bool focusOnInit = false;
    int focusCount = 0;  // focus actually given to the ready control
    int resizeCount = 0;
    int positionNotices = 0;
    std::vector<std::string> initScripts;
    std::vector<std::string> evals;
    // addresses, "html:" + page text, or "error page:" + the failed address
    std::vector<std::string> navigations;
    std::string errorPage;  // the last page given to ShowErrorPage
    std::string address;    // what CurrentAddress answers: the last address navigated to
    int pagesEnded = 0;     // EndPage calls
    FakeControlSettings settings;
    std::vector<PrintRequest> prints;  // every print asked for, in order
    std::vector<PrintDone> printsUnderWay;
};

class FakeBrowserRuntime final : public BrowserRuntime {
public:
    Result<std::string> GetInstalledVersion() override { return version; }
    std::unique_ptr<Browser> create(BrowserOptions options) override;

    // What the version query answers.
    Result<std::string> version = std::string("120.0.2210.91");
    // Applied to every browser made from now on.
    bool embedSucceeds = true;
    bool settingsAvailable = true;
    std::vector<std::string> failingSettings;
    // The last browser made (owned by its host).
    FakeBrowser* last = nullptr;
};

}  // namespace korvel
