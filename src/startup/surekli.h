// Keeping a program running: with the option --surekli the process only supervises. It starts the
// program again (the same executable with the same arguments, without the option) whenever it
// ends without having been closed, waiting longer while it keeps ending soon after its start.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/program_run.h"

namespace korvel {

inline constexpr std::string_view kSurekliSecenegi = "--surekli";

// Whether a program that ended so is started again. Not when it exited with status 0 (closed
// from its administration, or as any window outside its kiosk state), nor when it was asked to end
// (SIGTERM, SIGHUP, SIGINT: the session ends, or someone asked it to); after a crash, a kill or a
// failure at start it is.
bool yenidenBaslatilmali(const ProcessEnd& bitis);

// The wait before the next start after `erkenBitisler` ends in a row that came within a minute of
// their start (0: the last run was a long one): 1 s, doubling up to 60 s.
std::chrono::milliseconds yenidenBaslatmaBeklemesi(int erkenBitisler);

// The clock and the sleep of the supervisor; tests give their own.
struct Zamanlayici {
    std::function<std::chrono::steady_clock::time_point()> simdi = [] {
        return std::chrono::steady_clock::now();
    };
    std::function<void(std::chrono::milliseconds)> uyu = [](std::chrono::milliseconds sure) {
        std::this_thread::sleep_for(sure);
    };
};

// What starts the program and waits for its end (runToEnd; tests give their own).
using Calistirici =
    std::function<Result<ProcessEnd>(const std::string&, const std::vector<std::string>&)>;

// Starts the program and starts it again as long as it ends in a way that is restarted (see
// above); returns when it has ended for good, or cannot be started at all.
void surekliCalistir(const Calistirici& calistir, const std::string& program,
                     const std::vector<std::string>& args, const Zamanlayici& zaman);

// The arguments without the option (compared without regard to case).
std::vector<std::string> surekliSecenegiOlmadan(const std::vector<std::string>& args);

}  // namespace korvel
