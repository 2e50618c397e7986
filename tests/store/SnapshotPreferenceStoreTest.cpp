/*
 * Checks a preference store that keeps a whole profile as one text in a named slot. A map plays
 * the part of the browser's storage and outlives each store, so a second store built on the same
 * map loads what the first one flushed. Values set on a store stay pending until a flush writes
 * the complete text. Tests damage the text or make the map refuse writes, then compare the slots,
 * the reported problem and the log.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/SnapshotPreferenceStore.h"

namespace eggspin {
namespace {

// Can fail in two ways: refuse a write at once, or accept it and report trouble through Problem.
// The members are public so that tests can plant a text or a failure directly.
class Slots final : public ITextSlots {
public:
    std::optional<std::string> Read(std::string_view key) override {
        auto it = texts.find(std::string(key));
        // A slot never written gives no value, which differs from a slot holding an empty text.
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    bool Write(std::string_view key, std::string_view text) override {
        // A refused write leaves the slot's earlier text as it was.
        if (full) return false;
        texts[std::string(key)] = std::string(text);
        return true;
    }
    // The view points into the member, so it is good only until that string is changed.
    std::string_view Problem() const override { return backgroundProblem; }
    std::map<std::string, std::string> texts;
    bool full = false;
    std::string backgroundProblem;  // a write taken, then not stored
};

TEST(SnapshotPreferenceStore, AFlushedProfileIsWhatTheNextPageLoads) {
    Slots slots;
    MemoryLog log;
    {
        SnapshotPreferenceStore store(slots, "profile", log, 100);
        store.SetInt("nPlayerCoin", 990);
        // These characters would break a format of key=value lines with % escapes unless they were
        // encoded.
        store.SetString("odd", "a=b%c\nd\re");
        // Larger than 2147483647, so the value would not survive a trip through a 32-bit int.
        store.SetLong("bingoTime", 4102444800LL);
        ASSERT_TRUE(store.Flush());
        store.SetInt("nPlayerCoin", 5);  // not flushed: lost whole
    }
    SnapshotPreferenceStore again(slots, "profile", log, 200);
    EXPECT_EQ(again.GetInt("nPlayerCoin", -1), 990);
    EXPECT_EQ(again.GetString("odd", ""), "a=b%c\nd\re");
    EXPECT_EQ(again.GetLong("bingoTime", 0), 4102444800LL);
    EXPECT_FALSE(again.HasKey("missing"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SnapshotPreferenceStore, ADamagedSaveIsKeptAsideAndTheGameStartsFresh) {
    const std::string good = SnapshotPreferenceStore::Encode({{"nPlayerCoin", "10"}, {"nLevel", "3"}});
    // Each text has one fault, and one fault rejects the whole text. In the last case the first
    // nLevel=1 is well formed, yet nLevel must be missing afterwards.
    const std::string cases[] = {
        "not a profile",
        good.substr(0, good.size() - 1),  // cut short: the last line has no end
        "eggspin-profile 1\n=5\n",        // no key
        "eggspin-profile 1\nnLevel=%G1\n",
        "eggspin-profile 1\nnLevel=1\nnLevel=2\n",
    };
    for (const std::string& text : cases) {
        Slots slots;
        slots.texts["profile"] = text;
        MemoryLog log;
        // The last argument, 1234, ends the name of the slot that keeps the damaged copy.
        SnapshotPreferenceStore store(slots, "profile", log, 1234);
        EXPECT_FALSE(store.HasKey("nLevel")) << text;
        EXPECT_EQ(slots.texts["profile.corrupt-1234"], text);
        EXPECT_EQ(log.Count("kept as profile.corrupt-1234"), 1u) << text;
        // The bad text stays where it is until the fresh profile is saved over it.
        EXPECT_EQ(slots.texts["profile"], text);
    }
}

TEST(SnapshotPreferenceStore, AFailedWriteKeepsThePendingValuesAndSaysSoOnce) {
    Slots slots;
    MemoryLog log;
    SnapshotPreferenceStore store(slots, "profile", log, 0);
    store.SetInt("nPlayerCoin", 7);
    slots.full = true;
    EXPECT_FALSE(store.Flush());
    // The slots give no reason of their own here, so the store's own wording appears.
    EXPECT_EQ(store.SaveProblem(), "the browser's storage refused it");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Count("did not store"), 1u);
    // The value counts as saved only after the slots accept the text, so a refusal leaves it
    // pending.
    EXPECT_TRUE(store.Saved().empty());
    slots.full = false;
    EXPECT_TRUE(store.Flush());
    // The 7 was set once, before the refusals, and reaches the slot without being set again.
    EXPECT_EQ(SnapshotPreferenceStore::Decode(slots.texts["profile"])->at("nPlayerCoin"), "7");
    EXPECT_EQ(store.SaveProblem(), "");
}

// The page's storage takes a save at once and stores it a moment later: its verdict is the
// store's problem until a later save lands.
TEST(SnapshotPreferenceStore, AWriteThatFailsInTheBackgroundIsTheStoresProblem) {
    Slots slots;
    MemoryLog log;
    SnapshotPreferenceStore store(slots, "profile", log, 0);
    // With nothing set, the flush still succeeds, so the problem seen next comes from the slots
    // alone.
    ASSERT_TRUE(store.Flush());
    slots.backgroundProblem = "the browser's storage is full";
    EXPECT_EQ(store.SaveProblem(), "the browser's storage is full");
    slots.full = true;  // a refusal says the slots' own reason
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.SaveProblem(), "the browser's storage is full");
    slots.full = false;
    slots.backgroundProblem.clear();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SaveProblem(), "");
}

}  // namespace
}  // namespace eggspin
