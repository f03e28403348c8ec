#include "local/belge_kilidi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/sim/system_sim.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;
using Saat = std::chrono::steady_clock;

constexpr const char* kBelge = "/veri/urunler.json";
constexpr const char* kKilit = "/veri/urunler.json.kilit";

struct BelgeKilitleri : ::testing::Test {
    SimSystem s{PathStyle::posix};
    void SetUp() override { s.addFolder("/veri"); }
};

TEST_F(BelgeKilitleri, HeldWhileTheLockLivesAndGoneAfter) {
    {
        Result<BelgeKilidi> kilit = BelgeKilidi::al(s, kBelge);
        ASSERT_TRUE(kilit);
        EXPECT_TRUE(s.hasFile(kKilit));
        const std::string icerik = s.fileBytes(kKilit);
        // SIM-PC and 100 are the simulated machine's name and process id.
        EXPECT_TRUE(icerik.starts_with("korvel-kilit\nSIM-PC\n100\n")) << icerik;
        // each taking has a token of its own
        s.pid = 101;
        s.running.insert(101);
        Result<BelgeKilidi> baskasi = BelgeKilidi::al(s, "/veri/etiket-ayar.json");
        ASSERT_TRUE(baskasi);
        EXPECT_TRUE(
            s.fileBytes("/veri/etiket-ayar.json.kilit").starts_with("korvel-kilit\nSIM-PC\n101\n"));
    }
    // Both locks ended with the block; the folder holds neither lock files nor anything left from
    // writing them.
    EXPECT_EQ(s.listFolder("/veri").value_or({}), std::vector<std::string>{});
    EXPECT_TRUE(BelgeKilidi::al(s, kBelge));
}

// Whose lock is left behind, and when a taker breaks it.
TEST_F(BelgeKilitleri, ALockLeftBehindIsBroken) {
    struct Durum {
        const char* ne;
        std::string icerik;
        bool hemenKirilir;
    };
    // Only an ended process of this machine is judged at once. Every other case is taken only
    // after the full 150 ms wait, but all of them are taken in the end.
    const Durum durumlar[] = {
        {"a process of this machine that ended", "korvel-kilit\nSIM-PC\n4242\nabc\n", true},
        {"a process of this machine that runs", "korvel-kilit\nSIM-PC\n7\nabc\n", false},
        {"a process of another machine", "korvel-kilit\nKASA-2\n4242\nabc\n", false},
        {"a holder killed before it wrote who it is", "", false},
        {"a file that is not a lock record", "korvel-kilit\nSIM-PC\nyedi\n", false},
    };
    s.running.insert(7);
    for (const Durum& d : durumlar) {
        s.addFile(kKilit, d.icerik);
        const auto bas = Saat::now();
        Result<BelgeKilidi> kilit = BelgeKilidi::al(s, kBelge, {150ms});
        const auto sure = Saat::now() - bas;
        ASSERT_TRUE(kilit) << d.ne;
        // The file was rewritten with this taker's own record.
        EXPECT_NE(s.fileBytes(kKilit), d.icerik) << d.ne;
        if (d.hemenKirilir) {
            EXPECT_LT(sure, 100ms) << d.ne;
        } else {
            EXPECT_GE(sure, 150ms) << d.ne;
        }
        // Moved into an optional so the lock can be released here, within the loop.
        std::optional<BelgeKilidi> birak(std::move(*kilit));
        birak.reset();
        EXPECT_FALSE(s.hasFile(kKilit)) << d.ne;
        // Breaking and retaking left no extra files in the folder.
        EXPECT_EQ(s.listFolder("/veri").value_or({}), std::vector<std::string>{}) << d.ne;
    }
}

TEST_F(BelgeKilitleri, AReleaseLeavesAnotherHoldersLockAlone) {
    Result<BelgeKilidi> alinan = BelgeKilidi::al(s, kBelge);
    ASSERT_TRUE(alinan);
    std::optional<BelgeKilidi> kilit(std::move(*alinan));
    // judged left behind by a taker elsewhere and taken over
    s.addFile(kKilit, "korvel-kilit\nKASA-2\n9\nbaska\n");
    // Releasing removes only a file that still holds this lock's own record, so another holder's
    // record stays.
    kilit.reset();
    EXPECT_EQ(s.fileBytes(kKilit), "korvel-kilit\nKASA-2\n9\nbaska\n");
}

TEST_F(BelgeKilitleri, ALockThatCannotBeMadeOrBrokenIsAnError) {
    // The document's folder does not exist, so no lock file can be made.
    Result<BelgeKilidi> kilit = BelgeKilidi::al(s, "/yok/urunler.json");
    ASSERT_FALSE(kilit);
    EXPECT_EQ(kilit.error().kind, ErrorKind::io);
    EXPECT_TRUE(kilit.error().message.starts_with("Belge kilitlenemedi: "))
        << kilit.error().message;

    s.addFile(kKilit, "korvel-kilit\nSIM-PC\n4242\nabc\n");
    // Breaking a stale lock goes through rename, so a failing rename leaves it unbroken, which is
    // reported as unavailable with the lock file's path.
    s.failing.insert("rename");
    Result<BelgeKilidi> kirilamadi = BelgeKilidi::al(s, kBelge);
    ASSERT_FALSE(kirilamadi);
    EXPECT_EQ(kirilamadi.error().kind, ErrorKind::unavailable);
    EXPECT_EQ(kirilamadi.error().message,
              "Belgenin kilidi kaldırılamadı: /veri/urunler.json.kilit");
}

}  // namespace
}  // namespace korvel
