// The supervisor of --surekli: which ends start the program again, how long it waits, and the
// arguments the program gets; with a program that ends as the test says and a clock it moves.
#include "startup/surekli.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <deque>

namespace korvel {
namespace {

using namespace std::chrono_literals;

TEST(Surekli, WhichEndsStartTheProgramAgain) {
    const struct {
        ProcessEnd end;
        bool again;
    } cases[] = {
        {{0, 0}, false},   // closed from the administration, or as any window
        {{1, 0}, true},    // failed
        {{0, 9}, true},    // killed (kill -9, the out-of-memory killer)
        {{0, 11}, true},   // crashed
        {{0, 6}, true},    // aborted
        {{0, 15}, false},  // asked to end: the session ends
        {{0, 1}, false},   // the terminal or session went
        {{0, 2}, false},   // interrupted by hand
    };
    for (const auto& c : cases) {
        EXPECT_EQ(yenidenBaslatilmali(c.end), c.again) << c.end.status << "/" << c.end.signal;
    }
}

// Ends the programs it is asked to run as its list says, and records what it was asked.
struct Program {
    std::deque<ProcessEnd> ends;
    bool startable = true;
    std::vector<std::vector<std::string>> runs;

    Calistirici calistirici() {
        return [this](const std::string& program,
                      const std::vector<std::string>& args) -> Result<ProcessEnd> {
            std::vector<std::string> run{program};
            run.insert(run.end(), args.begin(), args.end());
            runs.push_back(run);
            if (!startable) return fail(ErrorKind::notFound, "no such program");
            ProcessEnd end = ends.front();
            ends.pop_front();
            return end;
        };
    }
};

TEST(Surekli, RestartsAtOnceAfterALongRunAndBacksOffWhileTheStartKeepsFailing) {
    Program p;
    // Each run lasts as long as this list says, then ends as the program's list says.
    const std::vector<std::chrono::seconds> runs{3h, 2s, 2s, 2s, 2s, 2s, 2s, 2s, 2s, 5min, 1s};
    p.ends = {{0, 9}, {1, 0}, {1, 0},  {1, 0}, {1, 0}, {1, 0},
              {1, 0}, {1, 0}, {0, 11}, {0, 6}, {0, 0}};
    std::chrono::steady_clock::time_point now{};
    int asked = 0;  // the clock is read before and after each run
    std::vector<long long> waits;
    Zamanlayici zaman;
    zaman.simdi = [&] {
        if (asked++ % 2 == 1) now += runs.at(static_cast<std::size_t>(asked / 2 - 1));
        return now;
    };
    zaman.uyu = [&waits](std::chrono::milliseconds d) { waits.push_back(d.count()); };
    surekliCalistir(p.calistirici(), "/opt/korvel-olvin", {"--baska"}, zaman);
    EXPECT_EQ(waits, (std::vector<long long>{1000, 1000, 2000, 4000, 8000, 16000, 32000, 60000,
                                             60000, 1000}));
    ASSERT_EQ(p.runs.size(), 11u);
    EXPECT_EQ(p.runs.front(), (std::vector<std::string>{"/opt/korvel-olvin", "--baska"}));
}

TEST(Surekli, AProgramThatCannotBeStartedEndsTheSupervisor) {
    Program p;
    p.startable = false;
    int waits = 0;
    Zamanlayici zaman;
    zaman.uyu = [&waits](std::chrono::milliseconds) { ++waits; };
    surekliCalistir(p.calistirici(), "/opt/korvel-olvin", {}, zaman);
    EXPECT_EQ(p.runs.size(), 1u);
    EXPECT_EQ(waits, 0);
}

TEST(Surekli, TheProgramGetsItsArgumentsWithoutTheOption) {
    EXPECT_EQ(surekliSecenegiOlmadan({"--SUREKLI", "--uygulama", "x", "--surekli"}),
              (std::vector<std::string>{"--uygulama", "x"}));
}

}  // namespace
}  // namespace korvel
