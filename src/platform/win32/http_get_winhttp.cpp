// HTTP with WinHTTP: one request, redirects turned off so that the caller judges each one.
#include <windows.h>
// after windows.h, whose types it uses
#include <winhttp.h>

#include "platform/http_get.h"
#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"

namespace korvel {
namespace {

constexpr int kTimeoutMs = 30000;

class Handle {
public:
    explicit Handle(HINTERNET handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != nullptr) WinHttpCloseHandle(handle_);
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
HINTERNET openSession() {
    if (HINTERNET session = WinHttpOpen(L"KORVEL", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                        WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)) {
        return session;
    }
    return WinHttpOpen(L"KORVEL", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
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

Error networkError(std::string_view address) {
    return fail(ErrorKind::io, std::string(address) + ": " + networkMessage(GetLastError()));
}

}  // namespace

Result<HttpAnswer> httpGet(std::string_view address, std::uint64_t limit) {
    const std::optional<std::wstring> wide = win32::utf16(address);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!wide || !WinHttpCrackUrl(wide->c_str(), 0, 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)) {
        return fail(ErrorKind::invalid, "adres okunamadı: " + std::string(address));
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);

    Handle session(openSession());
    if (!session) return networkError(address);
    WinHttpSetTimeouts(session.get(), kTimeoutMs, kTimeoutMs, kTimeoutMs, kTimeoutMs);
    Handle connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
    if (!connection) return networkError(address);
    Handle request(
        WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                           WINHTTP_DEFAULT_ACCEPT_TYPES,
                           parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
    if (!request) return networkError(address);
    DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
    WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects,
                     sizeof noRedirects);
    if (!WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                            WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(request.get(), nullptr)) {
        return networkError(address);
    }

    HttpAnswer answer;
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                             WINHTTP_NO_HEADER_INDEX)) {
        return networkError(address);
    }
    answer.status = status;
    size = 0;
    WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                        WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() == ERROR_INSUFFICIENT_BUFFER && size > 0) {
        std::wstring location(size / sizeof(wchar_t), L'\0');
        if (WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                                location.data(), &size, WINHTTP_NO_HEADER_INDEX)) {
            location.resize(size / sizeof(wchar_t));
            answer.location = win32::utf8(location);
        }
    }
    for (;;) {
        char buffer[65536];
        DWORD read = 0;
        if (!WinHttpReadData(request.get(), buffer, sizeof buffer, &read)) {
            return networkError(address);
        }
        if (read == 0) break;
        if (answer.body.size() + read > limit) {
            return fail(ErrorKind::invalid, std::string(address) + ": yanıt beklenenden büyük");
        }
        answer.body.append(buffer, read);
    }
    return answer;
}

}  // namespace korvel
