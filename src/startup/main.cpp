// The process entry: the platform first, then the start-up decides what this process does.
#include "domain/ayarlar.h"
#include "platform/platform.h"
#include "startup/baslangic.h"
#include "startup/devir_gercek.h"

int main(int argc, char** argv) {
    std::unique_ptr<korvel::System> sistem = korvel::makeSystem(argc, argv);
    korvel::GercekDevir devir(*sistem);
    korvel::baslat(*sistem, devir, korvel::tekilAnahtar, sistem->arguments());
    return 0;
}
