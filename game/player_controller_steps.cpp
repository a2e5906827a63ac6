// player_controller_steps.cpp: explained steps. The panel on the in-game canvas tells the next logical
// step in three stages, one per tap: where to look (the houses tinted, the cube turned to them), why (the
// cells that make it marked), and the result (entered on the cube as one undoable edit).
#include "cube_view/cube_aids_view.h"
#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "host/scene.h"
#include "host/ui.h"
#include "solver/step_words.h"

namespace {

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

host::Node* PlayerController::ActiveStepPanel() const
{
    // The panel of the screen's shape as it is now: the screen may have turned since start-up.
    const host::Camera* camera = MainCamera ? MainCamera->Get<host::Camera>() : nullptr;
    const bool wide = camera != nullptr && camera->aspect >= 1.0f;
    host::Node* panel = wide && StepPanel_LS ? StepPanel_LS.Get() : StepPanel.Get();
    return panel;
}

void PlayerController::OnExplainStepPressed()
{
    RequestFrames(3);
    // Only during play: with a menu up the cube is not the player's to look at.
    if (!puzzleOnCube || panelManager->ModalPanel() != nullptr) return;
    ExplainNextStep();
}

void PlayerController::ExplainNextStep()
{
    const CubeReading reading = ReadCubeForSteps(*puzzleCubeCtrl);
    explainedStep.reset();
    puzzleCubeCtrl->AidsView().SetStepMarks({});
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
    stepBoard = reading.board;
    stepStage = StepStage::Look;
    ShowStepStage();
    if (PuzzleElement* turnTo = StepTurnCell(*puzzleCubeCtrl, *explainedStep)) {
        autoRotatePuzzleElement = turnTo;
        autoRotationInProgress = true;
        RotateElementToFaceUser(turnTo, false);
    }
}

void PlayerController::ShowStepStage()
{
    host::Node* panel = ActiveStepPanel();
    if (panel == nullptr || !explainedStep) return;
    const puzzle::StepTexts texts = puzzle::DescribeStep(*explainedStep);
    const char* next = "Why?";
    std::string text = texts.look;
    if (stepStage == StepStage::Why) {
        text = texts.why;
        next = explainedStep->Places() ? "Enter it" : "Remove them";
    } else if (stepStage == StepStage::Result) {
        text = texts.result;
        next = "Next step";
    }
    SetText(panel, "StepText", text);
    SetText(panel, "StepNextButton/Label", next);
    ShowChild(panel, "StepNextButton", true);
    ShowChild(panel, "StepMistakesButton", false);
    if (!stepPanelShown || !panel->ActiveSelf()) {
        for (host::Node* p : {StepPanel.Get(), StepPanel_LS.Get()})
            if (p != nullptr) p->SetActive(p == panel);
    }
    stepPanelShown = true;
    puzzleCubeCtrl->AidsView().SetStepMarks(StepMarksFor(*explainedStep, stepStage));
    stepContent = CaptureCubeContent(*puzzleCubeCtrl);
}

void PlayerController::ShowStepNotice(const std::string& text, bool offerMistakes)
{
    host::Node* panel = ActiveStepPanel();
    if (panel == nullptr) return;
    SetText(panel, "StepText", text);
    ShowChild(panel, "StepNextButton", false);
    ShowChild(panel, "StepMistakesButton", offerMistakes);
    for (host::Node* p : {StepPanel.Get(), StepPanel_LS.Get()})
        if (p != nullptr) p->SetActive(p == panel);
    stepPanelShown = true;
    stepContent = CaptureCubeContent(*puzzleCubeCtrl);
}

void PlayerController::OnStepNextPressed()
{
    RequestFrames(3);
    if (!puzzleOnCube || panelManager->ModalPanel() != nullptr) return;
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
    const CubeContent before = CaptureCubeContent(*puzzleCubeCtrl);
    PuzzleElement* focus = EnterStepResult(*puzzleCubeCtrl, *explainedStep, stepBoard);
    if (focus != nullptr) puzzleCubeCtrl->selectElement(focus);
    RecordEdit(before, focus);
    stepStage = StepStage::Result;
    ShowStepStage();
    // A step is right by construction: the cube filling up with notes is no reason for the mistakes panel,
    // only a solved cube is announced.
    AfterCellsChanged(puzzleCubeCtrl->IsPuzzleComplete());
}

void PlayerController::OnStepClosePressed()
{
    RequestFrames(3);
    EndExplanation();
}

void PlayerController::OnStepMistakesPressed()
{
    RequestFrames(3);
    EndExplanation();
    if (puzzleOnCube && panelManager->ModalPanel() == nullptr) ShowErrorCountPanel();
}

void PlayerController::EndExplanation()
{
    explainedStep.reset();
    if (puzzleCubeCtrl != nullptr) puzzleCubeCtrl->AidsView().SetStepMarks({});
    for (host::Node* p : {StepPanel.Get(), StepPanel_LS.Get()})
        if (p != nullptr) p->SetActive(false);
    stepPanelShown = false;
}

void PlayerController::WatchExplanation()
{
    if (!stepPanelShown) return;
    // A step found on another cube no longer holds: an edit, an undo, a hint, a restart or a new puzzle
    // closes it.
    if (!puzzleOnCube || puzzleCubeCtrl == nullptr || CaptureCubeContent(*puzzleCubeCtrl) != stepContent) {
        RequestFrames(3);
        EndExplanation();
    }
}
