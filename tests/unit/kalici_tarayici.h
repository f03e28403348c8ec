// Fake browser controls that outlive their host windows, so that a test can look at what a window
// asked of its control after the window function has returned.
#pragma once

#include <memory>
#include <vector>

#include "platform/sim/browser_fake.h"

namespace korvel {

class KaliciTarayicilar final : public BrowserRuntime {
public:
    Result<std::string> GetInstalledVersion() override { return fakes.GetInstalledVersion(); }
    std::unique_ptr<Browser> create(BrowserOptions options) override {
        kept_.push_back(fakes.create(std::move(options)));
        last = fakes.last;
        return std::make_unique<Vekil>(*last);
    }

    FakeBrowserRuntime fakes;  // settings for the controls made from now on
    FakeBrowser* last = nullptr;

private:
    // What the host owns: passes every call on to the kept control.
    class Vekil final : public Browser {
    public:
        explicit Vekil(FakeBrowser& b) : b_(b) {}
        Result<void> Embed(WindowHandle window) override { return b_.Embed(window); }
        void Eval(std::string_view script) override { b_.Eval(script); }
        void Focus() override { b_.Focus(); }
        void Init(std::string_view script) override { b_.Init(script); }
        void Navigate(std::string_view address) override { b_.Navigate(address); }
        void NavigateToString(std::string_view html) override { b_.NavigateToString(html); }
        void ShowErrorPage(std::string_view html, std::string_view failedAddress) override {
            b_.ShowErrorPage(html, failedAddress);
        }
        Result<void> NotifyParentWindowPositionChanged() override {
            return b_.NotifyParentWindowPositionChanged();
        }
        void Resize() override { b_.Resize(); }
        std::string CurrentAddress() override { return b_.CurrentAddress(); }
        void EndPage() override { b_.EndPage(); }
        Result<ControlSettings*> Settings() override { return b_.Settings(); }
        void Print(const PrintRequest& request, PrintDone done) override {
            b_.Print(request, std::move(done));
        }

    private:
        FakeBrowser& b_;
    };

    std::vector<std::unique_ptr<Browser>> kept_;
};

}  // namespace korvel
