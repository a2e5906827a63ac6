// explained_steps.cpp: the step panel's stages, its fit beside the turned face and its end when the cube
// changes under it.
#include "game/steps/explained_steps.h"

#include <algorithm>
#include <cmath>

#include "cube_view/cube_aids_view.h"
#include "cube_view/puzzle_cube_controller.h"
#include "game/panel_table.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "solver/step_words.h"

namespace {

// Pixels kept between the panel and the face, and the panel's smallest and largest sizes in canvas units.
constexpr float kFaceClearancePixels = 12.0f;
// The least width keeps the two buttons beside each other finger-sized; the least height holds the text
// over the buttons' row.
constexpr float kButtonMargin = 16.0f, kButtonGap = 26.0f, kTargetUnits = 132.0f;
constexpr float kMinWidth = 2 * kTargetUnits + 2 * kButtonMargin + kButtonGap, kMaxWidth = 720.0f;
constexpr float kMinHeight = 260.0f, kMaxHeight = 350.0f;
constexpr float kButtonWidth = 180.0f;  // as the scene lays the panel's buttons out

// The face turned to the player is a square nine cells (units) wide whose plane lies half a cube nearer the
// camera than the cube's centre: its half-width in pixels at a vertical field of view, and the field of
// view at which it has a given half-width.
constexpr float kFaceHalf = PuzzleGrid::GRIDSIZE * 0.5f;

float FaceHalfPixels(float fieldOfView, float screenHeight, float distance)
{
    return kFaceHalf * screenHeight * 0.5f / (std::tan(glm::radians(fieldOfView) * 0.5f) * (distance - kFaceHalf));
}

float FieldOfViewForFaceHalf(float halfPixels, float screenHeight, float distance)
{
    return glm::degrees(2.0f * std::atan(kFaceHalf * screenHeight * 0.5f / (halfPixels * (distance - kFaceHalf))));
}

void SetText(host::Node* panel, const char* child, const std::string& text)
{
    host::Node* node = panel != nullptr ? panel->Find(child) : nullptr;
    if (auto* t = node != nullptr ? node->Get<host::UIText>() : nullptr) t->text = text;
}

void ShowChild(host::Node* panel, const char* child, bool shown)
{
    if (host::Node* node = panel != nullptr ? panel->Find(child) : nullptr) node->SetActive(shown);
}

}  // namespace

void ExplainedSteps::OnAttach()
{
    Game().AddCommands(panels::kInGameMenu, {{"EXPLAINSTEP", [this](const Quorvane::UI::QVButtonSelectEventArgs&) {
                                                  Game().HidePanel(panels::kInGameMenu);
                                                  OnExplainStepPressed();
                                                  return true;
                                              }}});
}

host::Node* ExplainedSteps::LandscapePanel() const
{
    host::Node* wide = View().PanelVariant(panels::kStep, true);
    return wide != View().PanelVariant(panels::kStep, false) ? wide : nullptr;
}

host::Node* ExplainedSteps::ActiveStepPanel() const
{
    // The panel of the screen's shape as it is now: the screen may have turned since start-up.
    const host::Node* cameraNode = View().Camera();
    const host::Camera* camera = cameraNode != nullptr ? cameraNode->Get<host::Camera>() : nullptr;
    const bool wide = camera != nullptr && camera->aspect >= 1.0f;
    return View().PanelVariant(panels::kStep, wide);
}

void ExplainedSteps::ShowOnly(host::Node* panel)
{
    for (host::Node* p : {View().PanelVariant(panels::kStep, false), LandscapePanel()})
        if (p != nullptr) p->SetActive(p == panel);
}

bool ExplainedSteps::InPlay() const { return View().PuzzleOnCube() && View().ModalPanel() == nullptr; }

void ExplainedSteps::FitStepPanel(host::Node& panel)
{
    const host::Node* cameraNode = View().Camera();
    const host::Node* cube = View().CubeNode();
    const host::Camera* camera = cameraNode != nullptr ? cameraNode->Get<host::Camera>() : nullptr;
    auto* rt = panel.Get<host::RectTransform>();
    const host::Canvas* canvas = host::CanvasOf(panel);
    if (camera == nullptr || rt == nullptr || canvas == nullptr || canvas->scaleFactor <= 0.0f || cube == nullptr) return;
    const host::Scene& scene = Game().Scene();
    const host::Vec2 screen(float(scene.device.width), float(scene.device.height));
    const float distance = glm::length(cameraNode->WorldPosition() - cube->WorldPosition());
    if (distance <= kFaceHalf) return;
    const float fitted = fieldOfViewClearOfCanvas_ > 0.0f ? fieldOfViewClearOfCanvas_ : camera->fieldOfView;
    const float halfPixels = FaceHalfPixels(fitted, screen.y, distance);
    const host::Rect now = host::ScreenRectOf(panel);
    const float scale = canvas->scaleFactor;
    if (&panel == LandscapePanel()) {
        const float room = screen.x * 0.5f - halfPixels - kFaceClearancePixels - now.x;
        rt->sizeDelta.x = std::clamp(room / scale, kMinWidth, kMaxWidth);
        // The two buttons share the bottom row, with the panel's margin beside and between them.
        const float buttonWidth = std::min(kButtonWidth, (rt->sizeDelta.x - 2.0f * kButtonMargin - kButtonGap) * 0.5f);
        for (const char* name : {"StepCloseButton", "StepNextButton", "StepMistakesButton"})
            if (host::Node* b = panel.Find(name))
                if (auto* brt = b->Get<host::RectTransform>()) brt->sizeDelta.x = buttonWidth;
    } else {
        const float room = now.y + now.height - (screen.y * 0.5f + halfPixels) - kFaceClearancePixels;
        rt->sizeDelta.y = std::clamp(room / scale, kMinHeight, kMaxHeight);
    }
}

