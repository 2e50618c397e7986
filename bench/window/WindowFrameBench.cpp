// The window front-end under load: start-up to the first frame shown, time per
// frame of a round in play (logic + drawing + present, vsync off) and peak
// memory, for each window size asked for. Each size runs in a fresh process of
// its own, so its start is a cold start and its memory its own.
//
//   xvfb-run -a -s "-screen 0 1920x2000x24" eggspin_window_bench --size 540x960 --size 1080x1920
//
// Options: --size WxH (repeatable; default 540x960), --frames N (default 3000),
// --sound on|off (default on, as a player starts the game), --sprite-cache on|off (default on: the
// sprites an earlier run painted, as a player's second start has them), -v (a line per slow frame).
#include <SDL.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/InMemoryServices.h"
#include "app/WindowClient.h"
#include "app/draw/SpriteCache.h"
#include "app/sdl/WindowFrontEnd.h"
#include "platform/Log.h"
#include "table/GeneralGameUIManager.h"

extern char** environ;

using namespace eggspin;

namespace {

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Nanoseconds on the machine's monotonic clock, the same in every process.
long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

// Passes the world, the two roots and the steps on to the session. Pause, focus and quit do
// nothing here, so those window callbacks leave the measured round alone.
class Client final : public WindowClient {
public:
    explicit Client(GameSession& s) : s_(s) {}
    World& GameWorld() override { return s_.world(); }
    SceneObject* CanvasRoot() const override { return s_.CanvasRoot(); }
    SceneObject* TableRoot() const override { return s_.TableRoot(); }
    void Step(double dt) override { s_.Step(dt); }
    void OnPause() override {}
    void OnFocus() override {}
    void OnQuit() override {}

private:
    GameSession& s_;
};

// Memory resident now (the peak is the kernel's own figure at the end).
double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Settings {
    std::vector<std::string> sizes;
    int frames = 3000;
    bool sound = true;
    bool verbose = false;
    bool spriteCache = true;  // as the game starts: sprites from the cache an earlier run left
    long long since = 0;      // a child: when its parent started it
};

bool ParseSize(const std::string& s, int& w, int& h) {
    return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w >= 90 && h >= 160;
}

double Percentile(const std::vector<double>& sorted, int q) {
    return sorted[std::min(sorted.size() - 1, sorted.size() * static_cast<size_t>(q) / 100)];
}

// One size, in this process: the line for it on stdout.
int RunOne(const Settings& settings, int width, int height) {
    StderrLog log;
    InMemoryServices services;
    SessionOptions options = services.Options(9);
    options.log = &log;       // the slow-frame lines go to the terminal
    options.clock = nullptr;  // the system clock, as a player's game has
    GameSession session(options);
    Client client(session);
    WindowOptions wo;
    wo.vsync = false;
    wo.sound = settings.sound;
    wo.spriteCacheDir = settings.spriteCache ? SpriteCache::DefaultDirectory() : std::string();
    wo.width = width;
    wo.height = height;
    WindowFrontEnd front(client, wo, log);
    if (!front.Open() || !front.NativeWindow()) {
        std::fprintf(stderr, "no window: run under a display (xvfb-run)\n");
        return 1;
    }
    front.StartSound();
    SDL_Renderer* renderer = SDL_GetRenderer(front.NativeWindow());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    client.Step(1.0 / 60);
    front.ShowFrame();
    const double firstFrameMs = static_cast<double>(MonotonicNs() - settings.since) / 1e6;

    session.Controller()->round.nBingoLandBet = 50;
    session.Controller()->round.nSugorokuBet = 50;
    session.Controller()->round.nRockCrushBet = 50;
    session.Controller()->round.nColorBlastBet = 50;
    // The tap on START itself, before its frame: what the round sets going at once (its tune included).
    const auto startWall = std::chrono::steady_clock::now();
    const double startCpu = CpuSeconds();
    session.Controller()->onClickStartBtn();
    const double startCpuMs = (CpuSeconds() - startCpu) * 1e3;
    const double startWallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startWall).count();
    // The round's tune is made on a thread of its own: waited for here, so the frames' CPU is the
    // frames' own work.
    const auto tuneWall = std::chrono::steady_clock::now();
    front.FinishClips();
    const double tuneWallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tuneWall).count();
    std::vector<double> cpu, wall;
    cpu.reserve(static_cast<size_t>(settings.frames));
    wall.reserve(static_cast<size_t>(settings.frames));
    for (int i = 0; i < settings.frames; ++i) {  // 50 seconds of a round: launches, landings, all four boards busy
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        const auto w0 = std::chrono::steady_clock::now();
        const double t0 = CpuSeconds();
        client.Step(1.0 / 60);
        const double t1 = CpuSeconds();
        front.ShowFrame();
        const double t2 = CpuSeconds();
        cpu.push_back((t2 - t0) * 1000.0);
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count());
        if (settings.verbose && (i % 300 == 0 || wall.back() > 6 || cpu.back() > 4)) {
            const auto& s = front.Renderer()->LastStats();
            const auto& l = front.Renderer()->LayerStats();
            std::printf(
                "frame %4d: %6.2f ms wall, %6.2f cpu (logic %.2f), %d calls, items %d steady, "
                "%d restless, %d moving, %d areas (%ld px) painted again, %d turned (%d painted), RSS %.1f MB\n",
                i, wall.back(), cpu.back(), (t1 - t0) * 1e3, s.calls, l.steadyItems, l.restlessItems, l.movingItems,
                l.repaintedAreas, l.repaintedPixels, s.turned, s.repainted, ResidentMb());
        }
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "%dx%d: median %.2f ms, p99 %.2f ms, max %.2f ms (wall; cpu median %.2f, p99 %.2f, max %.2f) over %d "
        "frames, peak RSS %.1f MB, first frame %.1f ms, START %.2f ms (cpu %.2f, its tune made apart in %.1f ms) "
        "(%s renderer, %dx%d pixels, "
        "sound %s)\n",
        width, height, Percentile(wall, 50), Percentile(wall, 99), wall.back(), Percentile(cpu, 50),
        Percentile(cpu, 99), cpu.back(), settings.frames, static_cast<double>(usage.ru_maxrss) / 1024.0, firstFrameMs,
        startWallMs, startCpuMs, tuneWallMs, info.name, outW, outH, settings.sound ? "on" : "off");
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--size" && hasValue)
            settings.sizes.emplace_back(argv[++i]);
        else if (a == "--frames" && hasValue)
            settings.frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--sound" && hasValue)
            settings.sound = std::string(argv[++i]) != "off";
        else if (a == "--since" && hasValue)
            settings.since = std::atoll(argv[++i]);
        else if (a == "--sprite-cache" && hasValue)
            settings.spriteCache = std::string(argv[++i]) != "off";
        else if (a == "-v")
            settings.verbose = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--size WxH]... [--frames N] [--sound on|off] [--sprite-cache on|off] [-v]\n",
                         argv[0]);
            return 2;
        }
    }
    if (settings.sizes.empty()) settings.sizes.emplace_back("540x960");
    for (const std::string& size : settings.sizes) {
        int w = 0, h = 0;
        if (!ParseSize(size, w, h)) {
            std::fprintf(stderr, "bad size %s (WxH, at least 90x160)\n", size.c_str());
            return 2;
        }
    }
    if (settings.since != 0) {
        int w = 0, h = 0;
        ParseSize(settings.sizes.front(), w, h);
        return RunOne(settings, w, h);
    }
    // Each size in a process of its own, started from here: its first frame counts from the start.
    int failed = 0;
    for (const std::string& size : settings.sizes) {
        std::vector<std::string> args = {"/proc/self/exe",
                                         "--size",
                                         size,
                                         "--frames",
                                         std::to_string(settings.frames),
                                         "--sound",
                                         settings.sound ? "on" : "off",
                                         "--sprite-cache",
                                         settings.spriteCache ? "on" : "off"};
        if (settings.verbose) args.emplace_back("-v");
        args.emplace_back("--since");
        std::vector<char*> argvChild;
        for (std::string& s : args) argvChild.push_back(s.data());
        std::string since = std::to_string(MonotonicNs());
        argvChild.push_back(since.data());
        argvChild.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argvChild.data(), environ) != 0) {
            std::perror("posix_spawn");
            return 1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    return failed ? 1 : 0;
}
