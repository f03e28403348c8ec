/*
 * Maps a 64-bit PE library from a byte buffer into memory of its own and starts it. load validates
 * the headers, allocates SizeOfImage bytes and copies the headers. It then runs copySections,
 * relocate and bindImports in that order, releasing the memory if any of them fails. After that it
 * applies section protections, registers the unwind table, and runs the TLS callbacks and the
 * entry point. MemoryModule keeps only the base address, and symbol reads the export directory of
 * the mapped copy.
 */
#include "platform/win32/webview2/memory_module.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace korvel::win32 {
namespace {

using DllEntry = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);

// Every check on the raw buffer happens here, before anything is mapped: both headers must lie
// inside it, and the image must be AMD64 with a PE32+ optional header.
const IMAGE_NT_HEADERS64* ntHeaders(std::string_view image) {
    if (image.size() < sizeof(IMAGE_DOS_HEADER)) return nullptr;
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0) return nullptr;
    size_t offset = static_cast<size_t>(dos->e_lfanew);
    // Example: in a 4096-byte buffer with e_lfanew 0x80, the 0x108-byte IMAGE_NT_HEADERS64 ends at
    // 0x188 and passes.
    if (offset + sizeof(IMAGE_NT_HEADERS64) > image.size()) return nullptr;
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(image.data() + offset);
    if (nt->Signature != IMAGE_NT_SIGNATURE || nt->FileHeader.Machine != IMAGE_FILE_MACHINE_AMD64 ||
        nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
        return nullptr;
    }
    return nt;
}

// Reads the mapped copy, not the buffer, so it is valid only after load has copied the headers to
// base; ntHeaders has already checked e_lfanew.
IMAGE_NT_HEADERS64* mappedHeaders(BYTE* base) {
    auto dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
}

const IMAGE_DATA_DIRECTORY& directory(BYTE* base, int index) {
    return mappedHeaders(base)->OptionalHeader.DataDirectory[index];
}

Result<void> copySections(std::string_view image, BYTE* base) {
    IMAGE_NT_HEADERS64* nt = mappedHeaders(base);
    IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        size_t raw = section->SizeOfRawData;
        // File data may be padded past VirtualSize, so the smaller size is copied: raw 0x400 with
        // virtual 0x1F0 copies 0x1F0 bytes. A zero VirtualSize keeps the raw size. Bytes beyond
        // the copied data stay zero from VirtualAlloc.
        if (section->Misc.VirtualSize != 0 && section->Misc.VirtualSize < raw) {
            raw = section->Misc.VirtualSize;
        }
        if (raw == 0) continue;
        if (section->PointerToRawData + raw > image.size() ||
            section->VirtualAddress + raw > nt->OptionalHeader.SizeOfImage) {
            return fail(ErrorKind::invalid, "the image has a section outside its bounds");
        }
        std::memcpy(base + section->VirtualAddress, image.data() + section->PointerToRawData, raw);
    }
    return {};
}

Result<void> relocate(BYTE* base) {
    IMAGE_NT_HEADERS64* nt = mappedHeaders(base);
    // The subtraction is unsigned. When the image lands below its preferred base the value wraps,
    // and adding the wrapped value still gives the right address modulo 2^64.
    auto delta = reinterpret_cast<ULONGLONG>(base) - nt->OptionalHeader.ImageBase;
    if (delta == 0) return {};
    const IMAGE_DATA_DIRECTORY& relocs = directory(base, IMAGE_DIRECTORY_ENTRY_BASERELOC);
    // Without relocation data the image can only run at its preferred base, which the first
    // allocation in load did not get.
    if (relocs.Size == 0) {
        return fail(ErrorKind::invalid, "the image cannot be moved from its preferred address");
    }
    BYTE* block = base + relocs.VirtualAddress;
    BYTE* end = block + relocs.Size;
    while (block < end) {
        auto header = reinterpret_cast<IMAGE_BASE_RELOCATION*>(block);
        // A block shorter than its own header ends the walk, which also stops at zero padding
        // after the last block.
        if (header->SizeOfBlock < sizeof(IMAGE_BASE_RELOCATION)) break;
        auto entries = reinterpret_cast<WORD*>(block + sizeof(IMAGE_BASE_RELOCATION));
        size_t count = (header->SizeOfBlock - sizeof(IMAGE_BASE_RELOCATION)) / sizeof(WORD);
        for (size_t i = 0; i < count; ++i) {
            // Each entry holds the fix-up type in its top 4 bits and an offset into the block's
            // page in its low 12. For example, 0xA123 is a DIR64 fix at VirtualAddress + 0x123.
            BYTE* target = base + header->VirtualAddress + (entries[i] & 0xFFF);
            switch (entries[i] >> 12) {
                case IMAGE_REL_BASED_ABSOLUTE:
                    break;
                case IMAGE_REL_BASED_DIR64:
                    *reinterpret_cast<ULONGLONG*>(target) += delta;
                    break;
                case IMAGE_REL_BASED_HIGHLOW:
                    *reinterpret_cast<DWORD*>(target) += static_cast<DWORD>(delta);
                    break;
                default:
                    return fail(ErrorKind::invalid,
                                "the image has a relocation of an unknown kind");
            }
        }
        block += header->SizeOfBlock;
    }
    return {};
}

