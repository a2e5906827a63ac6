// desktop_keys.cpp: moving the selection with the keyboard and closing panels with Escape.
#include "game/keys/desktop_keys.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cube_view/puzzle_cube_controller.h"
#include "game/panel_table.h"
#include "host/scene.h"
#include "host/ui.h"

namespace {

// A face whose normal leans further than this from the camera is turned to the player.
constexpr float kInViewDegrees = 40.0f;
// The speed of the turn that follows the selection.
constexpr float kTurnDegreesPerSecond = 360.0f;

struct ArrowMove {
    const char* key;
    int dx, dy;
};
constexpr ArrowMove kArrowMoves[] = {
    {"Shift+ArrowLeft", -1, 0}, {"Shift+ArrowRight", 1, 0}, {"Shift+ArrowUp", 0, 1}, {"Shift+ArrowDown", 0, -1}};

// The buttons that take a panel away, most fitting first: a panel's only OK (a message) comes last.
constexpr const char* kCloseButtonEndings[] = {"CloseButton", "BackButton", "CancelButton", "OkButton"};

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

host::Node* FindButtonEndingWith(host::Node& node, const std::string& ending)
{
    if (!node.ActiveSelf() || node.IsDestroyed()) return nullptr;
    if (node.Get<host::UIButton>() != nullptr && EndsWith(node.Name(), ending)) return &node;
    for (const auto& child : node.Children())
        if (host::Node* found = FindButtonEndingWith(*child, ending)) return found;
    return nullptr;
}

host::Vec3 TilePosition(const PuzzleElement& cell)
{
    const host::Node* tile = cell.elementBackground.Get();
    return tile != nullptr ? tile->WorldPosition() : host::Vec3(0.0f);
}

}  // namespace

void DesktopKeys::OnLateFrame()
{
    AdvanceTurn();
    const host::InputState& input = Game().Scene().input;
    if (input.KeyPressed("Escape")) CloseOpenPanel();
    if (!View().PuzzleOnCube() || View().PanelModal() || View().Paused()) return;
    for (const ArrowMove& m : kArrowMoves)
        if (input.KeyPressed(m.key)) MoveSelection(m.dx, m.dy);
}

bool DesktopKeys::CloseOpenPanel()
{
    // The later rows of the panel table stand over the earlier ones (a dialog over a menu).
    const std::vector<PanelRow>& table = PanelTable();
    for (auto row = table.rbegin(); row != table.rend(); ++row) {
        // Either variant: the step panel follows the screen's shape by itself.
        for (bool landscape : {false, true}) {
            host::Node* panel = View().PanelVariant(row->name, landscape);
            if (panel == nullptr || !panel->ActiveInHierarchy()) continue;
            for (const char* ending : kCloseButtonEndings) {
                if (host::Node* button = FindButtonEndingWith(*panel, ending)) {
                    Game().RequestFrames(3);
                    button->Get<host::UIButton>()->Click();
                    return true;
                }
            }
        }
    }
    return false;
}

float DesktopKeys::CellPitch() const
{
    const PuzzleCubeController& cube = View().Cube();
    if (cube.cubeGrid.empty() || !cube.cubeGrid[0]) return 0.0f;
    const PuzzleElement* a = cube.cubeGrid[0]->grid[0][0];
    const PuzzleElement* b = cube.cubeGrid[0]->grid[1][0];
    return a != nullptr && b != nullptr ? glm::length(TilePosition(*a) - TilePosition(*b)) : 0.0f;
}

PuzzleElement* DesktopKeys::CellAt(int face, host::Vec3 where) const
{
    const PuzzleCubeController& cube = View().Cube();
    if (face < 0 || face >= int(cube.cubeGrid.size()) || !cube.cubeGrid[face]) return nullptr;
    const float reach = 0.3f * CellPitch();
    for (const auto& column : cube.cubeGrid[face]->grid)
        for (PuzzleElement* cell : column)
            if (cell != nullptr && glm::length(TilePosition(*cell) - where) < reach) return cell;
    return nullptr;
}

PuzzleElement* DesktopKeys::NeighbourOf(PuzzleElement& cell, host::Vec3 direction) const
{
    const float pitch = CellPitch();
    if (PuzzleElement* next = CellAt(cell.side, TilePosition(cell) + direction * pitch)) return next;
    // Over the edge: the copy of the cell on the face beyond it, then one cell in from the edge there.
    const host::Node* cubeNode = View().CubeNode();
    if (cubeNode == nullptr) return nullptr;
    const host::Vec3 normal = glm::normalize(cubeNode->TransformVector(cell.GetNormal()));
    const PuzzleCubeController& cube = View().Cube();
    for (PuzzleElement* copy = cube.MappedElement(&cell); copy != nullptr && copy != &cell;
         copy = cube.MappedElement(copy)) {
        const host::Vec3 copyNormal = glm::normalize(cubeNode->TransformVector(copy->GetNormal()));
        if (glm::dot(copyNormal, direction) < 0.7f) continue;
        return CellAt(copy->side, TilePosition(*copy) - normal * pitch);
    }
    return nullptr;
}