float ExplainedSteps::LeastFieldOfView() const
{
    host::Node* panel = ActiveStepPanel();
    const host::Node* cameraNode = View().Camera();
    const host::Node* cube = View().CubeNode();
    const host::Camera* camera = cameraNode != nullptr ? cameraNode->Get<host::Camera>() : nullptr;
    if (!stepPanelShown || panel == nullptr || !panel->ActiveInHierarchy() || camera == nullptr || cube == nullptr)
        return 0.0f;
    const host::Scene& scene = Game().Scene();
    const host::Vec2 screen(float(scene.device.width), float(scene.device.height));
    const float distance = glm::length(cameraNode->WorldPosition() - cube->WorldPosition());
    if (distance <= kFaceHalf) return 0.0f;
    const host::Rect r = host::ScreenRectOf(*panel);
    // The largest half-width in pixels the face may have: to the panel's right edge sideways, to its
    // lower edge upright.
    const float room = panel == LandscapePanel() ? screen.x * 0.5f - (r.x + r.width) - kFaceClearancePixels
                                                   : r.y - screen.y * 0.5f - kFaceClearancePixels;
    if (room <= 1.0f) return 0.0f;
    return FieldOfViewForFaceHalf(room, screen.y, distance);
}

void ExplainedSteps::OnExplainStepPressed()
{
    Game().RequestFrames(3);
    // Only during play: with a menu up the cube is not the player's to look at.
    if (!InPlay()) return;
    // With a step on show, the explain button goes on to its next stage, as the panel's button does.
    if (stepPanelShown && explainedStep) {
        OnStepNextPressed();
        return;
    }
    ExplainNextStep();
}

void ExplainedSteps::ExplainNextStep()
{
    PuzzleCubeController& cube = Game().CubeForEdit();
    const CubeReading reading = ReadCubeForSteps(cube, &ruledOut);
    explainedStep.reset();
    cube.AidsView().SetStepMarks({});
    cube.AidsView().SetStepStruck({});
    if (reading.state == CubeReading::State::WrongDigit) {
        ShowStepNotice(kStepWrongDigitText, true);
        return;
    }
    if (reading.state == CubeReading::State::Complete) {
        ShowStepNotice(kStepCompleteText, false);
        return;
    }
    const puzzle::StepSearch search = puzzle::FindStep(puzzle::CubeTable(), reading.board);
    if (search.outcome != puzzle::StepOutcome::Found) {
        // With every digit right the board cannot contradict itself; a stuck search is what is left.
        ShowStepNotice(search.outcome == puzzle::StepOutcome::Complete ? kStepCompleteText : kStepStuckText, false);
        return;
    }
    explainedStep = search.step;
    stepStruck = {};
    notesNotice = IncompleteNotesText(search.step, reading);
    stepStage = StepStage::Look;
    ShowStepStage();
    if (PuzzleElement* turnTo = StepTurnCell(cube, *explainedStep)) Game().TurnToCell(turnTo);
}

void ExplainedSteps::ShowStepStage()
{
    host::Node* panel = ActiveStepPanel();
    if (panel == nullptr || !explainedStep) return;
    const char* next = "Why?";
    if (stepStage == StepStage::Why) next = explainedStep->Places() ? "Enter it" : "Remove them";
    else if (stepStage == StepStage::Result) next = "Next";
    shownView = CurrentView();
    SetText(panel, "StepText", StageText(shownView));
    SetText(panel, "StepNextButton/Label", next);
    ShowChild(panel, "StepNextButton", true);
    ShowChild(panel, "StepMistakesButton", false);
    if (!stepPanelShown || !panel->ActiveSelf()) ShowOnly(panel);
    FitStepPanel(*panel);
    stepPanelShown = true;
    // From the second stage on, the step's own digits stand out in the pencil marks of its cells.
    PuzzleCubeController& cube = Game().CubeForEdit();
    cube.AidsView().SetStepMarks(StepMarksFor(*explainedStep, stepStage),
                                 stepStage == StepStage::Look ? 0 : explainedStep->digits);
    cube.AidsView().SetStepStruck(stepStage == StepStage::Result ? stepStruck : RuledOut{});
    stepContent = CaptureCubeContent(cube);
}

