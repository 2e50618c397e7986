// Opens and loads whatever a profile folder may hold, as the game and --print-profile do:
// neither may crash, hang or read out of bounds, and once the game has saved over it the
// save must read back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "SaveInput.h"
#include "core/ProfileKeys.h"
#include "platform/Log.h"
#include "platform/sqlite/ProfileStoreFactory.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Root() {
    static const fs::path root = [] {
        // Memory-backed when the system has it: thousands of runs a second.
        std::string pattern = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                              ("eggspin-fuzz-" + std::to_string(getpid()) + "-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Root(), ec);
        });
        return fs::path(pattern);
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace eggspin;
    const fs::path dir = Root() / "eggspin";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    fuzz::LayOut(data, size, dir);

    MemoryLog log;
    ReadProfileStore(dir, log)->GetInt("PlayerCoin", 0);
    {
        ProfileOpening opening = OpenProfile(dir, log, ProfileKeys::IsKnown);
        if (!opening.store) std::abort();  // nobody else holds this folder
        opening.store->GetInt("PlayerCoin", 0);
        opening.store->SetInt("PlayerCoin", 31337);
        if (!opening.store->Flush() && opening.store->SaveProblem().empty()) std::abort();  // a silent failure
        if (!opening.store->SaveProblem().empty()) return 0;  // in memory: nothing to read back
    }
    if (ReadProfileStore(dir, log)->GetInt("PlayerCoin", 0) != 31337) std::abort();  // the save was lost
    return 0;
}
