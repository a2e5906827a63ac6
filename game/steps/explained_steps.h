// explained_steps.h: explained steps. The panel on the in-game canvas tells the next logical step in three
// stages, one per tap: where to look (the houses tinted, the cube turned to them), why (the cells that make
// it marked), and the result (entered on the cube as one undoable edit).
#pragma once

#include <optional>
#include <string>

#include "cube_view/cube_content.h"
#include "game/game_feature.h"
#include "game/steps/step_explainer.h"

class ExplainedSteps : public GameFeature {
public:
    // The canvas button, the E key and the in-game menu's entry; the buttons of the step panel.
    void OnExplainStepPressed();
    void OnStepNextPressed();
    void OnStepClosePressed();
    void OnStepMistakesPressed();
    // The step being explained and its stage, for tests; null when none is.
    const puzzle::Step* ExplainedStep() const { return explainedStep ? &*explainedStep : nullptr; }
    StepStage ExplainedStage() const { return stepStage; }

    void OnAttach() override;
    void OnLateFrame() override;
    void OnPuzzleStarted(const PuzzleStart& start) override;
    void OnViewFitted(float fieldOfViewClearOfCanvas) override { fieldOfViewClearOfCanvas_ = fieldOfViewClearOfCanvas; }
    // The smallest vertical field of view at which the turned face stays clear of the shown step panel;
    // 0 when no panel shows.
    float LeastFieldOfView() const override;

private:
    bool InPlay() const;
    void ExplainNextStep();
    void ShowStepStage();
    // The faces as the camera sees them now; the home view when the scene has no camera or cube.
    FacesInView CurrentView() const;
    // The stage's sentence in the words of the view, with where its hidden marks and doubtful notes are.
    std::string StageText(const FacesInView& view) const;
    void ShowStepNotice(const std::string& text, bool offerMistakes);
    void ShowOnly(host::Node* panel);
    void EndExplanation();
    host::Node* ActiveStepPanel() const;
    host::Node* LandscapePanel() const;
    // Sizes the panel to the room between the screen's edge elements and the face turned to the player.
    void FitStepPanel(host::Node& panel);

    std::optional<puzzle::Step> explainedStep;
    StepStage stepStage = StepStage::Look;
    RuledOut ruledOut{};          // what the steps of this puzzle removed where the player keeps no marks
    RuledOut stepStruck{};        // the step's removals in cells without marks, struck through at its result
    std::string notesNotice;      // what the player's incomplete notes mean for the step; empty when none
    FacesInView shownView;        // the view the panel's text was worded for
    CubeContent stepContent;      // what the cube held when the panel last changed
    bool stepPanelShown = false;
    // The field of view the canvas elements alone ask for: the step panel is sized to the face as this
    // shows it, so that a face shrunk for the panel does not in turn widen the panel.
    float fieldOfViewClearOfCanvas_ = 0;
};
