// The disk as the player sees it: the whole bowl inside the camera's view (a round
// rim, not one cut flat), and the cone as one smooth dome over its colliders.
#include <gtest/gtest.h>

#include "platform/MeshRenderer.h"
#include "platform/TableCamera.h"
#include "support/TestWorld.h"

namespace eggspin {
namespace {

TEST(TableLook, TheBowlFitsTheViewAndTheConeShowsNoSeams) {
    test::TestWorld t;
    t.Frame();
    std::vector<TableCamera*> cams;
    t.world().FindComponents(cams);
    ASSERT_FALSE(cams.empty());
    const TableCamera& cam = *cams.front();
    const MeshRenderer* bowl = t.world().FindByName("Bowl")->GetComponent<MeshRenderer>();
    EXPECT_LE(bowl->size.x / 2 * cam.unitsPerWorld, std::min(cam.viewSize.x, cam.viewSize.y) / 2);

    SceneObject* disk = t.world().FindByName("Disk");
    int tiles = 0;
    for (const auto& child : disk->children()) {
        const MeshRenderer* mesh = child->GetComponent<MeshRenderer>();
        if (!mesh || child->name.rfind("Cone", 0) != 0) continue;
        if (child->name == "ConeTop") {
            EXPECT_TRUE(mesh->shown);
            EXPECT_FALSE(mesh->solid) << "the dome would hold balls off the cone";
        } else {
            ++tiles;
            EXPECT_TRUE(mesh->solid);
            EXPECT_FALSE(mesh->shown) << child->name << " draws its seam";
        }
    }
    EXPECT_GT(tiles, 0);
}

}  // namespace
}  // namespace eggspin
