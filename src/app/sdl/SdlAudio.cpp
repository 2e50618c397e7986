/*
 * Synthesises clips by name, converts them to the device's format and plays them on mixer
 * channels. A Play or PlayOneShot that finds no clip notes the request and queues the name for a
 * maker thread, which only produces samples; TakeMadeClips later turns these into chunks and
 * starts what waited. makerMutex_ guards toMake_, made_ and stopping_. The clips, asked_ and the
 * waiting lists are used without it, so the public methods must not run on several threads at
 * once.
 */
#include "app/sdl/SdlAudio.h"

#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "app/draw/ClipSynth.h"

namespace eggspin {
namespace {

// Channels 0..kSourceChannels-1 belong to audio sources; the rest serve one-shots.
constexpr int kSourceChannels = 8;
// Leaves channels 8 to 31 for one-shots.
constexpr int kAllChannels = 32;

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA prints several lines of its own to stderr before SDL
// gives up on it; our single log line below says the same, so its output is muted.
// SDL loads the library itself, so it is only looked up here, never linked.
void MuteAlsaMessages() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaMessage);
    // Kept open: the handler must stay in place for as long as ALSA may call it.
}

// Rounds to the nearest mixer step after clamping: 0.5 gives 64 of 128, 0.3 gives 38, and anything
// above 1 gives 128.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

SdlAudio::SdlAudio(ILog& log) : log_(log) { open_ = Open(); }

// Tries the real device, then the dummy driver. startedSubsystem_ records whether SDL audio was
// started here, so that only then is it shut down here.
bool SdlAudio::Open() {
    MuteAlsaMessages();
    auto tryOpen = [this] {
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
            startedSubsystem_ = true;
        }
        return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    };
    if (!tryOpen()) {
        // No sound card: the dummy driver keeps the same timing, without output.
        const std::string why = SDL_GetError();
        // SDL picks its driver when the subsystem starts, so it is stopped before the variable
        // below is set.
        if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedSubsystem_ = false;
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!tryOpen()) {
            log_.Warning("SdlAudio: no sound device (" + why + ") and no dummy driver either: " + SDL_GetError());
            return false;
        }
        dummy_ = true;
        log_.Warning("SdlAudio: no sound device (" + why + "), playing silently on the dummy driver");
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have settled on other values than those asked for. Clips are built to what it
    // reports, so this comes before any clip is made.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        frequency_ = frequency;
        format_ = format;
        channels_ = channels;
    }
    Mix_AllocateChannels(kAllChannels);
    // A reserved channel is passed over when the mixer picks a free one, so a one-shot cannot take
    // a source's channel.
    Mix_ReserveChannels(kSourceChannels);
    return true;
}

SdlAudio::~SdlAudio() {
    if (maker_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(makerMutex_);
            // Set under the lock so the maker cannot miss it between testing its condition and
            // going to sleep. A clip already being made is finished before the join returns.
            stopping_ = true;
        }
        makerWake_.notify_all();
        maker_.join();
    }
    if (open_) {
        // Nothing may still be reading the samples when the clips are cleared.
        Mix_HaltChannel(-1);
        clips_.clear();  // chunks go before the device closes
        Mix_CloseAudio();
    }
    if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::SetPaused(bool paused) {
    if (!open_) return;
    // Remembered as well as applied, because a clip that starts later must be paused on its own
    // channel.
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void SdlAudio::Preload(std::span<const std::string> clipNames) {
    for (const std::string& name : clipNames)
        if (!name.empty()) ClipFor(name);
}

// Runs on the maker thread as well as the caller's, so it must keep to the log and the format
// fields, which stay as Open left them.
bool SdlAudio::MakePcm(std::string_view name, std::vector<uint8_t>& pcm) const {
    const std::vector<float> mono = ClipSynth::Synthesize(name, frequency_);
    // Mix_QuickLoad_RAW wants the device's own format.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, frequency_, format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        log_.Warning(std::string("SdlAudio: cannot convert clip ") + std::string(name) + ": " + SDL_GetError());
        return false;
    }
    cvt.len = static_cast<int>(mono.size() * sizeof(float));
    // The conversion works in place and may need more room than its input on the way, hence
    // len_mult. For 16-bit stereo, 44100 mono floats are 176400 bytes going in and also 176400
    // coming out, and the buffer is cut to that length at the end.
    pcm.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(pcm.data(), mono.data(), static_cast<size_t>(cvt.len));
    cvt.buf = pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        log_.Warning(std::string("SdlAudio: cannot convert clip ") + std::string(name) + ": " + SDL_GetError());
        return false;
    }
    pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    return true;
}

