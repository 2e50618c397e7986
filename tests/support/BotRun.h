#pragma once
// A bot run on a fresh headless game, frame by frame until it is done or stuck;
// its landings can be written as the command line's CSV.
#include <ostream>

#include "app/Bot.h"
#include "app/GameSession.h"
#include "app/InMemoryServices.h"
#include "app/LandingRecorder.h"
#include "table/ScriptedLandings.h"

namespace eggspin::test {

struct BotRun {
    bool physics = false;
    std::ostream* csv = nullptr;
    ScriptedLandings::Draws draws = ScriptedLandings::Draws::LikeTheTable;
    size_t logLines = 2000;  // the memory log keeps the newest lines only

    BotReport Play(BotOptions bot) const {
        InMemoryServices services;
        services.log.KeepNewest(logLines);
        SessionOptions options = services.Options(bot.seed);
        options.scriptedLandings = !physics;
        GameSession session(options);
        if (session.Landings()) session.Landings()->SetDraws(draws);
        if (csv) LandingRecorder::Attach(*session.Controller(), *csv);
        Bot player(session, bot, &services.ads);
        while (!player.Done() && !player.Stuck()) {
            player.Act();
            session.Step(1.0 / 60);
        }
        return player.Report();
    }
};

}  // namespace eggspin::test