Result<void> bindImports(BYTE* base) {
    const IMAGE_DATA_DIRECTORY& imports = directory(base, IMAGE_DIRECTORY_ENTRY_IMPORT);
    if (imports.Size == 0) return {};
    auto descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    for (; descriptor->Name != 0; ++descriptor) {
        auto library = reinterpret_cast<const char*>(base + descriptor->Name);
        HMODULE module = LoadLibraryA(library);
        if (!module) {
            return fail(ErrorKind::unavailable,
                        std::string("the image needs ") + library + ", which is missing");
        }
        // Names are read from the lookup table when it exists, because the FirstThunk table is
        // overwritten below; images without one read names from FirstThunk itself.
        DWORD lookupRva = descriptor->OriginalFirstThunk ? descriptor->OriginalFirstThunk
                                                         : descriptor->FirstThunk;
        auto lookup = reinterpret_cast<IMAGE_THUNK_DATA64*>(base + lookupRva);
        auto bound = reinterpret_cast<IMAGE_THUNK_DATA64*>(base + descriptor->FirstThunk);
        for (; lookup->u1.AddressOfData != 0; ++lookup, ++bound) {
            FARPROC function;
            std::string name;
            // With the top bit set, the import is by ordinal, held in the low 16 bits; the "#n"
            // text serves only the error message.
            if (IMAGE_SNAP_BY_ORDINAL64(lookup->u1.Ordinal)) {
                auto ordinal = static_cast<WORD>(IMAGE_ORDINAL64(lookup->u1.Ordinal));
                function = GetProcAddress(module, MAKEINTRESOURCEA(ordinal));
                char ordinalName[16];
                std::snprintf(ordinalName, sizeof ordinalName, "#%u", ordinal);
                name = ordinalName;
            } else {
                auto byName =
                    reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + lookup->u1.AddressOfData);
                name = reinterpret_cast<const char*>(byName->Name);
                function = GetProcAddress(module, name.c_str());
            }
            if (!function) {
                return fail(ErrorKind::unavailable,
                            std::string("the image needs ") + library + "!" + name);
            }
            // The image's code calls through these slots, so all imports are bound before any of
            // its code runs.
            bound->u1.Function = reinterpret_cast<ULONGLONG>(function);
        }
    }
    return {};
}

DWORD protectionOf(DWORD characteristics) {
    bool execute = characteristics & IMAGE_SCN_MEM_EXECUTE;
    bool write = characteristics & IMAGE_SCN_MEM_WRITE;
    bool read = characteristics & IMAGE_SCN_MEM_READ;
    // For example, execute with read gives PAGE_EXECUTE_READ, write without execute gives
    // PAGE_READWRITE, and no flags give PAGE_NOACCESS.
    if (execute) return write ? PAGE_EXECUTE_READWRITE : read ? PAGE_EXECUTE_READ : PAGE_EXECUTE;
    return write ? PAGE_READWRITE : read ? PAGE_READONLY : PAGE_NOACCESS;
}

void protectSections(BYTE* base) {
    IMAGE_NT_HEADERS64* nt = mappedHeaders(base);
    IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        // Runs after binding, since the import slots may sit in a section that becomes read-only.
        // VirtualProtect works on whole pages, so two sections sharing a page end up with the
        // later section's protection.
        DWORD size = section->Misc.VirtualSize ? section->Misc.VirtualSize : section->SizeOfRawData;
        if (size == 0) continue;
        DWORD old;
        VirtualProtect(base + section->VirtualAddress, size, protectionOf(section->Characteristics),
                       &old);
    }
    // The flush makes the processor see the freshly written code before any of it runs.
    FlushInstructionCache(GetCurrentProcess(), base, nt->OptionalHeader.SizeOfImage);
}

