// Loading a 64-bit DLL from an image held in memory, without a file on disk: the
// fallback through which the loader library is found when the ordinary search fails.
#pragma once

#include <windows.h>

#include <string_view>

#include "platform/result.h"

namespace korvel::win32 {

class MemoryModule {
public:
    // Maps the image, applies its relocations, binds its imports, sets the section
    // protections, registers its unwind table and runs its TLS callbacks and entry point.
    // The module then stays loaded for the life of the process.
    static Result<MemoryModule> load(std::string_view image);

    // The address of an export by name, or null when the module has no such export.
    FARPROC symbol(const char* name) const;

private:
    explicit MemoryModule(BYTE* base) : base_(base) {}
    BYTE* base_;
};

}  // namespace korvel::win32
