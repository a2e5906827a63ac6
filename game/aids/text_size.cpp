// text_size.cpp: the larger-text setting applied to the canvases, the title line's box and the cube's digits.
#include "game/aids/text_size.h"

#include "cube_view/puzzle_cube_controller.h"
#include "display/safe_area_adjustment_controller.h"
#include "game/settings.h"
#include "host/scene.h"
#include "host/ui.h"

void TextSize::OnSettingsApplied(const GameSettings& settings)
{
    const float scale = settings.largerText ? kLargerCanvasText : 1.0f;
    bool changed = false;
    for (host::Canvas* canvas : Game().Scene().Canvases()) {
        changed = changed || canvas->textScale != scale;
        canvas->textScale = scale;
    }
    changed = changed || titleRoomGiven != settings.largerText;
    GiveTitleRoom(settings.largerText);
    PuzzleCubeController& cube = Game().CubeForEdit();
    changed = changed || cube.largerDigits != settings.largerText;
    cube.SetLargerDigits(settings.largerText);
    if (changed) Game().RequestFrames(3);
}

void TextSize::GiveTitleRoom(bool larger)
{
    if (titleRoomGiven == larger) return;
    host::Node* canvas = View().PuzzleCanvas();
    host::Node* title = canvas != nullptr ? canvas->Find("TitleText") : nullptr;
    host::Node* timer = canvas != nullptr ? canvas->Find("TimerText") : nullptr;
    auto* box = title != nullptr ? title->Get<host::RectTransform>() : nullptr;
    if (box == nullptr || timer == nullptr) return;
    titleRoomGiven = larger;
    const float room = larger ? kTitleRoom : -kTitleRoom;
    // The title hangs from its top edge, so its box grows downward, and the time keeps under it.
    box->sizeDelta.y += room;
    using Quorvane::UserInterface::WindowSystem::SafeAreaAdjustmentController;
    if (auto* safe = timer->Get<SafeAreaAdjustmentController>()) {
        safe->MoveScenePosition(host::Vec3(0.0f, -room, 0.0f));
    } else {
        timer->localPosition.y -= room;
    }
}
