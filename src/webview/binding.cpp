/*
 * Decodes one JSON call argument into a parameter of each supported type. Each overload returns an
 * error text, or nothing on success; a JSON null leaves the parameter as it was.
 */
#include "webview/binding.h"

namespace korvel::binding_detail {

namespace {

// Example: a number passed for a text gives "cannot decode a JSON number into a text".
std::string mismatch(const char* expected, const nlohmann::json& in) {
    return std::string("cannot decode a JSON ") + in.type_name() + " into " + expected;
}

}  // namespace

std::optional<std::string> decodeArgument(const nlohmann::json& in, std::string& out) {
    if (in.is_null()) return std::nullopt;
    if (!in.is_string()) return mismatch("a text", in);
    out = in.get<std::string>();
    return std::nullopt;
}

std::optional<std::string> decodeArgument(const nlohmann::json& in, bool& out) {
    if (in.is_null()) return std::nullopt;
    if (!in.is_boolean()) return mismatch("a bool", in);
    out = in.get<bool>();
    return std::nullopt;
}

std::optional<std::string> decodeArgument(const nlohmann::json& in, std::vector<std::string>& out) {
    if (in.is_null()) return std::nullopt;
    if (!in.is_array()) return mismatch("a list of texts", in);
    // The list is sized first and then filled in place, so a null element stays an empty text.
    out.assign(in.size(), std::string());
    for (std::size_t i = 0; i < in.size(); ++i) {
        // The first element that is not a text stops decoding, and its error is the error for the
        // whole list.
        if (auto error = decodeArgument(in[i], out[i])) return error;
    }
    return std::nullopt;
}

std::optional<std::string> decodeArgument(const nlohmann::json& in, nlohmann::json& out) {
    out = in;
    return std::nullopt;
}

}  // namespace korvel::binding_detail