void DesktopKeys::MoveSelection(int dx, int dy)
{
    PuzzleCubeController& cube = Game().CubeForEdit();
    PuzzleElement* cell = cube.selectedElement;
    const host::Node* camera = View().Camera();
    const host::Node* tile = cell != nullptr ? cell->elementBackground.Get() : nullptr;
    if (cell == nullptr || camera == nullptr || tile == nullptr) return;
    Game().RequestFrames(3);
    // The screen's direction carried onto the face: the one of the tile's four grid directions nearest to it.
    const host::Quat view = camera->WorldRotation();
    const host::Vec3 wanted = float(dx) * (view * host::Vec3(1, 0, 0)) + float(dy) * (view * host::Vec3(0, 1, 0));
    const host::Quat turn = tile->WorldRotation();
    host::Vec3 best(0.0f);
    float bestFit = -2.0f;
    for (host::Vec3 axis : {turn * host::Vec3(1, 0, 0), turn * host::Vec3(0, 1, 0)}) {
        for (float sign : {1.0f, -1.0f}) {
            const host::Vec3 d = glm::normalize(axis) * sign;
            const float fit = glm::dot(d, wanted);
            if (fit > bestFit) {
                bestFit = fit;
                best = d;
            }
        }
    }
    PuzzleElement* next = NeighbourOf(*cell, best);
    if (next == nullptr) return;
    cube.selectElement(next);
    // The way on over the new face: away from the edge just crossed.
    const host::Node* cubeNode = View().CubeNode();
    const host::Vec3 onward = next->side == cell->side || cubeNode == nullptr
                                  ? best
                                  : -glm::normalize(cubeNode->TransformVector(cell->GetNormal()));
    KeepInView(*next, onward, wanted);
}

void DesktopKeys::KeepInView(const PuzzleElement& cell, host::Vec3 onward, host::Vec3 screenWay)
{
    const host::Node* camera = View().Camera();
    const host::Node* cubeNode = View().CubeNode();
    if (camera == nullptr || cubeNode == nullptr) return;
    const host::Vec3 normal = glm::normalize(cubeNode->TransformVector(cell.GetNormal()));
    const host::Vec3 toCamera = glm::normalize(camera->WorldPosition() - cubeNode->WorldPosition());
    const float degrees = host::AngleBetween(normal, toCamera);
    if (degrees <= kInViewDegrees) return;
    const host::Vec3 square = glm::cross(normal, toCamera);
    if (glm::length(square) < 1e-6f) return;
    // The face turned to the camera the shortest way, then rolled about the view so that the way the
    // selection goes on runs the way the key pointed: the next press carries on across the face, and the
    // face stands square to the screen.
    const host::Quat face = host::AxisAngle(square, degrees);
    const host::Vec3 on = face * onward;
    const host::Vec3 onFlat = on - glm::dot(on, toCamera) * toCamera;
    const host::Vec3 wayFlat = screenWay - glm::dot(screenWay, toCamera) * toCamera;
    const float roll = glm::degrees(std::atan2(glm::dot(glm::cross(onFlat, wayFlat), toCamera), glm::dot(onFlat, wayFlat)));
    const host::Quat whole = host::AxisAngle(toCamera, roll) * face;
    const float angle = glm::degrees(glm::angle(whole));
    turnAxis = glm::axis(whole);
    turnDegreesLeft = angle;
    if (turnDegreesLeft > 180.0f) {
        turnDegreesLeft = 360.0f - turnDegreesLeft;
        turnAxis = -turnAxis;
    }
    AdvanceTurn();
}

void DesktopKeys::AdvanceTurn()
{
    if (turnDegreesLeft <= 0.0f) return;
    host::Node* cubeNode = View().CubeNode();
    if (cubeNode == nullptr) {
        turnDegreesLeft = 0.0f;
        return;
    }
    Game().RequestFrames(1);
    const float step = View().ReduceMotion() ? turnDegreesLeft
                                             : std::min(turnDegreesLeft,
                                                        std::max(1.0f, kTurnDegreesPerSecond * Game().Scene().clock.StepSeconds()));
    cubeNode->RotateAround(host::Vec3(0.0f), turnAxis, step);
    turnDegreesLeft -= step;
}
