// Page assembly: the build writes the pieces a page names into it, so that every page is one
// self-contained document in the executable.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// The text of a piece by the name the page gives it; nullopt when there is no such piece.
using ParcaOku = std::function<std::optional<std::string>(std::string_view ad)>;

// Build-time values by key: {{KEY}} in a page stands for the value of KEY.
using Degerler = std::map<std::string, std::string, std::less<>>;

struct Birlesim {
    std::string sayfa;  // the assembled page
    std::string hata;   // empty when the page was assembled
};

// `metin` with
//   <script src="NAME"></script>         replaced by <script>TEXT</script>,
//   <link rel="stylesheet" href="NAME">  replaced by <style>TEXT</style>,
//   /*@parca "NAME"*/                    replaced by TEXT itself (a script's piece in a script),
//   {{KEY}} of a key of `degerler`       replaced by its value,
// where TEXT is the piece NAME. Any other {{...}} stays, for the program to fill in at run time.
// What is inserted is not read again. Fails for a script or style tag in any other form, a piece
// that cannot be read, and a piece holding the end tag of its element (it would end it early).
Birlesim sayfaBirlestir(std::string_view metin, const ParcaOku& parca, const Degerler& degerler);

}  // namespace korvel
