// The local programs' data store: named documents, one file per name in the data folder. The host
// neither parses nor checks the content; the pages store JSON text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "local/surum_onbellegi.h"
#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

// The largest document accepted, in bytes (40 MiB); a document of exactly this size is accepted.
constexpr std::size_t enBuyukBelge = 41943040;

// 1 to 40 characters, each "a"-"z", "0"-"9" or "-", and no name Windows keeps for a device
// ("con", "com1", see aygit_adi.h).
bool gecerliBelgeAdi(std::string_view ad);

// The document's folder (the shared data folder for the product list when one is set, see
// ortak_klasor.h; the data folder otherwise) joined with ad + ".json"; the invalid error "geçersiz
// ad" for a name that is not valid. Every function below also fails with unavailable ("Ortak veri
// klasörüne ulaşılamıyor: …") while the document's shared folder cannot be reached.
Result<std::string> veriYolu(const System& s, std::string_view ad);

// The document's text. Errors: invalid for a name that is not valid, notFound when there is no
// such document, io naming the file and the reason when it exists but cannot be read (so that a
// page never mistakes it for an empty one and saves over it).
Result<std::string> veriOku(const System& s, std::string_view ad);

// Stores the text as the name's document whatever is there now: the document as it was is kept as
// ".bak", then the new text replaces it in one step (see tek_adimda_yaz.h), so that readers and
// other writers in any process only ever see whole documents. On any failure the previous document
// stays where it was. Errors: invalid for a name that is not valid or a text over the limit; io
// when the new document could not be put in place, or when the document there cannot be read: it
// is then never replaced (nor copied over the backup); unavailable when the document's lock could
// not be had (see belge_kilidi.h).
Result<void> veriYaz(System& s, std::string_view ad, std::string_view metin);

// A document with its version: a fingerprint of its bytes, so that any change by any writer, one
// that knows nothing of versions too, gives another one. The version of no document is "".
struct SurumluBelge {
    std::string metin;
    std::string surum;
};

std::string belgeSurumu(std::string_view metin);

// The document and its version; no document gives {"", ""}. Errors as veriOku's, notFound aside.
Result<SurumluBelge> veriSurumluOku(const System& s, std::string_view ad);

// The answer of a write made against a version.
struct KosulluYazim {
    // True: the text is the document now. False: the document was no longer the version the
    // write was based on, and nothing was written.
    bool yazildi = false;
    // The document now: the one written, or the one that refused the write (so that its writer
    // can merge it without reading again).
    SurumluBelge guncel;
};

// Stores the text only when the document is still the version `taban` ("": there is none), as one
// step for every process and machine that uses the folder. Errors as veriYaz's.
Result<KosulluYazim> veriKosulluYaz(System& s, std::string_view ad, std::string_view metin,
                                    std::string_view taban);

// The document's version ("" when there is none) as veriSurumluOku gives it, without reading a
// document whose file is unchanged since the cache last fingerprinted it. Errors as veriOku's,
// notFound aside.
Result<std::string> veriSurumu(const System& s, std::string_view ad, SurumOnbellegi& onbellek);

}  // namespace korvel
