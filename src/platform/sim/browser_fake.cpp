/*
 * Implements the test browser control and its runtime: the runtime makes each FakeBrowser with its
 * own failure switches and remembers the last one made, the browser records each host call in
 * public fields, and a test plays the page's side through postMessage, endLoad, startLoad,
 * reportPageProcess and endPrint, which call the host's callbacks held in options.
 */
#include "platform/sim/browser_fake.h"

#include <algorithm>

namespace korvel {

Result<void> FakeControlSettings::set(const char* name, bool on) {
    // A listed name fails before anything is recorded, so applied holds only the settings that
    // took.
    if (std::find(failing.begin(), failing.end(), name) != failing.end()) {
        return fail(ErrorKind::io, std::string(name) + " failed");
    }
    applied.push_back(std::string(name) + "=" + (on ? "true" : "false"));
    return {};
}

Result<void> FakeControlSettings::setDefaultContextMenusEnabled(bool on) {
    return set("contextMenus", on);
}
Result<void> FakeControlSettings::setDevToolsEnabled(bool on) {
    return set("devTools", on);
}
Result<void> FakeControlSettings::setStatusBarEnabled(bool on) {
    return set("statusBar", on);
}
Result<void> FakeControlSettings::setZoomControlEnabled(bool on) {
    return set("zoomControl", on);
}
Result<void> FakeControlSettings::setBrowserAcceleratorKeysEnabled(bool on) {
    return set("acceleratorKeys", on);
}
Result<void> FakeControlSettings::setSwipeNavigationEnabled(bool on) {
    return set("swipeNavigation", on);
}

FakeBrowser::FakeBrowser(BrowserOptions options) : options(std::move(options)) {}

void FakeBrowser::Print(const PrintRequest& request, PrintDone done) {
    prints.push_back(request);
    printsUnderWay.push_back(std::move(done));
}

bool FakeBrowser::endPrint(PrintOutcome outcome) {
    if (printsUnderWay.empty()) return false;
    // The callback is moved out and its entry erased before it runs, so a callback that starts
    // another print only appends to the queue.
    PrintDone done = std::move(printsUnderWay.front());
    printsUnderWay.erase(printsUnderWay.begin());
    done(std::move(outcome));
    return true;
}

Result<void> FakeBrowser::Embed(WindowHandle window) {
    // The window is recorded even when embedding fails; only success makes the control ready and
    // gives any focus asked for earlier.
    embeddedIn = window;
    if (!embedSucceeds) return fail(ErrorKind::unavailable, "the control could not be made");
    ready = true;
    if (focusOnInit) ++focusCount;
    return {};
}

void FakeBrowser::Eval(std::string_view script) {
    evals.emplace_back(script);
}

void FakeBrowser::Focus() {
    if (ready) {
        ++focusCount;
    } else {
        // Focus asked for before the control is ready is kept for Embed to give.
        focusOnInit = true;
    }
}

void FakeBrowser::Init(std::string_view script) {
    initScripts.emplace_back(script);
}

void FakeBrowser::Navigate(std::string_view to) {
    navigations.emplace_back(to);
    // Only Navigate changes what CurrentAddress answers; page text and error pages leave it as it
    // was.
    address = to;
}

void FakeBrowser::NavigateToString(std::string_view html) {
    navigations.push_back("html:" + std::string(html));
}

void FakeBrowser::ShowErrorPage(std::string_view html, std::string_view failedAddress) {
    navigations.push_back("error page:" + std::string(failedAddress));
    errorPage = html;
}

Result<void> FakeBrowser::NotifyParentWindowPositionChanged() {
    // Position notices and resizes that arrive before the control is ready are not counted.
    if (ready) ++positionNotices;
    return {};
}

void FakeBrowser::Resize() {
    if (ready) ++resizeCount;
}

Result<ControlSettings*> FakeBrowser::Settings() {
    if (!settingsAvailable) return fail(ErrorKind::unavailable, "no settings object");
    return static_cast<ControlSettings*>(&settings);
}

void FakeBrowser::postMessage(std::string_view text, std::string_view source) {
    options.messageCallback(text, source);
}

// Like the real controls, the end of the page's process is reported once it has happened.
void FakeBrowser::EndPage() {
    ++pagesEnded;
    reportPageProcess(PageProcess::ended);
}

void FakeBrowser::reportPageProcess(PageProcess event) {
    if (options.pageProcessCallback) options.pageProcessCallback(event);
}

bool FakeBrowser::endLoad(const LoadEnd& end) {
    // No load-end callback counts as the host not having shown a page of its own.
    return options.loadEndCallback && options.loadEndCallback(end);
}

bool FakeBrowser::startLoad(std::string_view address) {
    // No navigation callback lets every load through.
    return !options.navigationCallback || options.navigationCallback(address);
}

std::unique_ptr<Browser> FakeBrowserRuntime::create(BrowserOptions options) {
    auto browser = std::make_unique<FakeBrowser>(std::move(options));
    browser->embedSucceeds = embedSucceeds;
    browser->settingsAvailable = settingsAvailable;
    browser->settings.failing = failingSettings;
    // The caller owns the browser; last only points at it.
    last = browser.get();
    return browser;
}

}  // namespace korvel
