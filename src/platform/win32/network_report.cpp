/*
 * Tells whether the machine is online and turns the system's IP interface change callback into
 * window messages. The first watch registers the callback; every watch records its window and
 * message under the mutex. The system then calls interfaceChanged, which forwards to changed;
 * changed checks networkAvailable and posts each watcher's message. The destructor cancels the
 * registration.
 */
#include "platform/win32/network_report.h"

// The sockets headers before windows.h, and all before the IP helper's.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <iphlpapi.h>

#include <memory>

#include "platform/win32/system_library.h"

namespace korvel::win32 {
namespace {

// The IP helper library, from the system folder only; looked up once.
struct IpHelper {
    decltype(&NotifyIpInterfaceChange) notifyInterfaceChange = nullptr;
    decltype(&CancelMibChangeNotify2) cancel = nullptr;
    decltype(&GetAdaptersAddresses) adapters = nullptr;
};

const IpHelper& ipHelper() {
    // Each function that is not found stays null on its own; callers test the ones they need.
    static const IpHelper helper = [] {
        IpHelper found;
        if (HMODULE library = systemLibrary(L"iphlpapi.dll")) {
            findFunction(library, "NotifyIpInterfaceChange", found.notifyInterfaceChange);
            findFunction(library, "CancelMibChangeNotify2", found.cancel);
            findFunction(library, "GetAdaptersAddresses", found.adapters);
        }
        return found;
    }();
    return helper;
}

// The context pointer given at registration is the NetworkReport itself.
void WINAPI interfaceChanged(void* report, MIB_IPINTERFACE_ROW*, MIB_NOTIFICATION_TYPE) {
    static_cast<NetworkReport*>(report)->changed();
}

}  // namespace

bool networkAvailable() {
    const IpHelper& helper = ipHelper();
    if (!helper.adapters) return false;
    constexpr ULONG kWhat = GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_SKIP_ANYCAST |
                            GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER |
                            GAA_FLAG_SKIP_FRIENDLY_NAME;
    // Starts at 16 KiB. On ERROR_BUFFER_OVERFLOW the call writes the needed size into size, so the
    // next try allocates that much.
    ULONG size = 16 * 1024;
    std::unique_ptr<unsigned char[]> buffer;
    ULONG status = ERROR_BUFFER_OVERFLOW;
    // The list may grow between asking its size and reading it: a few tries.
    for (int tries = 0; tries < 3 && status == ERROR_BUFFER_OVERFLOW; ++tries) {
        buffer = std::make_unique<unsigned char[]>(size);
        status = helper.adapters(AF_UNSPEC, kWhat, nullptr,
                                 reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.get()), &size);
    }
    if (status != NO_ERROR) return false;
    for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.get()); adapter;
         adapter = adapter->Next) {
        // Loopback and interfaces without a gateway do not count; one interface that is up and has
        // a gateway is enough.
        if (adapter->OperStatus == IfOperStatusUp && adapter->IfType != IF_TYPE_SOFTWARE_LOOPBACK &&
            adapter->FirstGatewayAddress) {
            return true;
        }
    }
    return false;
}

NetworkReport::~NetworkReport() {
    // Waits for a report under way.
    if (registration_) ipHelper().cancel(registration_);
}

bool NetworkReport::watch(WindowHandle window, std::uint32_t message) {
    std::lock_guard guard(mutex_);
    // asked_ makes the request happen once per report; a refusal is remembered, and every later
    // watch returns false.
    if (!asked_) {
        asked_ = true;
        const IpHelper& helper = ipHelper();
        HANDLE registration = nullptr;
        // FALSE asks for no notification at registration time. The registration counts only when
        // both the notify and cancel functions were found, so the destructor has a cancel to call.
        reported_ = helper.notifyInterfaceChange && helper.cancel &&
                    helper.notifyInterfaceChange(AF_UNSPEC, interfaceChanged, this, FALSE,
                                                 &registration) == NO_ERROR;
        registration_ = registration;
    }
    if (!reported_) return false;
    watchers_[window] = message;
    return true;
}

void NetworkReport::forget(WindowHandle window) {
    std::lock_guard guard(mutex_);
    watchers_.erase(window);
}

void NetworkReport::changed() {
    // Checked before the lock is taken, so the adapter scan does not hold up watch or forget.
    if (!networkAvailable()) return;
    std::lock_guard guard(mutex_);
    for (const auto& [window, message] : watchers_) {
        PostMessageW(reinterpret_cast<HWND>(window), message, 0, 0);
    }
}

}  // namespace korvel::win32
