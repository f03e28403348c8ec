// HTTP with WinHTTP: one request, redirects turned off so that the caller judges each one.
#include <windows.h>
// after windows.h, whose types it uses
#include <winhttp.h>

#include <optional>

#include "platform/http_get.h"
#include "platform/win32/system_library.h"
#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"

namespace korvel {
namespace {

// Thirty seconds, used for each of WinHTTP's four timeouts: resolving, connecting, sending and
// receiving.
constexpr int kTimeoutMs = 30000;

// WinHTTP from the system folder only (an import of it would be looked for beside the executable
// first). Looked up once; none when the system lacks any of it.
struct WinHttp {
    decltype(&WinHttpCloseHandle) closeHandle = nullptr;
    decltype(&WinHttpConnect) connect = nullptr;
    decltype(&WinHttpCrackUrl) crackUrl = nullptr;
    decltype(&WinHttpOpen) open = nullptr;
    decltype(&WinHttpOpenRequest) openRequest = nullptr;
    decltype(&WinHttpQueryHeaders) queryHeaders = nullptr;
    decltype(&WinHttpReadData) readData = nullptr;
    decltype(&WinHttpReceiveResponse) receiveResponse = nullptr;
    decltype(&WinHttpSendRequest) sendRequest = nullptr;
    decltype(&WinHttpSetOption) setOption = nullptr;
    decltype(&WinHttpSetTimeouts) setTimeouts = nullptr;
};

// Looked up on the first call and cached in a function-local static. The result is empty when the
// library or any one function is missing, and httpGet then reports unavailable.
const std::optional<WinHttp>& winHttp() {
    static const std::optional<WinHttp> found = []() -> std::optional<WinHttp> {
        HMODULE library = win32::systemLibrary(L"winhttp.dll");
        if (!library) return std::nullopt;
        WinHttp w;
        // The && chain stops at the first function that is not found and leaves the rest null; the
        // whole table is then dropped.
        const bool all =
            win32::findFunction(library, "WinHttpCloseHandle", w.closeHandle) &&
            win32::findFunction(library, "WinHttpConnect", w.connect) &&
            win32::findFunction(library, "WinHttpCrackUrl", w.crackUrl) &&
            win32::findFunction(library, "WinHttpOpen", w.open) &&
            win32::findFunction(library, "WinHttpOpenRequest", w.openRequest) &&
            win32::findFunction(library, "WinHttpQueryHeaders", w.queryHeaders) &&
            win32::findFunction(library, "WinHttpReadData", w.readData) &&
            win32::findFunction(library, "WinHttpReceiveResponse", w.receiveResponse) &&
            win32::findFunction(library, "WinHttpSendRequest", w.sendRequest) &&
            win32::findFunction(library, "WinHttpSetOption", w.setOption) &&
            win32::findFunction(library, "WinHttpSetTimeouts", w.setTimeouts);
        if (!all) return std::nullopt;
        return w;
    }();
    return found;
}

// Owns one WinHTTP handle and closes it when it goes out of scope; it cannot be copied, so each
// handle is closed once. In httpGet the session, connection and request are declared in that
// order, so they close in reverse.
class Handle {
public:
    explicit Handle(HINTERNET handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != nullptr) winHttp()->closeHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HINTERNET get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HINTERNET handle_;
};

// With the system's and the user's proxy settings where the system knows them (Windows 8.1 on),
// else with WinHTTP's own.
HINTERNET openSession(const WinHttp& http) {
    // The automatic proxy setting is tried first; where open refuses it, a session with the
    // default proxy setting is opened instead.
    if (HINTERNET session = http.open(L"KORVEL", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                      WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)) {
        return session;
    }
    return http.open(L"KORVEL", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                     WINHTTP_NO_PROXY_BYPASS, 0);
}

// WinHTTP's own codes have no text of the system's; the ones a user meets are said here.
std::string networkMessage(DWORD code) {
    switch (code) {
        case ERROR_WINHTTP_CANNOT_CONNECT:
            return "sunucuya bağlanılamadı";
        case ERROR_WINHTTP_TIMEOUT:
            return "sunucu zamanında yanıt vermedi";
        case ERROR_WINHTTP_NAME_NOT_RESOLVED:
            return "sunucunun adı çözülemedi";
        case ERROR_WINHTTP_SECURE_FAILURE:
            return "güvenli bağlantı kurulamadı";
        case ERROR_WINHTTP_CONNECTION_ERROR:
            return "bağlantı koptu";
        default:
            return win32::systemMessage(code);
    }
}

// Reads the thread's last error, so it must be called right after the failing WinHTTP call, before
// anything else can change that error.
Error networkError(std::string_view address) {
    return fail(ErrorKind::io, std::string(address) + ": " + networkMessage(GetLastError()));
}

}  // namespace

Result<HttpAnswer> httpGet(std::string_view address, std::uint64_t limit) {
    if (!winHttp()) return fail(ErrorKind::unavailable, "bu sistemde WinHTTP bulunamadı");
    const WinHttp& http = *winHttp();
    const std::optional<std::wstring> wide = win32::utf16(address);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // A length of -1 with a null pointer asks WinHttpCrackUrl to point into the given string
    // instead of copying, so host and path below are built from pointer and length into wide,
    // which outlives them.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!wide || !http.crackUrl(wide->c_str(), 0, 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)) {
        return fail(ErrorKind::invalid, "adres okunamadı: " + std::string(address));
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);

