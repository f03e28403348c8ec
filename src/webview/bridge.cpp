/*
 * Turns a page's call message into an rpcMessage under a size limit and a depth limit, and reads
 * the call number of a message that fails to decode. It also writes the scripts for the page: the
 * one that defines a bound function returning a promise, kept in window._rpc under a sequence
 * number, and the ones that resolve or reject that promise and then clear its entry. Names and
 * error texts are quoted with jsString; a resolve passes the value's JSON text as it is.
 */
#include "webview/bridge.h"

#include <limits>

namespace korvel {

namespace {

using nlohmann::json;

Error invalid(std::string_view why) {
    return fail(ErrorKind::invalid, "json: " + std::string(why));
}

// Whether lists and objects nest deeper than `limit` anywhere in the text (brackets inside strings
// do not count); the text need not be valid JSON.
bool nestsDeeperThan(std::string_view text, int limit) {
    // Depth counts open brackets outside strings; a closing bracket at depth 0 is ignored, so
    // stray closers never push the count below zero.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // Inside a string a backslash makes the next character literal, so in "a\"[" the
            // bracket still lies inside the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Returns at the first bracket past the limit: with a limit of 64, the 65th open
            // bracket returns true without scanning the rest.
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

}  // namespace

Result<rpcMessage> decodeRpcMessage(std::string_view text) {
    if (text.size() > kMaxCallMessageBytes) {
        // The limit is shown in MiB: (64 << 20) >> 20 gives 64.
        return invalid("the message is larger than " + std::to_string(kMaxCallMessageBytes >> 20) +
                       " MiB");
    }
    if (nestsDeeperThan(text, kMaxCallMessageDepth)) {
        return invalid("lists and objects nest deeper than " +
                       std::to_string(kMaxCallMessageDepth) + " levels");
    }
    json parsed;
    try {
        // The depth test above means the parser never recurses past kMaxCallMessageDepth.
        parsed = json::parse(text);
    } catch (const json::exception& e) {
        // a syntax error, or a number too large for a double
        return fail(ErrorKind::invalid, e.what());
    }
    rpcMessage message;
    // A message text of null gives an empty message: ID 0, no method and no params.
    if (parsed.is_null()) return message;
    if (!parsed.is_object()) {
        return invalid(std::string("cannot decode a ") + parsed.type_name() +
                       " into a call message");
    }
    if (auto id = parsed.find("id"); id != parsed.end() && !id->is_null()) {
        // The parser stores non-negative integers as unsigned, so -5 takes this branch and 5 takes
        // the next. 9223372036854775808, 1.5 and "7" are refused.
        if (id->is_number_integer() && !id->is_number_unsigned()) {
            message.ID = id->get<std::int64_t>();
        } else if (id->is_number_unsigned() &&
                   id->get<std::uint64_t>() <=
                       static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            message.ID = static_cast<std::int64_t>(id->get<std::uint64_t>());
        } else {
            return invalid("\"id\" is not a whole number: " + id->dump());
        }
    }
    if (auto method = parsed.find("method"); method != parsed.end() && !method->is_null()) {
        if (!method->is_string()) return invalid("\"method\" is not a text");
        message.Method = method->get<std::string>();
    }
    if (auto params = parsed.find("params"); params != parsed.end() && !params->is_null()) {
        if (!params->is_array()) return invalid("\"params\" is not a list");
        // The arguments are copied out of the parsed document, which goes away when the function
        // returns.
        message.Params = params->get<std::vector<json>>();
    }
    return message;
}

std::optional<std::int64_t> leadingCallId(std::string_view text) {
    constexpr std::string_view head = "{\"id\":";
    if (!text.starts_with(head)) return std::nullopt;
    text.remove_prefix(head.size());
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    std::uint64_t magnitude = 0;
    std::size_t digits = 0;
    // At most 19 digits are read; the largest such number, 9999999999999999999, still fits in
    // uint64 without wrapping.
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        if (digits == 19) return std::nullopt;  // past any 64-bit number
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[digits] - '0');
    }
    // The number must be followed by ',' or '}', so '{"id":12' at the end of the text or
    // '{"id":12.5' gives nothing.
    if (digits == 0 || digits == text.size() || (text[digits] != ',' && text[digits] != '}')) {
        return std::nullopt;
    }
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The negative side allows one more: for -9223372036854775808 the magnitude is largest + 1,
    // and 0 - magnitude wraps in unsigned to the bit pattern that the cast reads as that value.
    if (magnitude > largest + (negative ? 1 : 0)) return std::nullopt;
    if (negative) return static_cast<std::int64_t>(0 - magnitude);
    return static_cast<std::int64_t>(magnitude);
}

std::string jsString(std::string_view text) {
    // The replace handler makes dump put U+FFFD in place of invalid UTF-8 instead of throwing;
    // ensure_ascii false leaves other characters unescaped.
    return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string bindingScript(std::string_view name) {
    // The name goes in through jsString, so a name holding quotes stays a single string literal.
    std::string script = "(function() { var name = ";
    script += jsString(name);
    // window._rpc is shared by all bindings and created on first use; nextSeq starts at 1, and
    // each call takes the next number as the id the host answers to.
    script +=
        ";"
        " var RPC = window._rpc = (window._rpc || {nextSeq: 1});"
        " window[name] = function() {"
        " var seq = RPC.nextSeq++;"
        " var promise = new Promise(function(resolve, reject) {"
        " RPC[seq] = {resolve: resolve, reject: reject};"
        " });"
        " window.external.invoke(JSON.stringify({"
        "id: seq, method: name, params: Array.prototype.slice.call(arguments)"
        "}));"
        " return promise;"
        " };"
        " })()";
    return script;
}

std::string resolveScript(std::string_view idText, std::string_view jsonText) {
    std::string id(idText);
    // After settling, the entry is set to undefined so the map no longer holds that promise's
    // functions.
    return "window._rpc[" + id + "].resolve(" + std::string(jsonText) + "); window._rpc[" + id +
           "] = undefined";
}

std::string rejectScript(std::string_view idText, std::string_view errorText) {
    std::string id(idText);
    return "window._rpc[" + id + "].reject(" + jsString(errorText) + "); window._rpc[" + id +
           "] = undefined";
}

std::string answerScript(std::int64_t id, const CallOutcome& outcome) {
    const std::string idText = std::to_string(id);
    // An error takes precedence over any value.
    if (outcome.error) return rejectScript(idText, *outcome.error);
    try {
        // dump can throw, for instance on invalid UTF-8 in the value's strings; the catch turns
        // that into a rejection, so the call is still answered.
        return resolveScript(idText, outcome.value.dump());
    } catch (const json::exception& e) {
        return rejectScript(idText, e.what());
    }
}

}  // namespace korvel
