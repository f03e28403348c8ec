#include "windows/baglanti_sayfasi.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "domain/base64.h"
#include "platform/varlik.h"

namespace korvel {
namespace {

// The data the page was given: the JSON after "var VERI = " up to the end of its line.
std::string veriMetni(const std::string& sayfa) {
    constexpr std::string_view bas = "var VERI = ";
    const auto yer = sayfa.find(bas);
    if (yer == std::string::npos) return "null";
    const auto son = sayfa.find(";\n", yer);
    return sayfa.substr(yer + bas.size(), son - yer - bas.size());
}

nlohmann::json verisi(const std::string& sayfa) {
    return nlohmann::json::parse(veriMetni(sayfa));
}

TEST(BaglantiSayfasi, TextsAndIconArriveAsDataThatNoAddressCanBreakOutOf) {
    const std::string adres =
        "https://lms.korvel.com.tr/a?b=</script><script>alert(1)</script><!--";
    const std::string sayfa = baglantiSayfasi("lms", "Eğitim", adres, LoadFailure::noConnection);

    // nothing in the script element can end it or open a comment
    EXPECT_EQ(veriMetni(sayfa).find('<'), std::string::npos);
    const nlohmann::json veri = verisi(sayfa);
    EXPECT_EQ(veri["adres"], adres);
    EXPECT_EQ(veri["ad"], "Eğitim");
    EXPECT_EQ(veri["baslik"], "İnternet bağlantısı yok");
    EXPECT_EQ(veri["simge"], "data:image/png;base64," + base64(varlik("simge/lms.png")));
    EXPECT_NE(sayfa.find(">Yeniden dene</button>"), std::string::npos);

    // no picture for the launcher's key; each failure has its own words
    const nlohmann::json baslatici =
        verisi(baglantiSayfasi("baslatici", "KORVEL", adres, LoadFailure::secureConnection));
    EXPECT_EQ(baslatici["simge"], "");
    EXPECT_EQ(baslatici["baslik"], "Güvenli bağlantı kurulamadı");
    EXPECT_EQ(
        verisi(baglantiSayfasi("lms", "Eğitim", adres, LoadFailure::serverUnreachable))["baslik"],
        "Sunucuya ulaşılamıyor");
}

}  // namespace
}  // namespace korvel
