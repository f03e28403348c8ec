// libFuzzer target: what a page can post to the host, through the host's own page-message entry,
// on the in-memory window system with a fake browser control.
//
// Input: the posting document's address, a line break, then the message text (no line break: the
// whole input is the message of the host's own page). The host trusts the suite's domain and shows
// its own page, and binds functions of every shape the system uses.
//
// The host runs on a thread with the 2 MiB stack that the Windows program's main thread has, so
// that a message which recurses too deep fails here as it would there. Besides libFuzzer's own
// mutations, one of every eight builds a call whose argument nests lists as deep as the input
// length allows: deep nesting adds no new code paths, so coverage alone never leads there.
//
// Checked for every input, besides the sanitizers' findings:
//   - a bound function runs only for a document of the host's own page or of an https address
//     that names the suite's domain, and at most once;
//   - the host answers a message at most once, and always when a function ran;
//   - a message of the host's own page that starts as the binding script writes a call
//     ('{"id":' and a number) is answered exactly once: every call settles;
//   - an answer is exactly "window._rpc[ID].resolve(JSON); window._rpc[ID] = undefined" or the
//     same with reject and a JSON text, so nothing a page sent escapes its literal.
#include <pthread.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sim/browser_fake.h"
#include "platform/sim/window_system_sim.h"
#include "webview/webview.h"

