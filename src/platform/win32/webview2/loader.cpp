/*
 * Finds exports of the WebView2 loader library and exposes the two the program calls. loaderExport
 * tries the library by the ordinary search first and the embedded image second. moduleFromMemory
 * maps that image once and keeps the outcome, success or failure, in function-local statics. The
 * typed wrappers cast the found address to the declared function type.
 */
#include "platform/win32/webview2/loader.h"

#include <mutex>
#include <optional>

#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"
#include "platform/win32/webview2/embedded_loader.h"
#include "platform/win32/webview2/memory_module.h"

namespace korvel::win32 {
namespace {

// Exports are found as FARPROC; each is called through its own documented type.
template <class Function>
Function functionCast(FARPROC function) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(function));
}

Result<FARPROC> exportFromDisk(const char* name) {
    // The handle is never freed here, so a returned address stays valid for the life of the
    // process, and later calls get the already loaded library.
    HMODULE module = LoadLibraryW(L"WebView2Loader");
    if (!module) return fail(ErrorKind::unavailable, systemMessage(GetLastError()));
    FARPROC function = GetProcAddress(module, name);
    if (!function)
        return fail(ErrorKind::unavailable,
                    std::string(name) + ": " + systemMessage(GetLastError()));
    return function;
}

const Result<MemoryModule>& moduleFromMemory() {
    static std::once_flag once;
    static std::optional<Result<MemoryModule>> module;
    // call_once makes concurrent first callers wait for a single load; a failed load is cached
    // too, so it is never retried.
    std::call_once(once, [] {
        std::string_view image = embeddedLoaderImage();
        module = image.empty() ? Result<MemoryModule>(fail(ErrorKind::unavailable,
                                                           "this build embeds no loader image"))
                               : MemoryModule::load(image);
    });
    return *module;
}

Result<FARPROC> exportFromMemory(const char* name) {
    const Result<MemoryModule>& module = moduleFromMemory();
    if (!module) return module.error();
    FARPROC function = module->symbol(name);
    if (!function)
        return fail(ErrorKind::unavailable,
                    std::string("the embedded loader has no export ") + name);
    return function;
}

}  // namespace

Result<FARPROC> loaderExport(const char* name) {
    Result<FARPROC> disk = exportFromDisk(name);
    if (disk) return disk;
    Result<FARPROC> memory = exportFromMemory(name);
    if (memory) return memory;
    return fail(ErrorKind::unavailable,
                "Unable to load WebView2Loader.dll from disk: " + disk.error().message +
                    " -- or from memory: " + memory.error().message);
}

Result<wv2::CreateEnvironmentWithOptionsFn> createEnvironmentFunction() {
    Result<FARPROC> function = loaderExport("CreateCoreWebView2EnvironmentWithOptions");
    if (!function) return function.error();
    return functionCast<wv2::CreateEnvironmentWithOptionsFn>(*function);
}

Result<RuntimeVersion> availableBrowserVersion() {
    Result<FARPROC> function = loaderExport("GetAvailableCoreWebView2BrowserVersionString");
    if (!function) return function.error();
    auto query = functionCast<wv2::GetAvailableBrowserVersionStringFn>(*function);
    wchar_t* version = nullptr;
    // A null folder asks about the installed runtime. The HRESULT is returned as data, and the
    // text, which may be null, is copied before CoTaskMemFree releases it.
    HRESULT status = query(nullptr, &version);
    RuntimeVersion answer{static_cast<std::uint32_t>(status), utf8(version)};
    CoTaskMemFree(version);
    return answer;
}

}  // namespace korvel::win32
