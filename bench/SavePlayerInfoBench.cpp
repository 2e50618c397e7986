// SavePlayerInfo of the real profile on the SQLite store: what every round start and end costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/MainGameManager.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/sqlite/ProfileStoreFactory.h"

namespace eggspin {
namespace {

void BM_SavePlayerInfo(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "eggspin-save-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    {
        MemoryLog log;
        auto store = OpenProfileStore(dir, log);
        Services::Install(store.get());
        Services::Install(&log);
        World world;
        MainGameManager* profile = MainGameManager::Instance();
        for (auto _ : state) {
            profile->nPlayerCoin += 1;  // a round changes coins and the stake total
            profile->nTotalBet += 10;
            profile->SavePlayerInfo();
        }
        Services::Install(static_cast<IPreferenceStore*>(nullptr));
        Services::Install(static_cast<ILog*>(nullptr));
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SavePlayerInfo)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eggspin
