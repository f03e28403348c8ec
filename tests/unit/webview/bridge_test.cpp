// The script bridge through a host: call messages in, result scripts out, every failure row.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string_view>

#include "host_fixture.h"
#include "webview/bridge.h"

namespace korvel {
namespace {

using hosttest::HostFixture;
using nlohmann::json;

class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        HostOptions options;
        options.TrustedDomain = "korvel.com.tr";
        host = f.make(options);
        host->SetHtml("<p>page</p>");
    }
    // Posts one page message and runs the loop; gives what the host evaluated in the page.
    std::vector<std::string> post(std::string_view text, std::string_view source = "about:blank") {
        // Clearing first means the returned list holds only the scripts this one message caused.
        f.browser().evals.clear();
        f.browser().postMessage(text, source);
        HostFixture::drain(*host);
        return f.browser().evals;
    }
    std::string answer(std::string_view text) {
        // When there is not exactly one script, the count comes back as text, so a mismatch shows
        // in the failure message.
        auto evals = post(text);
        return evals.size() == 1 ? evals[0] : std::to_string(evals.size()) + " scripts";
    }

    HostFixture f;
    std::unique_ptr<WebView> host;
};

// Both result scripts settle the page's pending entry for the id and then clear it. resolve takes
// already-encoded JSON. reject takes plain text and escapes quotes and newlines as a JSON string,
// and bindingScript escapes the name the same way.
TEST_F(Bridge, ResultScriptsAreExact) {
    EXPECT_EQ(resolveScript("7", R"({"a":1})"),
              R"(window._rpc[7].resolve({"a":1}); window._rpc[7] = undefined)");
    EXPECT_EQ(rejectScript("7", "say \"no\"\nnow"),
              R"(window._rpc[7].reject("say \"no\"\nnow"); window._rpc[7] = undefined)");
    const std::string script = bindingScript("kv\"Ad");
    EXPECT_EQ(script.rfind(R"((function() { var name = "kv\"Ad";)", 0), 0u);
    EXPECT_TRUE(script.ends_with("})()"));
}

// Bind registers the binding script as a document-start script, so every page loaded afterwards
// has it.
TEST_F(Bridge, BindAddsThePageScriptForLaterDocuments) {
    ASSERT_TRUE(host->Bind("kvBaslik", [](std::string) {}).ok());
    EXPECT_EQ(f.browser().initScripts.back(), bindingScript("kvBaslik"));
}

// Every bound shape is answered with exactly one script. No result or an empty Result resolves
// with null. A map becomes a JSON object with sorted keys. A Variadic tail takes the remaining
// arguments, possibly none. A failed Result rejects with its message. A call to an unbound name
// resolves with null instead of rejecting.
TEST_F(Bridge, ResultShapesReachThePage) {
    ASSERT_TRUE(host->Bind("none", [] {}).ok());
    ASSERT_TRUE(host->Bind("flag", [] { return true; }).ok());
    ASSERT_TRUE(host->Bind("text", [](std::string s) { return "[" + s + "]"; }).ok());
    ASSERT_TRUE(
        host->Bind("object",
                   [] {
                       return std::map<std::string, json>{{"ok", true}, {"mesaj", "Kaydedildi"}};
                   })
            .ok());
    ASSERT_TRUE(host->Bind("rest",
                           [](std::string a, Variadic<std::string> rest) {
                               return a + std::to_string(rest.values.size());
                           })
                    .ok());
    ASSERT_TRUE(host->Bind("valueOrError",
                           [](bool ok) -> Result<std::string> {
                               if (ok) return std::string("fine");
                               return fail(ErrorKind::invalid, "not fine");
                           })
                    .ok());
    ASSERT_TRUE(host->Bind("onlyError",
                           [](bool ok) -> Result<void> {
                               if (ok) return {};
                               return fail(ErrorKind::io, "broken");
                           })
                    .ok());

    struct Case {
        const char* message;
        const char* script;
    } cases[] = {
        {R"({"id":1,"method":"none","params":[]})",
         "window._rpc[1].resolve(null); window._rpc[1] = undefined"},
        {R"({"id":2,"method":"flag","params":[]})",
         "window._rpc[2].resolve(true); window._rpc[2] = undefined"},
        {R"({"id":3,"method":"text","params":[null]})",
         R"(window._rpc[3].resolve("[]"); window._rpc[3] = undefined)"},
        {R"({"id":4,"method":"object","params":[]})",
         R"(window._rpc[4].resolve({"mesaj":"Kaydedildi","ok":true}); window._rpc[4] = undefined)"},
        {R"({"id":5,"method":"rest","params":["a"]})",
         R"(window._rpc[5].resolve("a0"); window._rpc[5] = undefined)"},
        {R"({"id":6,"method":"rest","params":["a","b","c"]})",
         R"(window._rpc[6].resolve("a2"); window._rpc[6] = undefined)"},
        {R"({"id":7,"method":"valueOrError","params":[true]})",
         R"(window._rpc[7].resolve("fine"); window._rpc[7] = undefined)"},
        {R"({"id":8,"method":"valueOrError","params":[false]})",
         R"(window._rpc[8].reject("not fine"); window._rpc[8] = undefined)"},
        {R"({"id":9,"method":"onlyError","params":[true]})",
         "window._rpc[9].resolve(null); window._rpc[9] = undefined"},
        {R"({"id":10,"method":"onlyError","params":[false]})",
         R"(window._rpc[10].reject("broken"); window._rpc[10] = undefined)"},
        {R"({"id":11,"method":"nobody","params":[1,2]})",
         "window._rpc[11].resolve(null); window._rpc[11] = undefined"},
    };
    for (const Case& c : cases) EXPECT_EQ(answer(c.message), c.script) << c.message;
}

