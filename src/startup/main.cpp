// The process entry: the platform first, then the start-up decides what this process does.
#include "domain/ayarlar.h"
#include "platform/platform.h"
#include "startup/baslangic.h"
#include "startup/devir_gercek.h"
#include "startup/tek_adimlik.h"

int main(int argc, char** argv) {
    if (const std::optional<int> cikis = korvel::tekAdimlikIslem(argc, argv)) return *cikis;
    korvel::Platform platform = korvel::makePlatform(argc, argv, korvel::simgeAdi());
    korvel::GercekDevir devir(platform);
    korvel::baslat(*platform.system, devir, korvel::tekilAnahtar, platform.system->arguments());
    return 0;
}
