// The operations the start-up hands a process over to. Each is built by the part of the system it
// belongs to; the start-up sees only this shape.
#pragma once

#include <string>

#include "domain/katalog.h"
#include "install/kurulum.h"
#include "platform/result.h"

namespace korvel {

class Devir {
public:
    virtual ~Devir() = default;

    // The installed browser runtime's version; an error or an empty text means none is installed.
    virtual Result<std::string> GetInstalledVersion() = 0;
    // The window of one web application (no opening hook); returns when it has closed.
    virtual void pencere(const std::string& anahtar, const std::string& adres,
                         const std::string& baslik, int genislik, int yukseklik,
                         bool buyutulmus) = 0;
    // The launcher window; returns when it has closed.
    virtual void baslatici() = 0;
    // Removes the suite for the current user and tells the user.
    virtual void kaldir() = 0;
    // Installs a single-application edition: the path of its installed program file, or the
    // error to show.
    virtual KurulumSonucu tekilKur(const uygulama& u) = 0;
    // Removes a single-application edition and tells the user.
    virtual void tekilKaldir(const uygulama& u) = 0;
    // The window of a local program; returns when it has closed.
    virtual void yerelPencere(const uygulama& u, const std::string& ad) = 0;
};

}  // namespace korvel