// Wrong argument counts and types are rejected before the function runs, so calls stays 0. A
// second result that is not an error is found only after the function has run. Result text that is
// not valid UTF-8 is rejected with a message naming UTF-8.
TEST_F(Bridge, FailureRows) {
    int calls = 0;
    ASSERT_TRUE(host->Bind("text", [&](std::string) { ++calls; }).ok());
    ASSERT_TRUE(host->Bind("pair",
                           [&]() -> std::tuple<std::string, int> {
                               ++calls;
                               return {"x", 1};
                           })
                    .ok());
    ASSERT_TRUE(host->Bind("badUtf8", [] { return std::string("\xff"); }).ok());

    EXPECT_EQ(
        answer(R"({"id":1,"method":"text","params":[]})"),
        R"(window._rpc[1].reject("function arguments mismatch"); window._rpc[1] = undefined)");
    EXPECT_EQ(
        answer(R"({"id":2,"method":"text","params":["a","b"]})"),
        R"(window._rpc[2].reject("function arguments mismatch"); window._rpc[2] = undefined)");
    EXPECT_EQ(
        answer(R"({"id":3,"method":"text","params":[42]})"),
        R"(window._rpc[3].reject("cannot decode a JSON number into a text"); window._rpc[3] = undefined)");
    EXPECT_EQ(calls, 0);

    EXPECT_EQ(
        answer(R"({"id":4,"method":"pair","params":[]})"),
        R"(window._rpc[4].reject("second return value must be an error"); window._rpc[4] = undefined)");
    EXPECT_EQ(calls, 1);  // the function ran

    const std::string encoding = answer(R"({"id":5,"method":"badUtf8","params":[]})");
    EXPECT_EQ(encoding.rfind("window._rpc[5].reject(\"", 0), 0u) << encoding;
    EXPECT_NE(encoding.find("UTF-8"), std::string::npos) << encoding;
}

// Every message that is not a valid call is logged. If leadingCallId can still read a call number
// from its start, that call is rejected with the reason. Otherwise nothing is sent to the page,
// since no pending entry can be named, as with a fractional or quoted id, an array, or an id
// beyond int64.
TEST_F(Bridge, MessagesThatAreNoCallMessagesAreLoggedAndOnlyACallNumberIsAnswered) {
    // [message, the reason the call is rejected with, or null when no call number can be read]
    struct Case {
        const char* message;
        const char* rejected;
    } cases[] = {
        {"not json", nullptr},
        {"", nullptr},
        {R"({"id":1.5,"method":"x","params":[]})", nullptr},
        {R"({"id":"1","method":"x"})", nullptr},
        {"[1,2]", nullptr},
        {R"({"id":9223372036854775808})", nullptr},
        {R"({"id":1,"method":7})", "method\\\" is not a text"},
        {R"({"id":2,"params":{}})", "params\\\" is not a list"},
        {R"({"id":3,"method":"x","params":[1e400]})", "number overflow"},
        {R"({"id":-4,"method":"x","params":[)", "parse error"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        const std::vector<std::string> evals = post(c.message);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("invalid RPC message: "), std::string::npos) << c.message;
        if (c.rejected == nullptr) {
            EXPECT_TRUE(evals.empty()) << c.message;
            continue;
        }
        ASSERT_EQ(evals.size(), 1u) << c.message;
        // The id comes from the raw text, so a truncated message such as the id -4 case is still
        // answered under its number.
        const std::string id = std::to_string(*leadingCallId(c.message));
        EXPECT_TRUE(evals[0].starts_with("window._rpc[" + id + "].reject(\"")) << evals[0];
        EXPECT_TRUE(evals[0].ends_with("); window._rpc[" + id + "] = undefined")) << evals[0];
        EXPECT_NE(evals[0].find(c.rejected), std::string::npos) << evals[0];
    }
}

