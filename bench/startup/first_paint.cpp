// Start-up and memory of a local program window against the bare engine. Three programs show the
// same assembled PELTA page: korvel-pelta, the bare engine window of this folder and
// `chromium --app`. Each is started in turn (the order turning every round), the screen is read
// until a pixel of the page's own background is on it, and one second later the proportional set
// size of the program's whole process tree is summed. A first round of each warms the disk caches
// and is not counted. Prints medians, ratios to the bare window and the machine's load.
//
// Run on a display with a window manager:
//   tools/xekran build/linux/bench/bench_first_paint [rounds [other korvel-pelta builds...]]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "local/yerel.h"

// after the host's headers: Xlib defines names such as None and Status as macros
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The page's background (#f5f6fa): neither the window frames, the engine's empty view nor the
// browser's empty window have it.
constexpr unsigned long kPageColour = 0xf5f6fa;
constexpr int kPaintedPixels = 300;

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<double> startMs;
    std::vector<double> pssMb;
    std::vector<double> privateMb;
};

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Pixels of the page's colour on three rows across the screen.
int pagePixels(Display* display) {
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    int count = 0;
    for (int row : {height * 3 / 8, height / 2, height * 5 / 8}) {
        XImage* image = XGetImage(display, root, 0, row, width, 1, AllPlanes, ZPixmap);
        if (!image) continue;
        for (int x = 0; x < width; ++x) {
            if ((XGetPixel(image, x, 0) & 0xffffff) == kPageColour) ++count;
        }
        XDestroyImage(image);
    }
    return count;
}

std::map<pid_t, pid_t> parents() {
    std::map<pid_t, pid_t> result;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid: the command may hold spaces and parentheses
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state;
        pid_t parent;
        rest >> state >> parent;
        result[std::stoi(name)] = parent;
    }
    return result;
}

std::set<pid_t> tree(pid_t root) {
    const auto parent = parents();
    std::set<pid_t> members{root};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [pid, ppid] : parent) {
            if (members.contains(ppid) && members.insert(pid).second) grew = true;
        }
    }
    return members;
}

struct Memory {
    double pssMb = 0;
    double privateMb = 0;  // pages of the tree alone, whatever else on the machine shares libraries
};

Memory memoryOf(pid_t root) {
    long pss = 0;
    long own = 0;
    for (pid_t pid : tree(root)) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
        std::string key;
        long value;
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            if (!(fields >> key >> value)) continue;
            if (key == "Pss:") pss += value;
            if (key == "Private_Clean:" || key == "Private_Dirty:") own += value;
        }
    }
    return {pss / 1024.0, own / 1024.0};
}

pid_t start(const Program& program) {
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> args;
        for (const std::string& a : program.argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Ends the program's whole tree and waits until its page has left the screen.
void stop(Display* display, pid_t pid) {
    const std::set<pid_t> members = tree(pid);
    kill(-pid, SIGTERM);
    for (pid_t member : members) kill(member, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    int status;
    while (waitpid(pid, &status, WNOHANG) == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (pid_t member : members) kill(member, SIGKILL);
    waitpid(pid, &status, 0);
    while (pagePixels(display) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// One start: the time to the first painted page and the memory a second later.
void measure(Display* display, Program& program, bool counted) {
    const auto started = Clock::now();
    const pid_t pid = start(program);
    const auto deadline = started + std::chrono::seconds(60);
    int status = 0;
    while (pagePixels(display) < kPaintedPixels) {
        const bool ended = waitpid(pid, &status, WNOHANG) == pid;
        if (ended || Clock::now() > deadline) {
            std::printf("  %-16s %s\n", program.name.c_str(),
                        ended ? ("ended before painting, status " + std::to_string(status)).c_str()
                              : "no painted page in 60 s");
            stop(display, pid);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Memory memory = memoryOf(pid);
    stop(display, pid);
    std::printf("  %-16s %8.0f ms %8.1f MB PSS %8.1f MB private%s\n", program.name.c_str(), ms,
                memory.pssMb, memory.privateMb, counted ? "" : "  (warm-up)");
    std::fflush(stdout);
    if (counted) {
        program.startMs.push_back(ms);
        program.pssMb.push_back(memory.pssMb);
        program.privateMb.push_back(memory.privateMb);
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A home of its own, where PELTA counts as installed and finds the page file of the others.
fs::path prepareHome() {
    char pattern[] = "/tmp/korvel-ilk-boya-XXXXXX";
    const fs::path home = mkdtemp(pattern);
    setenv("HOME", home.c_str(), 1);
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) unsetenv(name);
    fs::create_directories(home / ".local/share/Programs/KORVEL-pelta");
    std::ofstream(home / ".local/share/Programs/KORVEL-pelta/PELTA.exe");
    std::ofstream(home / "pelta.html") << korvel::yerelSayfa(*korvel::yerelProgramBul("pelta"));
    return home;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 6;
    Display* display = XOpenDisplay(nullptr);
    if (!display || rounds < 1) {
        std::fprintf(stderr,
                     "usage (on a display): bench_first_paint [rounds [korvel-pelta...]]\n");
        return 2;
    }
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    const fs::path home = prepareHome();
    const std::string page = (home / "pelta.html").string();
    auto program = [](std::string name, std::vector<std::string> argv) {
        return Program{std::move(name), std::move(argv), {}, {}, {}};
    };
    std::vector<Program> programs{
        program("korvel-pelta", {(here.parent_path() / "korvel-pelta").string()}),
        program("bare engine", {(here / "bench_bare_window").string(), page}),
        program("chromium --app",
                {"/usr/bin/chromium", "--app=file://" + page,
                 "--user-data-dir=" + (home / "chromium").string(), "--no-sandbox",
                 "--no-first-run", "--disable-sync", "--disable-background-networking",
                 "--disable-component-update", "--disable-features=Translate", "--test-type",
                 "--password-store=basic", "--start-maximized", "--window-size=1366,860"})};
    // Other builds of the host, to weigh a change against the current one in the same run.
    for (int i = 2; i < argc; ++i) {
        programs.push_back(program(fs::path(argv[i]).parent_path().filename().string() + "/" +
                                       fs::path(argv[i]).filename().string(),
                                   {fs::absolute(argv[i]).string()}));
    }

    std::printf("load before: %s\n", loadAverage().c_str());
    for (int round = 0; round <= rounds; ++round) {
        std::printf("round %d (load %s)\n", round, loadAverage().c_str());
        for (std::size_t i = 0; i < programs.size(); ++i) {
            measure(display, programs[(i + round) % programs.size()], round > 0);
        }
    }
    fs::remove_all(home);
    std::printf("load after: %s\n\n", loadAverage().c_str());

    const Program& bare = programs[1];
    if (bare.startMs.empty()) return 1;
    std::printf("%-20s %6s %14s %7s %10s %7s %14s %7s\n", "median", "runs", "first paint ms",
                "x bare", "PSS MB", "x bare", "private MB", "x bare");
    for (const Program& p : programs) {
        if (p.startMs.empty()) {
            std::printf("%-20s %6d\n", p.name.c_str(), 0);
            continue;
        }
        const double ms = median(p.startMs);
        const double pss = median(p.pssMb);
        const double own = median(p.privateMb);
        std::printf("%-20s %6zu %14.0f %7.2f %10.1f %7.2f %14.1f %7.2f\n", p.name.c_str(),
                    p.startMs.size(), ms, ms / median(bare.startMs), pss, pss / median(bare.pssMb),
                    own, own / median(bare.privateMb));
    }
    std::printf("(%d rounds; memory one second after the first paint)\n", rounds);
    XCloseDisplay(display);
    return 0;
}
