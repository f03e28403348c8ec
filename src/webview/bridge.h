// The script bridge, platform-free: the page script of a binding, the call message a page posts,
// and the scripts that settle a call's promise.
#pragma once

#include <cstdint>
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

// A missing key or a JSON null leaves its field empty. Errors carry the decoder's text.
Result<rpcMessage> decodeRpcMessage(std::string_view text);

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
