/*
 * Builds every installation path once from the System. SuitYerleri derives the program and the
 * icon folder from the install folder, and TekilYerler does the same for one edition's folder.
 * Both take the Start-menu folder, the desktop and the shortcut extension from the platform.
 * Members are initialised in the order they are declared, so klasor and baslat are set before the
 * paths built from them.
 */
#include "install/kurulum_yerleri.h"

#include "domain/klasorler.h"
#include "install/kisayollar.h"

namespace korvel {

SuitYerleri::SuitYerleri(const System& s)
    : klasor(kurulumKlasoru(s)),
      program(yolBirlestir(s, {klasor, "KORVEL.exe"})),
      simgeler(yolBirlestir(s, {klasor, "simge"})),
      baslat(baslatKlasoru(s)),
      masaustu(korvel::masaustu(s)),
      uzanti(kisayolUzantisi(s)) {}

TekilYerler::TekilYerler(const System& s, const uygulama& u)
    : ad(tekilAd(u)),
      klasor(tekilKlasor(s, u)),
      program(yolBirlestir(s, {klasor, tekilDosya(u)})),
      simge(yolBirlestir(s, {klasor, u.anahtar + ".ico"})),
      baslat(baslatKlasoru(s)),
      baslatKisayolu(yolBirlestir(s, {baslat, ad + kisayolUzantisi(s)})),
      masaustuKisayolu(yolBirlestir(s, {masaustu(s), ad + kisayolUzantisi(s)})),
      kayit("KORVEL-" + u.anahtar) {}

}  // namespace korvel