    Handle session(openSession(http));
    if (!session) return networkError(address);
    http.setTimeouts(session.get(), kTimeoutMs, kTimeoutMs, kTimeoutMs, kTimeoutMs);
    // nPort holds the port written in the address, or the scheme's default port when none is
    // written.
    Handle connection(http.connect(session.get(), host.c_str(), parts.nPort, 0));
    if (!connection) return networkError(address);
    Handle request(
        http.openRequest(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                         WINHTTP_DEFAULT_ACCEPT_TYPES,
                         parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
    if (!request) return networkError(address);
    DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
    // With redirects turned off, a 3xx answer comes back as it is, with its Location, for the
    // caller to judge.
    http.setOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects, sizeof noRedirects);
    if (!http.sendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA,
                          0, 0, 0) ||
        !http.receiveResponse(request.get(), nullptr)) {
        return networkError(address);
    }

    HttpAnswer answer;
    DWORD status = 0;
    DWORD size = sizeof status;
    // The status is asked for as a number, so it lands in the DWORD directly.
    if (!http.queryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
        return networkError(address);
    }
    answer.status = status;
    size = 0;
    // This first query has no buffer and only learns the size of the Location header in bytes; an
    // answer without that header fails with another code, and location stays empty.
    http.queryHeaders(request.get(), WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                      WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() == ERROR_INSUFFICIENT_BUFFER && size > 0) {
        // The size asked for counts bytes and includes the terminating NUL. After a successful
        // read, size counts the bytes written without it, so the resize below trims the NUL.
        std::wstring location(size / sizeof(wchar_t), L'\0');
        if (http.queryHeaders(request.get(), WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                              location.data(), &size, WINHTTP_NO_HEADER_INDEX)) {
            location.resize(size / sizeof(wchar_t));
            answer.location = win32::utf8(location);
        }
    }
    for (;;) {
        // A 64 KiB buffer on the stack, refilled on each pass.
        char buffer[65536];
        DWORD read = 0;
        if (!http.readData(request.get(), buffer, sizeof buffer, &read)) {
            return networkError(address);
        }
        // A read of zero bytes marks the end of the body.
        if (read == 0) break;
        // Checked before appending, so the body never grows past limit: with limit 100 and 80
        // bytes held, a read of 30 fails the whole request.
        if (answer.body.size() + read > limit) {
            return fail(ErrorKind::invalid, std::string(address) + ": yanıt beklenenden büyük");
        }
        answer.body.append(buffer, read);
    }
    return answer;
}

}  // namespace korvel