void registerUnwindTable(BYTE* base) {
    const IMAGE_DATA_DIRECTORY& table = directory(base, IMAGE_DIRECTORY_ENTRY_EXCEPTION);
    if (table.Size == 0) return;
    // Registering the exception directory lets exceptions and stack walks unwind through the
    // mapped code; the entry count is its size divided by the 12-byte RUNTIME_FUNCTION.
    RtlAddFunctionTable(reinterpret_cast<PRUNTIME_FUNCTION>(base + table.VirtualAddress),
                        table.Size / sizeof(RUNTIME_FUNCTION), reinterpret_cast<DWORD64>(base));
}

void runTlsCallbacks(BYTE* base) {
    const IMAGE_DATA_DIRECTORY& tls = directory(base, IMAGE_DIRECTORY_ENTRY_TLS);
    if (tls.Size == 0) return;
    auto directoryEntry = reinterpret_cast<IMAGE_TLS_DIRECTORY64*>(base + tls.VirtualAddress);
    // AddressOfCallBacks is an absolute address that relocate has already adjusted, so it is used
    // directly; the list ends at a null pointer.
    auto callback = reinterpret_cast<PIMAGE_TLS_CALLBACK*>(directoryEntry->AddressOfCallBacks);
    for (; callback && *callback; ++callback) (*callback)(base, DLL_PROCESS_ATTACH, nullptr);
}

}  // namespace

Result<MemoryModule> MemoryModule::load(std::string_view image) {
    const IMAGE_NT_HEADERS64* nt = ntHeaders(image);
    if (!nt) return fail(ErrorKind::invalid, "the image is not a 64-bit Windows library");
    SIZE_T size = nt->OptionalHeader.SizeOfImage;
    if (nt->OptionalHeader.SizeOfHeaders > image.size() ||
        nt->OptionalHeader.SizeOfHeaders > size) {
        return fail(ErrorKind::invalid, "the image is not a 64-bit Windows library");
    }
    // Trying the preferred base first makes relocate return at once when it succeeds; otherwise
    // the system picks the address.
    auto base =
        static_cast<BYTE*>(VirtualAlloc(reinterpret_cast<void*>(nt->OptionalHeader.ImageBase), size,
                                        MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!base)
        base = static_cast<BYTE*>(
            VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!base) return fail(ErrorKind::io, "no memory for the image");
    std::memcpy(base, image.data(), nt->OptionalHeader.SizeOfHeaders);

    Result<void> mapped = copySections(image, base);
    if (mapped) mapped = relocate(base);
    if (mapped) mapped = bindImports(base);
    // No code of the image has run yet, so releasing the whole allocation undoes the load.
    if (!mapped) {
        VirtualFree(base, 0, MEM_RELEASE);
        return mapped.error();
    }
    protectSections(base);
    registerUnwindTable(base);
    runTlsCallbacks(base);

    DWORD entryRva = mappedHeaders(base)->OptionalHeader.AddressOfEntryPoint;
    if (entryRva != 0) {
        auto entry = reinterpret_cast<DllEntry>(base + entryRva);
        if (!entry(reinterpret_cast<HINSTANCE>(base), DLL_PROCESS_ATTACH, nullptr)) {
            return fail(ErrorKind::io, "the library refused to start");
        }
    }
    return MemoryModule(base);
}

FARPROC MemoryModule::symbol(const char* name) const {
    const IMAGE_DATA_DIRECTORY& exports = directory(base_, IMAGE_DIRECTORY_ENTRY_EXPORT);
    if (exports.Size == 0) return nullptr;
    auto table = reinterpret_cast<IMAGE_EXPORT_DIRECTORY*>(base_ + exports.VirtualAddress);
    auto names = reinterpret_cast<DWORD*>(base_ + table->AddressOfNames);
    auto ordinals = reinterpret_cast<WORD*>(base_ + table->AddressOfNameOrdinals);
    auto functions = reinterpret_cast<DWORD*>(base_ + table->AddressOfFunctions);
    // A linear scan with exact strcmp: the matching name's index picks an ordinal, which in turn
    // indexes the function table.
    for (DWORD i = 0; i < table->NumberOfNames; ++i) {
        if (std::strcmp(reinterpret_cast<const char*>(base_ + names[i]), name) != 0) continue;
        if (ordinals[i] >= table->NumberOfFunctions) return nullptr;
        DWORD rva = functions[ordinals[i]];
        // An export that forwards to another library is not followed.
        if (rva >= exports.VirtualAddress && rva < exports.VirtualAddress + exports.Size) {
            return nullptr;
        }
        return reinterpret_cast<FARPROC>(base_ + rva);
    }
    return nullptr;
}

}  // namespace korvel::win32
