// Typed adapters: argument decoding, counts, variadic tails and result shapes.
#include "webview/binding.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

using nlohmann::json;

// Parses params as a JSON array and hands its elements to the bound function as one vector.
CallOutcome call(BoundFunction& f, const char* params) {
    return f(json::parse(params).get<std::vector<json>>());
}

// makeBoundFunction can refuse a callable, so the EXPECT reports a refusal before the result is
// dereferenced.
template <class F>
BoundFunction bound(F f) {
    auto made = makeBoundFunction(std::move(f));
    EXPECT_TRUE(made.ok());
    return *made;
}

// Covers no arguments, one text, a list of texts, two texts, and a bool before a text. A function
// returning nothing yields a null value.
TEST(Binding, DecodesEachShapeOfTheSystem) {
    std::string seen;
    auto none = bound([&] { seen = "none"; });
    auto text = bound([&](std::string a) { seen = a; });
    auto list = bound([&](std::vector<std::string> a) { seen = std::to_string(a.size()); });
    auto two = bound([&](std::string a, std::string b) { seen = a + b; });
    auto flagText = bound([&](bool f, std::string t) { seen = (f ? "1" : "0") + t; });

    EXPECT_EQ(call(none, "[]").value, nullptr);
    EXPECT_EQ(seen, "none");
    call(text, R"(["ç"])");
    EXPECT_EQ(seen, "ç");
    call(list, R"([["a","b","c"]])");
    EXPECT_EQ(seen, "3");
    call(two, R"(["a","b"])");
    EXPECT_EQ(seen, "ab");
    call(flagText, R"([true,"x"])");
    EXPECT_EQ(seen, "1x");
}

// A JSON null argument gives the type's zero value (false, empty text, empty list) and is not an
// error.
TEST(Binding, NullLeavesTheZeroValue) {
    std::string seen = "unset";
    auto f = bound([&](bool b, std::string t, std::vector<std::string> l) {
        seen = (b ? "true" : "false") + ("[" + t + "]") + std::to_string(l.size());
    });
    EXPECT_FALSE(call(f, "[null,null,null]").error);
    EXPECT_EQ(seen, "false[]0");
}

}  // namespace
}  // namespace korvel
