#pragma once
// Finds components below a scene object by child path, remembering what it
// found: the tables look up the same labels and sprites on every refresh.
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace eggspin {

class TransformUtils {
public:
    // The T on the object at `name` below _root's object ("BallIn/Number").
    template <class T>
    static T* GetChild(const Component* _root, std::string_view name) {
        return _root ? GetChild<T>(&_root->gameObject(), name) : nullptr;
    }
    template <class T>
    static T* GetChild(const SceneObject* root, std::string_view name) {
        if (!root) return nullptr;
        auto& byType = objMap[root->id()][std::string(name)];
        if (T* hit = Cached<T>(byType, typeid(T).name())) return hit;
        SceneObject* child = root->Find(name);
        if (!child) {
            ReportMissing(*root, name);
            return nullptr;
        }
        T* found = child->GetComponent<T>();
        if (found) byType[typeid(T).name()] = found->serial();
        return found;
    }
    // The T on the root object itself.
    template <class T>
    static T* GetChild(const SceneObject* root) {
        if (!root) return nullptr;
        auto& byType = localMap[root->id()];
        if (T* hit = Cached<T>(byType, typeid(T).name())) return hit;
        T* found = root->GetComponent<T>();
        if (found) byType[typeid(T).name()] = found->serial();
        return found;
    }
    template <class T>
    static T* GetChild(const Component* _root) {
        return _root ? GetChild<T>(&_root->gameObject()) : nullptr;
    }

    // "Table/Bet/Value": the names from the top of the scene down to the object.
    static std::string GetFullPath(const SceneObject* trans);

    static void ResetCaches();
    // Drops the entries of a destroyed object.
    static void Forget(uint64_t objectId);
    // Roots with entries (for tests).
    static size_t CachedRoots() { return objMap.size() + localMap.size(); }

private:
    using TypeMap = std::map<std::string, uint64_t, std::less<>>;  // type name -> component serial
    template <class T>
    static T* Cached(const TypeMap& byType, const char* type) {
        auto it = byType.find(type);
        if (it == byType.end()) return nullptr;
        World* w = World::Current();
        return w ? dynamic_cast<T*>(w->FindLive(it->second)) : nullptr;
    }
    static void ReportMissing(const SceneObject& root, std::string_view name);

    // Keys are object ids, never reused, so a later object can never match an old entry;
    // an object's entries are dropped when it is destroyed.
    static inline std::map<uint64_t, std::map<std::string, TypeMap, std::less<>>> objMap;
    static inline std::map<uint64_t, TypeMap> localMap;
};

}  // namespace eggspin
