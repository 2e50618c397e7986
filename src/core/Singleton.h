/*
 * Finds or creates one component per type T and caches it in static members, so each T has its own
 * pointer, lock and quit flag. Instance first registers a reset, then refuses if the flag is set,
 * and otherwise searches the current world before making a new object. Once the cached instance is
 * destroyed, the answer stays null until the reset clears the flag.
 */
#pragma once
// The single instance of a component type, found in the scene or made on
// first use. T names itself with `static constexpr const char* TypeName`.
#include <mutex>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/StaticReset.h"
#include "platform/World.h"

namespace eggspin {

template <class T>
class Singleton : public Component {
public:
    // Callers must handle null, which also comes back when there is no current world.
    static T* Instance() {
        RegisterReset();
        if (applicationIsQuitting) {
            Services::Log().Warning(std::string("[Singleton] Instance '") + T::TypeName +
                                    "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard lock(_lock);
        if (_instance == nullptr) {
            World* world = World::Current();
            if (world == nullptr) return nullptr;
            std::vector<T*> found;
            world->FindComponents(found);
            if (!found.empty()) {
                _instance = found.front();
                if (found.size() > 1)
                    Services::Log().Error(
                        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                        "Reopenning the scene might fix it.");
            } else {
                SceneObject* holder = world->CreateObject(std::string("(singleton) ") + T::TypeName);
                _instance = holder->AddComponent<T>();
                world->AwakePending();
            }
        }
        return _instance;
    }

    void OnDestroy() override {
        // Destroying a duplicate leaves the flag alone. _instance keeps its old pointer, and only
        // the flag stops Instance from handing it out, so an override in T must still call this
        // method.
        if (_instance == this) applicationIsQuitting = true;
    }

    static bool IsQuitting() { return applicationIsQuitting; }

private:
    static void RegisterReset() {
        // A local static is initialised once, so the reset is registered once per T; the comma
        // operator supplies the bool.
        static const bool registered = (StaticReset::Register(&ResetState), true);
        (void)registered;
    }
    static void ResetState() {
        _instance = nullptr;
        applicationIsQuitting = false;
    }

    static inline T* _instance = nullptr;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;
};

}  // namespace eggspin
