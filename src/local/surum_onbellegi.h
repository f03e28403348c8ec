// The versions of documents as last fingerprinted, each with the stamp of the file it was read
// from: a document whose file still has that stamp is the same one, and need not be read again.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/system.h"

namespace korvel {

class SurumOnbellegi {
public:
    // A file changed within this long before it was read may change again with the same stamp
    // (the clock of its file system moves in steps); its version is not kept.
    static constexpr std::chrono::seconds kTazeSayilan{2};

    // The version remembered for the path with this stamp.
    std::optional<std::string> bul(const std::string& yol, const FileStamp& damga) const;

    // Remembers the version of the file at the path, read at `okundu` while it had the stamp.
    void koy(const std::string& yol, const FileStamp& damga, std::string surum,
             std::chrono::system_clock::time_point okundu);

private:
    struct Kayit {
        FileStamp damga;
        std::string surum;
    };
    mutable std::mutex kilit_;
    std::map<std::string, Kayit> kayitlar_;
};

}  // namespace korvel
