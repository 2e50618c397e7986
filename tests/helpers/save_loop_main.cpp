// Saves whole profiles as fast as it can until it is killed: every key of save number g
// holds g. Prints "ready" once the store is open, then each g whose Flush returned.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "ProfileKeyList.h"
#include "platform/Log.h"
#include "platform/sqlite/ProfileStoreFactory.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace {

void Say(const std::string& line) {
    const std::string text = line + "\n";
    // One write per line, no stdio buffer: what the parent reads is exactly what happened.
    if (write(STDOUT_FILENO, text.data(), text.size()) < 0) _exit(5);
}

}  // namespace

int main(int argc, char** argv) {
    // Never outlive the test that started us.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1 || argc != 2) return 2;
    alarm(120);

    eggspin::StderrLog log;
    auto store = eggspin::OpenProfileStore(argv[1], log);
    if (dynamic_cast<eggspin::SqlitePreferenceStore*>(store.get()) == nullptr) return 3;

    const auto keys = eggspin::ProfileKeyList();
    int generation = store->GetInt(keys.front(), 0) + 1;
    Say("ready");
    for (;; ++generation) {
        for (const auto& key : keys) store->SetInt(key, generation);
        if (!store->Flush()) return 4;
        Say(std::to_string(generation));
    }
}
