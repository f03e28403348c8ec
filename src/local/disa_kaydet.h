// Export of a local program's file into the user's documents, shown in the file manager.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

// The folder "KORVEL" in the user's documents.
std::string disaAktarmaKlasoru(const System& s);

// The file name an export is written under: the given name trimmed, only its last path element
// (after the last "\" or "/", trailing separators and a drive prefix dropped; nothing left gives
// "."). Empty when that is empty, ends in a dot or a space, is a name Windows keeps for a device
// (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with any extension, in any letter case) or holds any
// of \ / : * ? " < > |.
std::string disaAktarmaAdi(std::string_view ad);

// Writes the content (".csv" files with a UTF-8 byte-order mark before it) into the export folder,
// replacing a file of that name in one step, and shows the file. The full path of the written
// file. Errors: invalid when the name gives no file name (see disaAktarmaAdi), io when the file
// could not be written.
Result<std::string> disaKaydet(System& s, std::string_view ad, std::string_view icerik);

}  // namespace korvel
