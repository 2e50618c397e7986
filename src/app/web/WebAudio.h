#pragma once
// Sound through the page's Web Audio: every clip is synthesised from its name
// here and handed to the page once; each audio source plays on a channel of its
// own, one-shots overlap. Browsers start audio only after the player's first
// tap, so until then sounds are silently skipped; the scene's clips are made
// ahead, between frames, so the first round does not wait on synthesis.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Audio.h"

namespace eggspin {

class WebAudio final : public IAudio {
public:
    void Play(int channel, std::string_view clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    void PlayOneShot(int channel, std::string_view clip, float volume) override;
    // Everything holds still while the page is hidden.
    void SetPaused(bool paused);
    // Clips to make ahead of their first play; MakeNext makes one, false when none is left.
    void MakeAhead(const std::vector<std::string>& clips);
    bool MakeNext();

private:
    // False while the page has no running audio yet.
    bool Ensure(std::string_view clip);
    std::unordered_set<std::string> sent_;
    std::vector<std::string> ahead_;
    std::unordered_map<std::string, std::vector<float>> made_;  // not yet sent
};

}  // namespace eggspin