FacesInView ExplainedSteps::CurrentView() const
{
    const host::Node* camera = View().Camera();
    const host::Node* cube = View().CubeNode();
    if (camera == nullptr || cube == nullptr) return {};
    return ViewOfFaces(View().Cube(), *cube, *camera);
}

std::string ExplainedSteps::StageText(const FacesInView& view) const
{
    if (!explainedStep) return {};
    const puzzle::StepTexts texts = puzzle::DescribeStep(*explainedStep, view.words);
    std::string text = stepStage == StepStage::Look ? texts.look : stepStage == StepStage::Why ? texts.why : texts.result;
    const std::string hidden = OutOfSightText(*explainedStep, stepStage, view);
    if (!hidden.empty()) text += " " + hidden;
    if (!notesNotice.empty() && stepStage != StepStage::Result) text += " " + notesNotice;
    const std::string struck = stepStage == StepStage::Result ? StruckText(stepStruck) : std::string();
    if (!struck.empty()) text += " " + struck;
    return text;
}

void ExplainedSteps::ShowStepNotice(const std::string& text, bool offerMistakes)
{
    host::Node* panel = ActiveStepPanel();
    if (panel == nullptr) return;
    SetText(panel, "StepText", text);
    ShowChild(panel, "StepNextButton", false);
    ShowChild(panel, "StepMistakesButton", offerMistakes);
    ShowOnly(panel);
    FitStepPanel(*panel);
    stepPanelShown = true;
    stepContent = CaptureCubeContent(View().Cube());
}

void ExplainedSteps::OnStepNextPressed()
{
    Game().RequestFrames(3);
    if (!InPlay()) return;
    if (!explainedStep || stepStage == StepStage::Result) {
        ExplainNextStep();
        return;
    }
    if (stepStage == StepStage::Look) {
        stepStage = StepStage::Why;
        ShowStepStage();
        return;
    }
    // The result, entered like the player's own edit: one step of the undo history.
    stepStruck = StruckWithoutMarks(View().Cube(), *explainedStep);
    Game().EditCells([this]() -> const PuzzleElement* {
        PuzzleCubeController& cube = Game().CubeForEdit();
        PuzzleElement* focus = EnterStepResult(cube, *explainedStep, ruledOut);
        if (focus != nullptr) cube.selectElement(focus);
        return focus;
    });
    stepStage = StepStage::Result;
    ShowStepStage();
    // A step is right by construction: the cube filling up with notes is no reason for the mistakes panel,
    // only a solved cube is announced.
    Game().CheckCells(View().Cube().IsPuzzleComplete());
}

void ExplainedSteps::OnStepClosePressed()
{
    Game().RequestFrames(3);
    EndExplanation();
}

void ExplainedSteps::OnStepMistakesPressed()
{
    Game().RequestFrames(3);
    EndExplanation();
    if (InPlay()) Game().ShowMistakes();
}

void ExplainedSteps::OnPuzzleStarted(const PuzzleStart& /*start*/)
{
    // What was ruled out belongs to the puzzle it was found in.
    ruledOut = {};
}

void ExplainedSteps::EndExplanation()
{
    explainedStep.reset();
    Game().CubeForEdit().AidsView().SetStepMarks({});
    Game().CubeForEdit().AidsView().SetStepStruck({});
    ShowOnly(nullptr);
    stepPanelShown = false;
}

void ExplainedSteps::OnLateFrame()
{
    if (!stepPanelShown) return;
    // A step found on another cube no longer holds: an edit, an undo, a hint, a restart or a new puzzle
    // closes it, and so does leaving the game for the main menu.
    const host::Node* mainMenu = View().PanelNode(panels::kMainMenu);
    const bool leftGame = !View().PuzzleOnCube() || (mainMenu != nullptr && mainMenu->ActiveSelf());
    if (leftGame || CaptureCubeContent(View().Cube()) != stepContent) {
        Game().RequestFrames(3);
        EndExplanation();
        return;
    }
    // The screen may have turned since: the step moves to the other shape's panel (a notice just closes).
    host::Node* panel = ActiveStepPanel();
    if (panel != nullptr && !panel->ActiveSelf()) {
        if (!explainedStep) {
            EndExplanation();
            return;
        }
        stepPanelShown = false;
        ShowStepStage();
    }
    if (panel != nullptr) FitStepPanel(*panel);
    // The words follow the cube as the player turns it: the faces' names and what is out of sight.
    if (explainedStep && panel != nullptr) {
        const FacesInView view = CurrentView();
        if (view.words != shownView.words || view.inSight != shownView.inSight) {
            shownView = view;
            SetText(panel, "StepText", StageText(view));
            Game().RequestFrames(1);
        }
    }
}
