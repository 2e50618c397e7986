/*
 * Turns a player's progress into a text of a header and key=value lines, and back. Fields is the
 * one list of keys and ranges: Write takes its order from it, and Read checks every line against
 * it and then that no key is missing. Read touches no storage; Apply puts the values it returned
 * into the store as a separate step, so a refused text changes nothing.
 */
#include "table/SaveFile.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <vector>

#include "chance/levelup/LevelUPGameUIManager.h"
#include "core/Global.h"
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "core/StoredNumber.h"

namespace eggspin {
namespace {

// Both bounds are inclusive, and 64 bits wide because the time field goes beyond 32.
struct Field {
    std::string key;
    int64_t lowest, highest;
};

// Every value a save carries, with the range the game loads without complaint.
const std::vector<Field>& Fields() {
    // Built once, on first use. The lookups hand out pointers into this vector, so it must not
    // change afterwards.
    static const std::vector<Field> fields = [] {
        std::vector<Field> f = {
            {std::string(ProfileKeys::PlayerLevel), 0, 1'000'000},
            {std::string(ProfileKeys::PlayerCoin), 0, Global::MAX_COIN},
            {std::string(ProfileKeys::PlayerDiamond), 0, Global::MAX_DIAMOND},
            {std::string(ProfileKeys::BingoTime), -1, Global::BINGO_TIME_MAX},
            // Seconds since 1970; up to the year 9999.
            {std::string(ProfileKeys::SystemTime), 0, 253'402'300'799},
            {std::string(ProfileKeys::TotalBet), 0, INT32_MAX},
            {std::string(ProfileKeys::Sound), 0, 1},
            {std::string(ProfileKeys::LevelUpStage), -1, LevelUPGameUIManager::LAST_STAGE},
            {std::string(ProfileKeys::GuideShown), 0, 1},
        };
        // Each egg slot has its own key, so changing EGG_SLOT_COUNT changes which texts Read
        // accepts.
        for (int slot = 0; slot < MainGameManager::EGG_SLOT_COUNT; ++slot)
            f.push_back({ProfileKeys::PlayerGetEggs(slot), Global::EGG_NONE, Global::EGG_KIND_COUNT - 1});
        return f;
    }();
    return fields;
}

const Field* FieldFor(std::string_view key) {
    for (const Field& f : Fields())
        if (f.key == key) return &f;
    return nullptr;
}

}  // namespace

// Most values come from the profile in memory, but the level-up stage and the guide flag are read
// from the store, with -1 and 0 as defaults. Coins and diamonds are capped so that they stay
// within the range Read accepts.
std::string SaveFile::Write(const MainGameManager& p, IPreferenceStore& store, int64_t utcSeconds) {
    // While trayInPlay is set the eggs come from WithoutTray, so the saved slots may differ from
    // nPlayerGetEggs.
    const auto eggs = p.trayInPlay ? MainGameManager::WithoutTray(p.nPlayerGetEggs) : p.nPlayerGetEggs;
    // Each key in Fields needs an entry here or in the egg loop. One left out would be written
    // with nothing after the '=', and Read would refuse the whole text.
    Values values = {
        {std::string(ProfileKeys::PlayerLevel), std::to_string(p.nPlayerLevel)},
        {std::string(ProfileKeys::PlayerCoin), std::to_string(std::min(p.nPlayerCoin, Global::MAX_COIN))},
        {std::string(ProfileKeys::PlayerDiamond), std::to_string(std::min(p.nPlayerDiamond, Global::MAX_DIAMOND))},
        {std::string(ProfileKeys::BingoTime), std::to_string(p.nBingoTime)},
        // The furthest time the profile has seen: a clock wound forward and back lends nothing
        // again on the device the save is carried to.
        {std::string(ProfileKeys::SystemTime), std::to_string(std::max(utcSeconds, p.furthestTimeSeen))},
        {std::string(ProfileKeys::TotalBet), std::to_string(p.nTotalBet)},
        {std::string(ProfileKeys::Sound), std::to_string(p.bSound)},
        {std::string(ProfileKeys::LevelUpStage),
         std::to_string(StoredNumber::Int(store, ProfileKeys::LevelUpStage, -1))},
        {std::string(ProfileKeys::GuideShown), std::to_string(StoredNumber::Int(store, ProfileKeys::GuideShown, 0))},
    };
    for (int slot = 0; slot < MainGameManager::EGG_SLOT_COUNT; ++slot)
        values[ProfileKeys::PlayerGetEggs(slot)] = std::to_string(eggs[static_cast<size_t>(slot)]);
    std::string text(kHeader);
    text += '\n';
    // In the order a reader expects: the fields as listed, not sorted.
    for (const Field& f : Fields()) text += f.key + '=' + values[f.key] + '\n';
    return text;
}

// Accepts a text only as a whole: the header, then each known key exactly once with a number in
// its range. The lines may come in any order.
SaveFile::Reading SaveFile::Read(std::string_view text) {
    Reading r;
    // Clears what was read so far, so a Reading with an error never carries part of a save.
    const auto refuse = [&r](std::string why) {
        r.values.clear();
        r.error = std::move(why);
        return r;
    };
    if (text.size() > kMaxBytes) return refuse("the file is too big to be an Eggspin save");
    // Drops the newline that Write puts after the last field; it would otherwise yield an empty
    // last line, which is refused for having no '='.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    std::vector<std::string_view> lines;
    // The <= lets an empty text yield one empty line, which then fails the header check. After the
    // last line, at becomes size + 1 and ends the loop.
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // carried through Windows
        lines.push_back(line);
        at = end + 1;
    }
    if (lines.empty() || lines[0] != kHeader) return refuse("the file is not an Eggspin save");
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const size_t eq = line.find('=');
        const std::string_view key = line.substr(0, eq);
        // A line without '=' must be refused before the value is cut out: eq + 1 would wrap round
        // to 0 and take the whole line as the value.
        const Field* field = eq == std::string_view::npos ? nullptr : FieldFor(key);
        if (!field) return refuse("line " + std::to_string(i + 1) + " is not part of an Eggspin save");
        const std::string_view value = line.substr(eq + 1);
        int64_t number = 0;
        const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The number must fill the whole value: "12a" stops at the a and is refused, as are a
        // leading space, a plus sign and a number too big for 64 bits.
        if (ec != std::errc() || p != value.data() + value.size() || number < field->lowest || number > field->highest)
            return refuse(field->key + " is " + (value.empty() ? "empty" : std::string(value)) +
                          ", not a number from " + std::to_string(field->lowest) + " to " +
                          std::to_string(field->highest));
        // Stored as reprinted from the number, so "007" becomes "7". emplace does not overwrite,
        // which is how a repeated key is noticed.
        if (!r.values.emplace(field->key, std::to_string(number)).second) return refuse(field->key + " is given twice");
    }
    for (const Field& f : Fields())
        if (!r.values.count(f.key)) return refuse(f.key + " is missing");
    return r;
}

// Does no checking of its own, so pass it the values of a Reading without an error. Only the store
// is written, not a profile already in memory, and the result is what Flush reports.
bool SaveFile::Apply(const Values& values, IPreferenceStore& store) {
    for (const auto& [key, value] : values) store.SetString(key, value);
    return store.Flush();
}

}  // namespace eggspin
