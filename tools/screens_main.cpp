// Takes a screenshot of each screen of the game, for looking at them:
//   eggspin_screens OUTDIR [--size WxH] [--language en|zh|ja] [name ...]
// Screens: betting broke held opening countup coinflight bigwin reward coach1..coach4 round think sugoroku rockcrush
// colorblast result rules menu support help offer video
//          eggchance eggchancehits chancefast bingochance jackpot levelup levelupintro levelupladder diamond
//          diamondrules
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/InMemoryServices.h"
#include "app/ScreenTour.h"
#include "app/SessionClient.h"
#include "app/draw/PngWriter.h"
#include "app/sdl/WindowFrontEnd.h"
#include "core/GameTexts.h"
#include "core/ProfileKeys.h"

using namespace eggspin;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: eggspin_screens OUTDIR [--size WxH] [--language en|zh|ja] [screen ...]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<std::string> names(argv + 2, argv + argc);
    // The window's size in points (540x960 unless told).
    int width = 540, height = 960;
    if (names.size() >= 2 && names[0] == "--size") {
        if (std::sscanf(names[1].c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "--size wants WxH, as 1080x1920\n");
            return 2;
        }
        names.erase(names.begin(), names.begin() + 2);
    }
    // The language the screens speak (English unless told).
    std::string language = "en";
    if (names.size() >= 2 && names[0] == "--language") {
        language = names[1];
        if (!LanguageOfCode(language)) {
            std::fprintf(stderr, "--language wants en, zh or ja\n");
            return 2;
        }
        names.erase(names.begin(), names.begin() + 2);
    }
    if (names.empty())
        for (const auto& [name, _] : ScreenTour()) names.push_back(name);
    for (const auto& name : names) {
        auto it = ScreenTour().find(name);
        if (it == ScreenTour().end()) {
            std::fprintf(stderr, "no screen %s\n", name.c_str());
            continue;
        }
        InMemoryServices services;
        // Only the coach-mark screens show the first-round guide.
        if (!name.starts_with("coach")) services.store.SetInt(ProfileKeys::GuideShown, 1);
        services.store.SetString(ProfileKeys::Language, language);
        SessionOptions options = services.Options(11);
        // The video screen needs the simulated network the game plays with.
        if (name == "video") options.adNetwork = nullptr;
        GameSession session(options);
        it->second(session);
        SessionClient client(session);
        WindowOptions wo;
        wo.softwareRenderer = true;
        wo.sound = false;
        wo.width = width;
        wo.height = height;
        WindowFrontEnd front(client, wo, services.log);
        // One frame on the window's own shape first: what follows its targets (the coach
        // marks) moves in the frame after the layout.
        if (front.Open()) session.Step(1.0 / 60);
        const RgbaImage image = front.Capture();
        const std::string path = dir + "/" + name + ".png";
        std::printf("%s %s\n", path.c_str(), PngWriter::Write(path, image) ? "written" : "FAILED");
    }
    return 0;
}
