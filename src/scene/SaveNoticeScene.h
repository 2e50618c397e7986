#pragma once
// The band below the header that tells the player their progress is not being saved.
namespace eggspin {

class SceneObject;
class SaveNotice;

namespace scene {

// "SaveNotice/NoticeObj" with its "Text" label; hidden until a save fails.
SaveNotice* BuildSaveNotice(SceneObject* canvas);

}  // namespace scene
}  // namespace eggspin
