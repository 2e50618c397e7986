// Cost of saving the whole profile: 27 changed integer keys committed in one transaction.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ProfileKeys.h"
#include "platform/Log.h"
#include "platform/sqlite/ProfileStoreFactory.h"

namespace eggspin {
namespace {

std::vector<std::string> WholeProfileKeys() {
    std::vector<std::string> keys = {std::string(ProfileKeys::PlayerLevel),   std::string(ProfileKeys::PlayerCoin),
                                     std::string(ProfileKeys::PlayerDiamond), std::string(ProfileKeys::BingoTime),
                                     std::string(ProfileKeys::SystemTime),    std::string(ProfileKeys::TotalBet),
                                     std::string(ProfileKeys::Sound)};
    // Seven fixed keys and twenty egg slots make the 27 that the "keys" counter reports.
    for (int slot = 0; slot < 20; ++slot) keys.push_back(ProfileKeys::PlayerGetEggs(slot));
    return keys;
}

void BM_FlushWholeProfile(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "eggspin-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so from here on dir holds the name of the directory
    // really created.
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    {
        MemoryLog log;
        auto store = OpenProfileStore(dir, log);
        const auto keys = WholeProfileKeys();
        int32_t value = 0;
        for (auto _ : state) {
            ++value;  // every key changes, so every key is written
            // The timed part covers setting the values as well as committing them.
            for (const auto& key : keys) store->SetInt(key, value);
            if (!store->Flush()) {
                // Leaving the loop with break, not return, lets the store close and the directory
                // still be deleted.
                state.SkipWithError("flush failed");
                break;
            }
        }
        state.counters["keys"] = static_cast<double>(keys.size());
    }
    std::error_code ec;
    // With an error_code, a failed removal is reported through ec, not thrown, and ec is not
    // looked at.
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FlushWholeProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eggspin
