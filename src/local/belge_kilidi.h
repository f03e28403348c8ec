// A lock on one document for every process and every machine that uses its folder: a file beside
// the document that its holder makes new (which succeeds for one of them only, on a local disk as
// on a network share) and removes when done. It is held only around reading, comparing and
// replacing the document, a few milliseconds.
#pragma once

#include <chrono>
#include <string>

#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

struct KilitSureleri {
    // A lock seen unchanged this long is taken as left behind by a process that can no longer
    // remove it (a killed process on another machine; one on this machine is known dead at once).
    std::chrono::milliseconds terkEdilmis{10000};
};

class BelgeKilidi {
public:
    // Takes the lock of the document at the path (the file path + ".kilit"), waiting while other
    // holders come and go. A lock whose holder is a process of this machine that no longer runs,
    // or that stays unchanged for terkEdilmis, is broken. Errors: io when the lock file cannot be
    // made, unavailable when a lock left behind cannot be broken.
    static Result<BelgeKilidi> al(System& s, const std::string& belgeYolu, KilitSureleri sure = {});

    BelgeKilidi(BelgeKilidi&& diger) noexcept;
    BelgeKilidi& operator=(BelgeKilidi&&) = delete;
    BelgeKilidi(const BelgeKilidi&) = delete;
    BelgeKilidi& operator=(const BelgeKilidi&) = delete;
    // Removes the lock file while it is still this lock's.
    ~BelgeKilidi();

private:
    BelgeKilidi(System& s, std::string yol, std::string icerik)
        : s_(&s), yol_(std::move(yol)), icerik_(std::move(icerik)) {}

    System* s_;
    std::string yol_;
    std::string icerik_;
};

// The lock file of a document path.
std::string kilitYolu(const std::string& belgeYolu);

}  // namespace korvel
