// The script bridge, platform-free: the page script of a binding, the call message a page posts,
// and the scripts that settle a call's promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/result.h"
#include "webview/binding.h"

namespace korvel {

// The call message: {"id": call number, "method": binding name, "params": [arguments]}.
struct rpcMessage {
    std::int64_t ID = 0;
    std::string Method;
    std::vector<nlohmann::json> Params;
};

// The largest call message the host reads, in bytes: a data-store document at its limit (40 MiB)
// passed as a text, with room for its escapes. Longer messages are refused before parsing.
inline constexpr std::size_t kMaxCallMessageBytes = std::size_t{64} << 20;
// The deepest nesting of lists and objects a call message may hold (the message object itself and
// its "params" list count); deeper ones are refused before parsing, so that no copy or encoding of
// the arguments recurses further than this.
inline constexpr int kMaxCallMessageDepth = 64;

// A missing key or a JSON null leaves its field empty. Errors carry the decoder's text; a message
// over the size or depth limit is refused unread.
Result<rpcMessage> decodeRpcMessage(std::string_view text);

// The call number at the start of a message as the binding script writes it ('{"id":' and a whole
// number), read without parsing the rest: a message that fails to decode can still be rejected.
std::optional<std::int64_t> leadingCallId(std::string_view text);

// A text as a JSON string literal (invalid UTF-8 becomes U+FFFD).
std::string jsString(std::string_view text);

// The script that defines window[name] in every later document.
std::string bindingScript(std::string_view name);

std::string resolveScript(std::string_view idText, std::string_view jsonText);
std::string rejectScript(std::string_view idText, std::string_view errorText);

// The script that answers a call: resolve with the outcome's JSON, or reject with its error (also
// when the value cannot be encoded as JSON).
std::string answerScript(std::int64_t id, const CallOutcome& outcome);

}  // namespace korvel
