#include "core/TransformUtils.h"

#include "platform/Services.h"
#include "platform/StaticReset.h"

namespace eggspin {
namespace {
StaticResetHook resetHook{&TransformUtils::ResetCaches};
// The flying copies of effects come and go all game long: their entries go with them.
struct ForgetHook {
    ForgetHook() { World::OnObjectDestroyed(&TransformUtils::Forget); }
} forgetHook;
}  // namespace

// Walks up the parents, prepending each name; null gives an empty path. For Bet below Table below
// the top object the result is "Table/Bet".
std::string TransformUtils::GetFullPath(const SceneObject* trans) {
    if (!trans) return {};
    std::string path = trans->name;
    // Stop below the invisible top of the tree.
    for (const SceneObject* p = trans->parent(); p && p->parent(); p = p->parent()) path = p->name + "/" + path;
    return path;
}

void TransformUtils::ReportMissing(const SceneObject& root, std::string_view name) {
    Services::Log().Error("scene: no child '" + std::string(name) + "' under '" + GetFullPath(&root) + "'");
}

void TransformUtils::Forget(uint64_t objectId) {
    objMap.erase(objectId);
    localMap.erase(objectId);
}

void TransformUtils::ResetCaches() {
    objMap.clear();
    localMap.clear();
}

}  // namespace eggspin
