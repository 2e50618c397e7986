/*
 * Turns clip names into float samples and passes them, with the playback calls, to JavaScript on
 * the page. Play and PlayOneShot both go through Ensure, which sends a clip's samples ahead of the
 * first play that gets through. MakeAhead queues names in ahead_ and MakeNext synthesises one per
 * call into made_; Ensure takes samples from there, or synthesises on the spot, and records the
 * name in sent_.
 */
#include "app/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

#include "app/draw/ClipSynth.h"

namespace {

constexpr int kRate = 22050;

// The page's side lives in index.html (window.eggspinAudio).
// clang-format off
EM_JS(int, eggspin_audio_ready, (), {
    return window.eggspinAudio && window.eggspinAudio.ready() ? 1 : 0;
});
// The samples reach the page as a view into wasm memory, not a copy: byte address 4096 becomes
// float index 1024. The view is good only during this call, as Ensure frees the vector when it
// returns.
EM_JS(void, eggspin_audio_clip, (const char* name, int nameLength, const float* samples, int count, int rate), {
    window.eggspinAudio.clip(UTF8ToString(name, nameLength), HEAPF32.subarray(samples >> 2, (samples >> 2) + count), rate);
});
EM_JS(void, eggspin_audio_play, (int channel, const char* name, int nameLength, float volume, int loop, int oneShot), {
    window.eggspinAudio.play(channel, UTF8ToString(name, nameLength), volume, loop !== 0, oneShot !== 0);
});
EM_JS(void, eggspin_audio_stop, (int channel), {
    if (window.eggspinAudio) window.eggspinAudio.stop(channel);
});
EM_JS(void, eggspin_audio_volume, (int channel, float volume), {
    if (window.eggspinAudio) window.eggspinAudio.volume(channel, volume);
});
EM_JS(void, eggspin_audio_pause, (int paused), {
    if (window.eggspinAudio) window.eggspinAudio.pause(paused !== 0);
});
// clang-format on

}  // namespace

namespace eggspin {

bool WebAudio::Ensure(std::string_view clip) {
    // Checked before made_ is touched, so samples made ahead stay there until the page can take
    // them.
    if (!eggspin_audio_ready()) return false;
    if (sent_.find(std::string(clip)) != sent_.end()) return true;
    auto made = made_.find(std::string(clip));
    const std::vector<float> samples =
        made != made_.end() ? std::move(made->second) : ClipSynth::Synthesize(clip, kRate);
    if (made != made_.end()) made_.erase(made);
    eggspin_audio_clip(clip.data(), static_cast<int>(clip.size()), samples.data(), static_cast<int>(samples.size()),
                       kRate);
    sent_.emplace(clip);
    return true;
}

void WebAudio::Play(int channel, std::string_view clip, float volume, bool loop) {
    if (Ensure(clip)) eggspin_audio_play(channel, clip.data(), static_cast<int>(clip.size()), volume, loop, 0);
}

void WebAudio::Stop(int channel) { eggspin_audio_stop(channel); }

void WebAudio::SetVolume(int channel, float volume) { eggspin_audio_volume(channel, volume); }

void WebAudio::PlayOneShot(int channel, std::string_view clip, float volume) {
    if (Ensure(clip)) eggspin_audio_play(channel, clip.data(), static_cast<int>(clip.size()), volume, 0, 1);
}

void WebAudio::SetPaused(bool paused) { eggspin_audio_pause(paused); }

void WebAudio::MakeAhead(const std::vector<std::string>& clips) {
    for (const std::string& clip : clips)
        if (!clip.empty() && std::find(ahead_.begin(), ahead_.end(), clip) == ahead_.end()) ahead_.push_back(clip);
}

bool WebAudio::MakeNext() {
    while (!ahead_.empty()) {
        // Names come off the back, so the clip queued last is made first.
        const std::string clip = std::move(ahead_.back());
        ahead_.pop_back();
        // A clip played since it was queued is already sent, so it is dropped without synthesis
        // and the next name is tried.
        if (sent_.count(clip) || made_.count(clip)) continue;
        made_.emplace(clip, ClipSynth::Synthesize(clip, kRate));
        return true;
    }
    return false;
}

}  // namespace eggspin