// The samples move into the clip before the chunk is made, since the chunk points at them. Moving
// the clip into the map keeps the vector's storage where it is, so that pointer stays good.
Mix_Chunk* SdlAudio::Keep(std::string name, std::vector<uint8_t> pcm) {
    Clip clip;
    clip.pcm = std::move(pcm);
    clip.chunk.reset(Mix_QuickLoad_RAW(clip.pcm.data(), static_cast<Uint32>(clip.pcm.size())));
    if (!clip.chunk) {
        log_.Warning("SdlAudio: cannot load clip " + name + ": " + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* raw = clip.chunk.get();
    clips_.emplace(std::move(name), std::move(clip));
    return raw;
}

Mix_Chunk* SdlAudio::ClipFor(std::string_view name) {
    if (!open_ || name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.chunk.get();
    std::vector<uint8_t> pcm;
    return MakePcm(name, pcm) ? Keep(std::string(name), std::move(pcm)) : nullptr;
}

Mix_Chunk* SdlAudio::MadeClip(std::string_view name) {
    if (!open_ || name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.chunk.get();
    // Already with the maker: asking again would make the clip twice and upset the count
    // FinishClips waits on.
    if (std::find(asked_.begin(), asked_.end(), name) != asked_.end()) return nullptr;
    asked_.emplace_back(name);
    {
        std::lock_guard<std::mutex> lock(makerMutex_);
        toMake_.emplace_back(name);
    }
    // Started at the first clip that was not preloaded.
    if (!maker_.joinable()) maker_ = std::thread([this] { MakeClips(); });
    makerWake_.notify_one();
    return nullptr;
}

void SdlAudio::MakeClips() {
    std::unique_lock<std::mutex> lock(makerMutex_);
    for (;;) {
        makerWake_.wait(lock, [this] { return stopping_ || !toMake_.empty(); });
        if (stopping_) return;
        Made made{std::move(toMake_.front()), {}};
        toMake_.pop_front();
        // Released during the slow part, so the game can queue names and collect clips meanwhile.
        lock.unlock();
        // A failure is handed back too, with no samples, so that its name leaves asked_ and its
        // waiting requests are dropped.
        if (!MakePcm(made.name, made.pcm)) made.pcm.clear();
        lock.lock();
        made_.push_back(std::move(made));
        madeOne_.notify_all();
    }
}

void SdlAudio::TakeMadeClips() {
    std::vector<Made> made;
    {
        std::lock_guard<std::mutex> lock(makerMutex_);
        // Swapped out so the lock is not held while chunks are made and started.
        made.swap(made_);
    }
    for (Made& m : made) {
        // Taken off whether or not it worked, so a failed clip can be asked for again.
        asked_.erase(std::remove(asked_.begin(), asked_.end(), m.name), asked_.end());
        Mix_Chunk* chunk = m.pcm.empty() ? nullptr : Keep(m.name, std::move(m.pcm));
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            if (it->second.clip != m.name) {
                ++it;
                continue;
            }
            if (chunk) StartOnSource(it->first, chunk, it->second.volume, it->second.loop);
            it = waiting_.erase(it);
        }
        for (auto it = waitingOneShots_.begin(); it != waitingOneShots_.end();) {
            if (it->clip != m.name) {
                ++it;
                continue;
            }
            if (chunk) StartOneShot(chunk, it->volume);
            it = waitingOneShots_.erase(it);
        }
    }
}

void SdlAudio::FinishClips() {
    {
        std::unique_lock<std::mutex> lock(makerMutex_);
        // Each asked name yields one entry in made_, and both stay until taken: with three asked
        // and two made it waits, with none asked it returns at once.
        madeOne_.wait(lock, [this] { return made_.size() >= asked_.size(); });
    }
    TakeMadeClips();
}

// A source keeps the channel it first gets. The ninth source gets 8 % 8 = 0 and shares channel 0
// with the first, so starting one cuts off the other.
int SdlAudio::ChannelOf(int source) {
    if (auto it = sourceChannels_.find(source); it != sourceChannels_.end()) return it->second;
    // More sources than reserved channels share them in turn.
    const int channel = nextChannel_++ % kSourceChannels;
    sourceChannels_.emplace(source, channel);
    return channel;
}

void SdlAudio::StartOnSource(int source, Mix_Chunk* chunk, float volume, bool loop) {
    const int channel = ChannelOf(source);
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (paused_) Mix_Pause(channel);  // made while the game was away: it waits with the rest
}

void SdlAudio::StartOneShot(Mix_Chunk* chunk, float volume) {
    // Held across both calls so the first samples already play at this volume.
    SDL_LockAudio();
    // With no free channel this is -1 and the sound is dropped.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    if (channel >= 0 && paused_) Mix_Pause(channel);
    SDL_UnlockAudio();
}

void SdlAudio::Play(int source, std::string_view clip, float volume, bool loop) {
    if (!open_) return;
    // Silences the old clip even when the new one is not made yet, and drops any older request, so
    // only the latest Play can start. An empty name just stops the source.
    Mix_HaltChannel(ChannelOf(source));
    waiting_.erase(source);
    Mix_Chunk* chunk = MadeClip(clip);
    if (!chunk) {
        if (!clip.empty()) waiting_[source] = {std::string(clip), volume, loop};
        return;
    }
    StartOnSource(source, chunk, volume, loop);
}

void SdlAudio::Stop(int source) {
    if (!open_) return;
    // Without this a clip still being made would start after the stop.
    waiting_.erase(source);
    if (auto it = sourceChannels_.find(source); it != sourceChannels_.end()) Mix_HaltChannel(it->second);
}

void SdlAudio::SetVolume(int source, float volume) {
    if (!open_) return;
    // The waiting request carries its own volume and would otherwise bring back the old one when
    // it starts.
    if (auto it = waiting_.find(source); it != waiting_.end()) it->second.volume = volume;
    Mix_Volume(ChannelOf(source), MixVolume(volume));
}

void SdlAudio::PlayOneShot(int, std::string_view clip, float volume) {
    if (!open_ || volume <= 0) return;
    Mix_Chunk* chunk = MadeClip(clip);
    if (!chunk) {
        // Requests pile up rather than replace each other: two for the same unmade clip both play
        // once it is made.
        if (!clip.empty()) waitingOneShots_.push_back({std::string(clip), volume, false});
        return;
    }
    StartOneShot(chunk, volume);
}

}  // namespace eggspin
