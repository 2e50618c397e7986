// The window front-end under load: start-up to the first frame shown, CPU per
// frame of a round in play (logic + drawing + present, vsync off) and peak
// memory. Run it with a display (xvfb-run -s "-screen 0 540x960x24").
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/InMemoryServices.h"
#include "app/WindowClient.h"
#include "app/sdl/WindowFrontEnd.h"
#include "platform/Log.h"
#include "table/GeneralGameUIManager.h"

using namespace eggspin;

namespace {

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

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

}  // namespace

int main(int argc, char** argv) {
    // -v: a line for every slow frame (and every five seconds) of what it drew and painted again.
    const bool verbose = argc > 1 && std::string(argv[1]) == "-v";
    const auto started = std::chrono::steady_clock::now();
    StderrLog log;
    InMemoryServices services;
    SessionOptions options = services.Options(9);
    options.log = &log;       // the slow-frame lines go to the terminal
    options.clock = nullptr;  // the system clock, as a player's game has
    GameSession session(options);
    Client client(session);
    WindowOptions wo;
    wo.vsync = false;
    wo.sound = false;
    WindowFrontEnd front(client, wo, log);
    if (!front.Open() || !front.NativeWindow()) {
        std::fprintf(stderr, "no window: run under a display (xvfb-run)\n");
        return 1;
    }
    SDL_Renderer* renderer = SDL_GetRenderer(front.NativeWindow());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    front.Renderer()->Render(session.world(), session.CanvasRoot(), session.TableRoot());
    SDL_RenderPresent(renderer);
    const double firstFrameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

    GeneralGameUIManager::nBingoLandBet = 50;
    GeneralGameUIManager::nSugorokuBet = 50;
    GeneralGameUIManager::nRockCrushBet = 50;
    GeneralGameUIManager::nColorBlastBet = 50;
    session.Controller()->onClickStartBtn();
    std::vector<double> frames;
    frames.reserve(3600);
    for (int i = 0; i < 60 * 50; ++i) {  // 50 seconds of a round: launches, landings, all four boards busy
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        const double t0 = cpuSeconds();
        session.Step(1.0 / 60);
        const double t1 = cpuSeconds();
        front.Renderer()->Render(session.world(), session.CanvasRoot(), session.TableRoot());
        const double t2 = cpuSeconds();
        SDL_RenderPresent(renderer);
        const double t3 = cpuSeconds();
        frames.push_back((t3 - t0) * 1000.0);
        if (verbose && (i % 300 == 0 || frames.back() > 6)) {
            const auto& s = front.Renderer()->LastStats();
            const auto& l = front.Renderer()->LayerStats();
            std::printf(
                "frame %4d: %6.2f ms (logic %.2f, drawing %.2f, present %.2f), %d calls, items %d steady, "
                "%d restless, %d moving, %d areas (%ld px) painted again, %d turned (%d painted)\n",
                i, frames.back(), (t1 - t0) * 1e3, (t2 - t1) * 1e3, (t3 - t2) * 1e3, s.calls, l.steadyItems,
                l.restlessItems, l.movingItems, l.repaintedAreas, l.repaintedPixels, s.turned, s.repainted);
        }
    }
    std::sort(frames.begin(), frames.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("renderer %s\n", info.name);
    std::printf("first frame shown after %.1f ms\n", firstFrameMs);
    std::printf("CPU per frame over %zu frames: median %.2f ms, p99 %.2f ms, max %.2f ms\n", frames.size(),
                frames[frames.size() / 2], frames[frames.size() * 99 / 100], frames.back());
    if (verbose)
        for (int q : {50, 80, 85, 90, 95, 98, 99})
            std::printf("p%d %.2f ms\n", q, frames[frames.size() * static_cast<size_t>(q) / 100]);
    std::printf("peak RSS %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
