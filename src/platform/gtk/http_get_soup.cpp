// HTTP with libsoup 3, which the page engine's network layer is built on; its synchronous calls
// run on the calling thread with a context of their own.
#include <libsoup/soup.h>

#include <memory>

#include "platform/http_get.h"

namespace korvel {
namespace {

// Thirty seconds bound both a stalled read and an idle connection, so a silent server cannot hold
// the calling thread for longer than that.
constexpr unsigned kTimeoutSeconds = 30;

// The deleter lets unique_ptr drop a GObject reference, so the session, message and stream are
// released on every return path, early failures included.
template <class T>
struct Unref {
    void operator()(T* object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, Unref<T>>;

// Takes ownership of `error` and frees it; with a null error a fixed text stands in for the
// message.
Error networkError(std::string_view address, GError* error) {
    Error out =
        fail(ErrorKind::io, std::string(address) + ": " +
                                (error != nullptr ? error->message : "bağlantı kurulamadı"));
    if (error != nullptr) g_error_free(error);
    return out;
}

}  // namespace

Result<HttpAnswer> httpGet(std::string_view address, std::uint64_t limit) {
    Owned<SoupSession> session(soup_session_new_with_options(
        "timeout", kTimeoutSeconds, "idle-timeout", kTimeoutSeconds, nullptr));
    Owned<SoupMessage> message(soup_message_new("GET", std::string(address).c_str()));
    if (!message) return fail(ErrorKind::invalid, "adres okunamadı: " + std::string(address));
    // A 3xx answer comes back as it is, with its Location, so the caller decides whether to follow
    // it.
    soup_message_add_flags(message.get(), SOUP_MESSAGE_NO_REDIRECT);

    GError* error = nullptr;
    Owned<GInputStream> stream(soup_session_send(session.get(), message.get(), nullptr, &error));
    // A null stream means the request itself failed; an HTTP error status such as 404 still yields
    // a stream and a body.
    if (!stream) return networkError(address, error);

    HttpAnswer answer;
    answer.status = soup_message_get_status(message.get());
    if (const char* location = soup_message_headers_get_one(
            soup_message_get_response_headers(message.get()), "Location")) {
        answer.location = location;
    }
    char buffer[65536];
    for (;;) {
        const gssize read =
            g_input_stream_read(stream.get(), buffer, sizeof buffer, nullptr, &error);
        if (read < 0) return networkError(address, error);
        if (read == 0) break;
        // Checked before appending, so the body never grows past `limit`: with a limit of 100000
        // and 65536 bytes held, a second full read of 65536 gives 131072 and the call fails.
        if (answer.body.size() + static_cast<std::uint64_t>(read) > limit) {
            return fail(ErrorKind::invalid, std::string(address) + ": yanıt beklenenden büyük");
        }
        answer.body.append(buffer, static_cast<std::size_t>(read));
    }
    (void)g_input_stream_close(stream.get(), nullptr, nullptr);
    return answer;
}

}  // namespace korvel