// An integer is read only when the text starts exactly with {"id": and the number is followed by a
// comma or closing brace. The whole int64 range is accepted, both ends included. A space, a
// fraction, an overflow, a missing terminator, or an id that is not the first key gives nothing.
TEST(LeadingCallId, ReadsOnlyTheNumberTheBindingScriptWritesFirst) {
    struct Case {
        std::string_view text;
        std::optional<std::int64_t> id;
    } cases[] = {
        {R"({"id":17,"method":"f"})", 17},
        {R"({"id":0})", 0},
        {R"({"id":-9223372036854775808,"x":1})", std::numeric_limits<std::int64_t>::min()},
        {R"({"id":9223372036854775807,)", std::numeric_limits<std::int64_t>::max()},
        {R"({"id":9223372036854775808,)", std::nullopt},
        {R"({"id":99999999999999999999,)", std::nullopt},
        {R"({"id":1.5,)", std::nullopt},
        {R"({"id":12)", std::nullopt},
        {R"({"id":,)", std::nullopt},
        {R"({ "id":1,)", std::nullopt},
        {R"({"method":"f","id":1})", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(leadingCallId(c.text), c.id) << c.text;
}

// Nesting deeper than a few hundred levels overflowed the stack while the arguments were copied
// (on Windows, whose main thread has 2 MiB); the message is refused before it is parsed.
TEST_F(Bridge, OversizedDeepAndBrokenTextMessagesAreRejectedWithAReason) {
    // The function takes any JSON value, so only the size and depth checks stand between a message
    // and the function.
    std::string seen;
    ASSERT_TRUE(host->Bind("f", [&](nlohmann::json value) { seen = value.dump(); }).ok());
    // The object and the params array add two levels to depth, so nested(kMaxCallMessageDepth - 2)
    // is exactly the deepest message accepted.
    const auto nested = [](int depth) {
        return R"({"id":5,"method":"f","params":[)" + std::string(depth, '[') +
               std::string(depth, ']') + "]}";
    };
    // The prefix length plus 3 for the closing quote, bracket and brace makes the whole message
    // exactly `bytes` long. So kMaxCallMessageBytes is accepted and one byte more is refused.
    const auto sized = [](std::size_t bytes) {  // a call with one text argument, `bytes` long
        std::string message = R"({"id":6,"method":"f","params":[")";
        message.append(bytes - message.size() - 3, 'a');
        return message + "\"]}";
    };

    // [message, the reason of the rejection or null for an answer]
    struct Case {
        std::string message;
        const char* rejected;
    } cases[] = {
        {nested(kMaxCallMessageDepth - 2), nullptr},
        {nested(kMaxCallMessageDepth - 1), "nest deeper than 64 levels"},
        {nested(50000), "nest deeper than 64 levels"},
        {R"({"id":6,"method":"f","params":["[[[[{{{{\"]]]"]})", nullptr},
        {sized(kMaxCallMessageBytes + 1), "larger than 64 MiB"},
        {sized(kMaxCallMessageBytes), nullptr},
        {R"({"id":7,"method":"f","params":["a\ud800b"]})", "surrogate"},
        {R"({"id":8,"method":"f","params":["\udc00"]})", "surrogate"},
        {R"({"id":9,"method":"f","params":["\ud83d\ude00"]})", nullptr},
    };
    // Brackets and braces inside a string do not count toward depth. A lone high or low surrogate
    // escape is refused, and a valid pair decodes to one character. That pair is the last value f
    // receives, which the check after the loop relies on.
    for (const Case& c : cases) {
        const std::string shown = c.message.substr(0, 60);
        ::testing::internal::CaptureStderr();
        const std::vector<std::string> evals = post(c.message);
        ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(evals.size(), 1u) << shown;
        // Every case gets exactly one answer, refused or not, because the id is read from the
        // start of the raw text even when the message is not parsed.
        const std::string id = std::to_string(*leadingCallId(c.message));
        if (c.rejected == nullptr) {
            EXPECT_EQ(evals[0], resolveScript(id, "null")) << shown;
        } else {
            EXPECT_TRUE(evals[0].starts_with("window._rpc[" + id + "].reject(")) << shown;
            EXPECT_NE(evals[0].find(c.rejected), std::string::npos) << evals[0];
        }
    }
    EXPECT_EQ(seen, "\"😀\"");
}

// Calls are answered from about:blank while it is the host's own page, or from a page under the
// trusted domain. A call from any other origin is logged and not answered.
TEST_F(Bridge, OnlyTheSuiteAndTheHostsOwnPageMayCall) {
    ASSERT_TRUE(host->Bind("f", [] { return true; }).ok());
    const std::string call = R"({"id":1,"method":"f","params":[]})";
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(post(call, "https://giris.example.com/").empty());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("invalid RPC message: "),
              std::string::npos);
    EXPECT_EQ(post(call, "https://lms.korvel.com.tr/ders").size(), 1u);

    host->Navigate("https://lms.korvel.com.tr/");  // the host's own page is gone
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(post(call, "about:blank").empty());
    ::testing::internal::GetCapturedStderr();
}

// Both messages are queued before one drain. A task a function dispatches runs before that call's
// answer, and answers keep the posting order: task a, answer 1, task b, answer 2.
TEST_F(Bridge, TasksOfAFunctionRunBeforeItsAnswerAndAnswersKeepTheCallOrder) {
    ASSERT_TRUE(
        host->Bind("f",
                   [&](std::string s) { host->Dispatch([this, s] { host->Eval("task " + s); }); })
            .ok());
    f.browser().evals.clear();
    f.browser().postMessage(R"({"id":1,"method":"f","params":["a"]})", "about:blank");
    f.browser().postMessage(R"({"id":2,"method":"f","params":["b"]})", "about:blank");
    HostFixture::drain(*host);
    const auto& evals = f.browser().evals;
    ASSERT_EQ(evals.size(), 4u);
    EXPECT_EQ(evals[0], "task a");
    EXPECT_EQ(evals[1].rfind("window._rpc[1].resolve", 0), 0u);
    EXPECT_EQ(evals[2], "task b");
    EXPECT_EQ(evals[3].rfind("window._rpc[2].resolve", 0), 0u);
}

// An exception thrown by the function becomes a rejection carrying its what() text.
TEST_F(Bridge, AThrowingFunctionRejectsItsCall) {
    ASSERT_TRUE(host->Bind("f", []() -> bool { throw std::runtime_error("disk full"); }).ok());
    EXPECT_EQ(answer(R"({"id":1,"method":"f","params":[]})"),
              R"(window._rpc[1].reject("disk full"); window._rpc[1] = undefined)");
}

// An empty std::function, a null function pointer, nullptr and a non-callable all get one message,
// and a three-result tuple gets another. A refused Bind adds no page script.
TEST(BindRefusals, NotAFunctionOrTooManyResults) {
    HostFixture f;
    auto host = f.make();
    const std::size_t scripts = f.browser().initScripts.size();
    std::function<void()> empty;
    void (*null)() = nullptr;
    EXPECT_EQ(host->Bind("a", empty).error().message, "only functions can be bound");
    EXPECT_EQ(host->Bind("b", null).error().message, "only functions can be bound");
    EXPECT_EQ(host->Bind("c", nullptr).error().message, "only functions can be bound");
    EXPECT_EQ(host->Bind("d", 42).error().message, "only functions can be bound");
    EXPECT_EQ(host->Bind("e", [] { return std::tuple<int, int, int>{}; }).error().message,
              "function may only return a value or a value+error");
    EXPECT_EQ(f.browser().initScripts.size(), scripts);
}

}  // namespace
}  // namespace korvel
