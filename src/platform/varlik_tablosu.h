// The table of embedded files that the build generates from pages/ and simge/.
#pragma once

namespace korvel {

struct VarlikKaydi {
    const char* ad;   // "pages/x.html", "simge/lms.ico"; nullptr ends the table
    const char* bas;  // first byte
    const char* son;  // one past the last byte
};

extern const VarlikKaydi varlikTablosu[];

}  // namespace korvel
