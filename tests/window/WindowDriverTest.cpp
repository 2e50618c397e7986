// The window paths: a real window under a virtual X server, SDL's offscreen
// driver, and no display at all. Each must show the same frame the pinned
// software renderer draws, within the small differences between backends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "ImageProbe.h"
#include "PngReader.h"
#include "TestScene.h"
#include "app/sdl/WindowFrontEnd.h"
#include "app/sdl/WindowPlacement.h"
#include "platform/Button.h"

namespace eggspin {
namespace {

// Odd numbers are red and even ones blue, so neighbours contrast, except 25 and 1, which meet on
// the rim and are both red.
Color PanelColour(int k) { return k % 2 ? Color::Rgba8(230, 60, 40) : Color::Rgba8(60, 110, 230); }

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // Passing null as the value removes the variable for the scope. The name is kept as a bare
    // pointer, so it must outlive this object; string literals do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may no longer hold it once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that did not exist before is removed again, since unset and empty are
        // different states.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A private X server for the tests that need a display.
class VirtualDisplay {
public:
    // `screen` is Xvfb's WIDTHxHEIGHTxDEPTH.
    bool Start(const std::string& screen = "1280x1400x24") {
        // Test processes run side by side: start from a number of our own and check the server is ours.
        if (!OnPath("Xvfb")) return false;
        const int first = 91 + static_cast<int>(::getpid() % 300);
        for (int n = first; n < first + 40 && pid_ <= 0; ++n) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            display_ = ":" + std::to_string(n);
            pid_ = Launch(display_, screen);
            if (pid_ <= 0) return false;
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            bool exited = false;
            for (int i = 0; i < 100 && !exited && !std::filesystem::exists(socket); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                exited = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
            }
            // Give a server that lost the race for this number a moment to notice and exit.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!exited) exited = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
            if (exited)
                pid_ = 0;
            else if (!std::filesystem::exists(socket))
                Stop();
        }
        return pid_ > 0;
    }
    static bool OnPath(const std::string& program) {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        for (size_t at = 0; at <= dirs.size();) {
            const size_t end = std::min(dirs.find(':', at), dirs.size());
            if (::access((dirs.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
            at = end + 1;
        }
        return false;
    }
    // The server's output goes nowhere, and it ends with this process even if a test crashes.
    static pid_t Launch(const std::string& display, const std::string& screen) {
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(1);
        const int null = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3; ++fd) ::dup2(null, fd);
        // No reset when the last window closes: a test that opens a second one would find it mid-reset.
        const char* argv[] = {"Xvfb",      display.c_str(), "-screen",  "0",    screen.c_str(),
                              "-nolisten", "tcp",           "-noreset", nullptr};
        ::execvp("Xvfb", const_cast<char**>(argv));
        ::_exit(127);
    }
    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    ~VirtualDisplay() { Stop(); }
    const std::string& Name() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

class WindowDriverTest : public ::testing::Test {
protected:
    // One server is shared by the whole suite. When it cannot start, display_ stays null and the
    // tests that need it skip themselves.
    static void SetUpTestSuite() {
        display_ = new VirtualDisplay;
        if (!display_->Start()) {
            delete display_;
            display_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    // The same scene drawn by the pinned software renderer.
    RgbaImage Reference() {
        WindowOptions options;
        options.softwareRenderer = true;
        WindowFrontEnd reference(scene, options, log);
        return reference.Capture();
    }
    // Share of pixels, from 0 to 1, whose red, green or blue differs by more than 60; alpha is
    // ignored. The second image is read at the first one's indexes, so it must be at least as
    // large.
    static double DifferingShare(const RgbaImage& a, const RgbaImage& b) {
        long differing = 0;
        for (size_t i = 0; i < a.pixels.size(); i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a.pixels[i + c] - b.pixels[i + c]));
            differing += d > 60;
        }
        return static_cast<double>(differing) / static_cast<double>(a.pixels.size() / 4);
    }

    void SetUp() override {
        scene.BuildTable(PanelColour);
        scene.AddLabel(scene.canvas, "Title", "Eggspin 球", {0, 520, 0}, 56)->outline = true;
        scene.AddSprite(scene.canvas, "Egg", "egg_Lv10", {-200, -520}, {90, 120}, Color::White(), 8);
        scene.Step(1.0 / 60);
    }

    // What the front end logged, to tell why a window did not open.
    std::string Logged() const {
        std::string all;
        for (const auto& e : log.Entries()) all += e.text + "\n";
        return all;
    }

    static VirtualDisplay* display_;
    test::TestScene scene;
    MemoryLog log;
};
VirtualDisplay* WindowDriverTest::display_ = nullptr;

TEST_F(WindowDriverTest, AWindowUnderAVirtualDisplayShowsTheSoftwareFrame) {
    if (!display_) GTEST_SKIP() << "Xvfb is not available";
    // SDL reads these variables when its video starts, so they must be set before a front end is
    // opened.
    ScopedEnv x("DISPLAY", display_->Name().c_str());
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    const RgbaImage reference = Reference();

    const std::string path = ::testing::TempDir() + "/eggspin_xvfb_shot.png";
    // Without this a picture from an earlier run could be read back and hide a failed write.
    std::filesystem::remove(path);
    WindowOptions options;
    options.screenshot = path;
    WindowFrontEnd window(scene, options, log);
    ASSERT_EQ(window.Run(), 0);
    // If the front end had fallen back to drawing in memory, the comparison below would set
    // software against software and prove nothing about the window.
    EXPECT_FALSE(window.OnSoftwareSurface());
    const auto shot = test::ReadPng(path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, reference.width);
    ASSERT_EQ(shot->height, reference.height);
    EXPECT_LT(DifferingShare(*shot, reference), 0.02);
}

TEST_F(WindowDriverTest, ClicksInTheWindowReachButtonsInCanvasUnits) {
    if (!display_) GTEST_SKIP() << "Xvfb is not available";
    ScopedEnv x("DISPLAY", display_->Name().c_str());
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    // A window taller than 9:16: the canvas grows to its shape (720 x 1387 units).
    WindowOptions options;
    options.width = 540;
    options.height = 1040;
    WindowFrontEnd window(scene, options, log);
    ASSERT_TRUE(window.Open()) << Logged();
    int clicks = 0;
    auto* button =
        scene.AddSprite(scene.canvas, "Btn", "ui_button", {-200, 300}, {120, 80})->gameObject().AddComponent<Button>();
    button->onClick = [&] { ++clicks; };
    scene.Step(1.0 / 60);

    // Canvas (-200, 300) is logical (160, 393.5): window (120, 295) at scale 0.75.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window.NativeWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 120;
        e.button.y = 295;
        SDL_PushEvent(&e);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) window.HandleEvent(e);
    scene.Step(1.0 / 60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowDriverTest, PlayingOpensToFitTheScreenAndReopensWhereItWasLeft) {
    // A wide laptop screen, where a window of the canvas's own 540 x 960 hides the header and START.
    VirtualDisplay laptop;
    if (!laptop.Start("1280x720x24")) GTEST_SKIP() << "Xvfb is not available";
    ScopedEnv x("DISPLAY", laptop.Name().c_str());
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("eggspin_window_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    WindowOptions options;
    options.fitToScreen = true;
    options.placementFile = dir / WindowPlacement::kFileName;
    auto sizeOf = [](SDL_Window* w) {
        ScreenRect r;
        SDL_GetWindowPosition(w, &r.x, &r.y);
        SDL_GetWindowSize(w, &r.w, &r.h);
        return r;
    };
    {
        // 90 % of the screen's height, landscape like the screen, centred: all of it on the screen.
        WindowFrontEnd window(scene, options, log);
        ASSERT_TRUE(window.Open()) << Logged();
        EXPECT_EQ(sizeOf(window.NativeWindow()), (ScreenRect{64, 36, 1152, 648}));
        // The player resizes it and moves it; closing keeps that.
        SDL_SetWindowSize(window.NativeWindow(), 900, 500);
        SDL_SetWindowPosition(window.NativeWindow(), 50, 60);
        for (int i = 0; i < 20 && sizeOf(window.NativeWindow()) != ScreenRect{50, 60, 900, 500}; ++i) {
            SDL_PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        SDL_Event event{};
        event.type = SDL_QUIT;
        EXPECT_FALSE(window.HandleEvent(event));

        // The canvas takes the window's shape: the scene reaches both edges, no bars.
        const RgbaImage frame = window.Capture();
        ASSERT_EQ(frame.width, 900);
        auto brightness = [&](int px, int py) {
            const uint8_t* p = frame.At(px, py);
            return p[0] + p[1] + p[2];
        };
        EXPECT_GT(brightness(20, 250), 30);
        EXPECT_GT(brightness(880, 250), 30);
        int lit = 0;  // the canvas's middle column shows the scene
        for (int py = 0; py < 500; py += 10) lit += brightness(450, py) > 30;
        EXPECT_GT(lit, 10);
    }
    EXPECT_EQ(WindowPlacement::Load(options.placementFile), (ScreenRect{50, 60, 900, 500}));
    {
        WindowFrontEnd window(scene, options, log);
        ASSERT_TRUE(window.Open()) << Logged();
        EXPECT_EQ(sizeOf(window.NativeWindow()), (ScreenRect{50, 60, 900, 500}));
    }
    std::filesystem::remove_all(dir);
}

TEST_F(WindowDriverTest, SdlsOffscreenDriverNeedsNoDisplay) {
    ScopedEnv x("DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    const RgbaImage reference = Reference();
    WindowOptions options;
    options.screenshot = "unused";
    WindowFrontEnd window(scene, options, log);
    if (!window.Open()) GTEST_SKIP() << "this SDL has no offscreen driver";
    EXPECT_FALSE(window.OnSoftwareSurface());
    const RgbaImage shot = window.Capture();
    ASSERT_EQ(shot.width, reference.width);
    EXPECT_LT(DifferingShare(shot, reference), 0.02);
}

TEST_F(WindowDriverTest, WithoutAnyDisplayTheScreenshotIsDrawnInMemory) {
    ScopedEnv x("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    const std::string path = ::testing::TempDir() + "/eggspin_nodisplay_shot.png";
    std::filesystem::remove(path);
    WindowOptions options;
    options.screenshot = path;
    options.after = 0.1;
    WindowFrontEnd window(scene, options, log);
    ASSERT_EQ(window.Run(), 0);
    EXPECT_TRUE(window.OnSoftwareSurface());
    EXPECT_TRUE(log.Contains("drawing the screenshot in memory"));
    const auto shot = test::ReadPng(path);
    ASSERT_TRUE(shot);
    const Vec2 at = test::TestScene::Project(scene.panels[0]->WorldPosition());
    const test::Rgb panel = test::ImageProbe(*shot).At({at.x, at.y - 21});
    EXPECT_TRUE(panel.r > 170 && panel.b < 90) << panel;

    // Playing needs a window: without a display it fails with a clear line, not a crash.
    WindowFrontEnd player(scene, WindowOptions{}, log);
    EXPECT_EQ(player.Run(), 1);
    EXPECT_TRUE(log.Contains("no display: no video driver"));
    EXPECT_TRUE(log.Contains("--headless"));
}

}  // namespace
}  // namespace eggspin
