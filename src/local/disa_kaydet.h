// Export of a local program's file into the user's documents, shown in the file manager.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "local/tek_adimda_yaz.h"
#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

// The folder "KORVEL" in the user's documents.
std::string disaAktarmaKlasoru(const System& s);

// The longest export name, in bytes: the temporary file written beside it (see tek_adimda_yaz.h)
// must still fit in a file name of 255 bytes, and UTF-16 units.
inline constexpr std::size_t kDisaAktarmaAdiEnUzun = 255 - kGeciciEkEnUzun;

// The file name an export is written under: the given name trimmed, only its last path element
// (after the last "\" or "/", trailing separators and a drive prefix dropped). Empty when that
// does not end in ".csv" or ".txt" (in any letter case), is longer than kDisaAktarmaAdiEnUzun,
// names a device (see aygit_adi.h), or holds a control character, a mark that turns the direction
// of text, or any of \ / : * ? " < > |.
std::string disaAktarmaAdi(std::string_view ad);

// Writes the content (".csv" files with a UTF-8 byte-order mark before it) into the export folder,
// replacing a file of that name in one step, and shows the file. The full path of the written
// file. Errors: invalid when the name gives no file name (see disaAktarmaAdi), io when the file
// could not be written.
Result<std::string> disaKaydet(System& s, std::string_view ad, std::string_view icerik);

}  // namespace korvel
