// Host functions bound with later(): they run on the host's worker while the window goes on
// answering, and their answers come through the window's task queue.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "host_fixture.h"
#include "webview/bridge.h"

namespace korvel {
namespace {

using hosttest::HostFixture;

// Checks functions bound through later(). Each call runs on a thread other than the one calling
// Run. Calls run one at a time in arrival order, and tasks they dispatch are evaluated before
// their answers. Failures are rejected in the page as for other bound functions, and resetting the
// host waits for work under way and queued. Calls are posted through the fake browser in the
// page's call format, and answers are read back as the scripts the host evaluates, polled with
// drainUntil.
std::string call(int id, const char* method, const char* params = "[]") {
    return "{\"id\":" + std::to_string(id) + ",\"method\":\"" + method + "\",\"params\":" + params +
           "}";
}

// An answer starts with window._rpc[id]. followed by resolve or reject, and the closing bracket
// keeps id 1 from matching id 10.
bool answers(const std::string& script, int id) {
    return script.rfind("window._rpc[" + std::to_string(id) + "].", 0) == 0;
}

class LaterCall : public ::testing::Test {
protected:
    // The evals caused by loading the page are cleared, so each test counts only its own answers
    // and tasks.
    void SetUp() override {
        host = f.make();
        host->SetHtml("<p>page</p>");
        f.browser().evals.clear();
    }
    const std::vector<std::string>& evals() { return f.browser().evals; }
    bool waitForEvals(std::size_t count) {
        return HostFixture::drainUntil(*host, [&] { return evals().size() >= count; });
    }

    HostFixture f;
    std::unique_ptr<WebView> host;
};

TEST_F(LaterCall, TheWindowAnswersOtherCallsAndRunsTasksWhileOneWorks) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread::id workedOn;
    ASSERT_TRUE(host->Bind("slow", later([&](std::string text) {
                               workedOn = std::this_thread::get_id();
                               released.wait();
                               return "done " + text;
                           }))
                    .ok());
    ASSERT_TRUE(host->Bind("quick", [] { return true; }).ok());

    // The "ç" argument checks that non-ASCII text reaches the function and comes back in its
    // answer.
    f.browser().postMessage(call(1, "slow", R"(["ç"])"));
    f.browser().postMessage(call(2, "quick"));
    bool taskRan = false;
    host->Dispatch([&] { taskRan = true; });
    // While slow blocks on released, the quick call is answered and the dispatched task runs, so
    // exactly one answer exists.
    ASSERT_TRUE(waitForEvals(1));
    EXPECT_TRUE(taskRan);
    ASSERT_EQ(evals().size(), 1u);
    EXPECT_EQ(evals()[0], R"(window._rpc[2].resolve(true); window._rpc[2] = undefined)");

    // Once slow is released its answer arrives, encoded as a JSON string, computed on a thread
    // other than the test's.
    release.set_value();
    ASSERT_TRUE(waitForEvals(2));
    EXPECT_EQ(evals()[1], R"(window._rpc[1].resolve("done ç"); window._rpc[1] = undefined)");
    EXPECT_NE(workedOn, std::this_thread::get_id());
}

TEST_F(LaterCall, LaterCallsRunOneAtATimeInCallOrderWithTheirTasksBeforeTheirAnswers) {
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    ASSERT_TRUE(host->Bind("step", later([&](std::string name) {
                               // running counts calls under way at once; any second concurrent
                               // call sets overlapped.
                               if (++running > 1) overlapped = true;
                               std::this_thread::sleep_for(std::chrono::milliseconds(5));
                               // The task is dispatched before the function returns, so it must be
                               // evaluated before this call's answer.
                               host->Dispatch([this, name] { host->Eval("task " + name); });
                               --running;
                               return name;
                           }))
                    .ok());
    for (int id = 1; id <= 3; ++id) {
        f.browser().postMessage(call(id, "step", ("[\"" + std::to_string(id) + "\"]").c_str()));
    }
    // Three calls give three task evals and three answers, expected to alternate task then answer
    // for ids 1, 2 and 3.
    ASSERT_TRUE(waitForEvals(6));
    EXPECT_FALSE(overlapped);
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(evals()[2 * (id - 1)], "task " + std::to_string(id));
        EXPECT_TRUE(answers(evals()[2 * (id - 1) + 1], id)) << evals()[2 * (id - 1) + 1];
    }
}

TEST_F(LaterCall, FailuresAreAnsweredAsForAnyCall) {
    std::atomic<int> calls{0};
    ASSERT_TRUE(host->Bind("text", later([&](std::string) { ++calls; })).ok());
    ASSERT_TRUE(
        host->Bind("throws", later([]() -> bool { throw std::runtime_error("disk full"); })).ok());
    ASSERT_TRUE(host->Bind("refused", later([]() -> Result<std::string> {
                               return fail(ErrorKind::io, "yazılamadı: \"a\"");
                           }))
                    .ok());
    struct Row {
        std::string message, answer;
    };
    // A missing argument for a text parameter is a count mismatch, and a number for a text is a
    // decode failure. A thrown exception's message and a failed Result's message become the reject
    // text, with quotes escaped.
    const Row rows[] = {
        {call(1, "text"),
         R"(window._rpc[1].reject("function arguments mismatch"); window._rpc[1] = undefined)"},
        {call(2, "text", "[5]"),
         R"(window._rpc[2].reject("cannot decode a JSON number into a text"); window._rpc[2] = undefined)"},
        {call(3, "throws"), R"(window._rpc[3].reject("disk full"); window._rpc[3] = undefined)"},
        {call(4, "refused"),
         R"(window._rpc[4].reject("yazılamadı: \"a\""); window._rpc[4] = undefined)"},
    };
    for (const Row& row : rows) {
        f.browser().evals.clear();
        f.browser().postMessage(row.message);
        ASSERT_TRUE(waitForEvals(1)) << row.message;
        EXPECT_EQ(evals()[0], row.answer);
    }
    EXPECT_EQ(calls, 0);  // a call that does not fit never reaches the function
}

TEST_F(LaterCall, ClosingTheWindowWaitsForTheWorkUnderWayAndQueued) {
    std::promise<void> started;
    std::atomic<int> finished{0};
    ASSERT_TRUE(host->Bind("write", later([&](std::string name) {
                               if (name == "a") {
                                   started.set_value();
                                   std::this_thread::sleep_for(std::chrono::milliseconds(50));
                               }
                               ++finished;
                           }))
                    .ok());
    // "a" signals that it has started, then sleeps 50 ms, so Destroy comes while "a" runs and "b"
    // is still queued.
    f.browser().postMessage(call(1, "write", R"(["a"])"));
    f.browser().postMessage(call(2, "write", R"(["b"])"));
    started.get_future().wait();
    host->Destroy();
    host->Run();  // the window is gone; the work goes on
    // Resetting the host waits for both calls, so finished is 2 once it returns.
    host.reset();
    EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace korvel
