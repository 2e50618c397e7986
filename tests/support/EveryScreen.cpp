/*
 * Gives each toured screen except the video its own services and session, so nothing done on one
 * screen carries over to the next.
 */
#include "support/EveryScreen.h"

#include "app/GameSession.h"
#include "app/InMemoryServices.h"
#include "app/ScreenTour.h"
#include "core/ProfileKeys.h"

namespace eggspin::test {

void OnEveryScreen(std::span<const Phone> phones,
                   const std::function<void(const std::string& screen, const Phone&, GameSession&)>& look) {
    // front() below needs at least one phone.
    if (phones.empty()) return;
    for (const auto& [name, reach] : ScreenTour()) {
        if (name == "video") continue;  // the simulated network plays on its own thread and clock
        InMemoryServices services;
        // Stored before the session is created, and left unset for the coach screens.
        if (!name.starts_with("coach")) services.store.SetInt(ProfileKeys::GuideShown, 1);
        GameSession session(services.Options(11));
        const Phone& first = phones.front();
        session.world().SetScreen(Screen::Fit(first.width, first.height, first.insets));
        reach(session);
        for (const Phone& phone : phones) {
            session.world().SetScreen(Screen::Fit(phone.width, phone.height, phone.insets));
            // One frame runs at the new size before the callback looks.
            session.Step(1.0 / 60);
            look(name, phone, session);
        }
    }
}

}  // namespace eggspin::test