namespace korvel {
namespace {

using nlohmann::json;

constexpr std::string_view kDomain = "korvel.com.tr";

// Stops the run on a broken rule; libFuzzer keeps the input. Written to standard output, which
// stays open when the run closes standard error to quiet the host's log.
void require(bool holds, std::string_view what, std::string_view input) {
    if (holds) return;
    const std::string shown =
        json(std::string(input)).dump(-1, ' ', true, json::error_handler_t::replace);
    std::printf("bridge fuzz: %.*s\ninput: %s\n", static_cast<int>(what.size()), what.data(),
                shown.c_str());
    std::fflush(stdout);
    std::abort();
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The weakest form of "a document of ours": the host's page, or an https address naming the domain.
bool mayReachFunctions(std::string_view source) {
    if (source == "about:blank") return true;
    const std::string address = lower(source);
    return address.starts_with("https://") && address.find(kDomain) != std::string::npos;
}

// An answer script of the one shape the page's promise table expects, its value a JSON literal.
bool answerHolds(const std::string& script) {
    constexpr std::string_view head = "window._rpc[";
    if (!script.starts_with(head)) return false;
    const std::size_t at = head.size();
    const std::size_t digits = at + (at < script.size() && script[at] == '-' ? 1 : 0);
    std::size_t end = digits;
    while (end < script.size() && script[end] >= '0' && script[end] <= '9') ++end;
    if (end == digits || end >= script.size()) return false;
    const std::string id = script.substr(at, end - at);
    std::string_view rest = std::string_view(script).substr(end);
    const std::string tail = "); window._rpc[" + id + "] = undefined";
    if (!rest.ends_with(tail)) return false;
    rest.remove_suffix(tail.size());
    for (std::string_view verb : {"].resolve(", "].reject("}) {
        if (rest.starts_with(verb)) {
            const std::string_view literal = rest.substr(verb.size());
            return json::accept(literal) &&
                   (verb == "].resolve(" || json::parse(literal).is_string());
        }
    }
    return false;
}

// '{"id":' and at least one digit, then "," or "}": the start of every call the binding script
// posts.
bool startsAsACall(std::string_view message) {
    constexpr std::string_view head = "{\"id\":";
    if (!message.starts_with(head)) return false;
    std::size_t at = head.size();
    if (at < message.size() && message[at] == '-') ++at;
    const std::size_t digits = at;
    while (at < message.size() && at - digits < 19 && message[at] >= '0' && message[at] <= '9') {
        ++at;
    }
    return at > digits && at < message.size() && (message[at] == ',' || message[at] == '}') &&
           (at - digits < 19 || message.substr(digits, 19) <= "9223372036854775807");
}

struct Harness {
    SimWindowSystem windows;
    FakeBrowserRuntime runtime;
    std::unique_ptr<WebView> host;
    FakeBrowser* browser = nullptr;
    int calls = 0;

    Harness() {
        HostOptions options;
        options.TrustedDomain = std::string(kDomain);
        host = NewWithOptions(windows, runtime, options);
        if (!host) std::abort();
        browser = runtime.last;
        host->SetHtml("<p>page</p>");
        bindAll();
    }

    template <class F>
    void bind(const char* name, F function) {
        if (!host->Bind(name, std::move(function)).ok()) std::abort();
    }

    void bindAll() {
        bind("kvMetin", [this](std::string text) {
            ++calls;
            return text;
        });
        bind("kvIki", [this](std::string name, std::string text) -> Result<std::string> {
            ++calls;
            if (name.empty()) return fail(ErrorKind::invalid, "ad boş");
            return name + "=" + text;
        });
        bind("kvListe", [this](std::vector<std::string> items) {
            ++calls;
            return json{{"adet", items.size()}, {"ilk", items.empty() ? "" : items.front()}};
        });
        bind("kvEvet", [this](bool on) {
            ++calls;
            return !on;
        });
        bind("kvNesne", [this](json value) {
            ++calls;
            return value;
        });
        bind("kvHepsi", [this](std::string first, Variadic<std::string> rest) {
            ++calls;
            (void)first;
            (void)rest;
        });
        bind("kvHata", [this]() -> Result<void> {
            ++calls;
            return fail(ErrorKind::io, "olmadı");
        });
        bind("kvAtar", [this](std::string text) -> std::string {
            ++calls;
            throw std::runtime_error(text);
        });
    }

    void post(std::string_view input) {
        std::string_view source = "about:blank";
        std::string_view message = input;
        if (auto line = input.find('\n'); line != std::string_view::npos) {
            source = input.substr(0, line);
            message = input.substr(line + 1);
        }
        calls = 0;
        browser->evals.clear();
        windows.clearCalls();

        browser->postMessage(message, source);
        host->Dispatch([this] { host->Terminate(); });
        host->Run();

        require(calls <= 1, "a message ran more than one function", input);
        require(calls == 0 || mayReachFunctions(source), "a foreign document reached a function",
                input);
        require(browser->evals.size() <= 1, "a message was answered more than once", input);
        require(calls == 0 || browser->evals.size() == 1, "a function ran but nothing answered",
                input);
        require(source != "about:blank" || !startsAsACall(message) || browser->evals.size() == 1,
                "a call was never settled", input);
        for (const std::string& script : browser->evals) {
            if (!answerHolds(script))
                require(false, "an answer of another shape: " + script, input);
        }
    }
};

// Runs every input on one thread of 2 MiB stack, which owns the host (its UI thread).
class StackOfTheWindowsProgram {
public:
    StackOfTheWindowsProgram() {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, std::size_t{2} << 20);
        if (pthread_create(&thread_, &attributes, &StackOfTheWindowsProgram::loop, this) != 0) {
            std::abort();
        }
        pthread_attr_destroy(&attributes);
    }

    void run(std::string_view input) {
        std::unique_lock lock(m_);
        input_ = input;
        pending_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !pending_; });
    }

private:
    static void* loop(void* self) {
        auto& me = *static_cast<StackOfTheWindowsProgram*>(self);
        Harness harness;
        for (;;) {
            std::unique_lock lock(me.m_);
            me.changed_.wait(lock, [&] { return me.pending_; });
            harness.post(me.input_);
            me.pending_ = false;
            me.changed_.notify_all();
        }
        return nullptr;
    }

    pthread_t thread_{};
    std::mutex m_;
    std::condition_variable changed_;
    std::string_view input_;
    bool pending_ = false;
};

}  // namespace
}  // namespace korvel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // never destroyed: its thread waits on it until the process ends
    static auto& host = *new korvel::StackOfTheWindowsProgram;
    host.run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// One mutation in eight: a call of the host's own page to kvNesne whose argument is lists nested
// as deep as fits, at a depth drawn at random.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    std::minstd_rand random(seed);
    constexpr std::string_view head = "{\"id\":1,\"method\":\"kvNesne\",\"params\":[";
    constexpr std::string_view tail = "]}";
    const std::size_t room =
        maxSize > head.size() + tail.size() + 2 ? (maxSize - head.size() - tail.size()) / 2 : 0;
    if (room == 0 || random() % 8 != 0) return LLVMFuzzerMutate(data, size, maxSize);
    const std::size_t depth = 1 + random() % room;
    std::string call(head);
    call.append(depth, '[');
    call.append(depth, ']');
    call += tail;
    std::memcpy(data, call.data(), call.size());
    return call.size();
}
