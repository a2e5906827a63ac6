// game_features.cpp: the game's features, in the order their hooks run, and the buttons that call them.
#include "game/game_features.h"

#include "game/access/access_feature.h"
#include "game/aids/fill_candidates.h"
#include "game/aids/play_settings.h"
#include "game/aids/text_size.h"
#include "game/aids/undo_feature.h"
#include "game/calendar/daily_calendar.h"
#include "game/chooser/chooser_input.h"
#include "game/game_feature.h"
#include "game/keys/desktop_keys.h"
#include "game/player_controller.h"
#include "game/sources/puzzle_sources.h"
#include "game/stats/play_statistics.h"
#include "game/steps/explained_steps.h"
#include "game/view/view_layout.h"

std::vector<std::unique_ptr<GameFeature>> MakeGameFeatures()
{
    // The order matters where two features meet one moment: a puzzle is made (sources) before the step
    // on show is checked (steps) and the view is fitted (view); the chooser may launch before the timer
    // counts the frame (stats); the settings apply (aids) before the statistics load.
    std::vector<std::unique_ptr<GameFeature>> features;
    // The keyboard's focus takes Enter and Space before the chooser's keys read them.
    features.push_back(std::make_unique<AccessFeature>());
    auto sources = std::make_unique<PuzzleSources>();
    PuzzleSources& dailies = *sources;
    features.push_back(std::move(sources));
    features.push_back(std::make_unique<ExplainedSteps>());
    features.push_back(std::make_unique<ViewLayout>());
    features.push_back(std::make_unique<ChooserInput>());
    features.push_back(std::make_unique<PlaySettings>());
    features.push_back(std::make_unique<TextSize>());
    features.push_back(std::make_unique<UndoFeature>());
    features.push_back(std::make_unique<FillCandidates>());
    features.push_back(std::make_unique<DesktopKeys>());
    auto statistics = std::make_unique<PlayStatistics>();
    auto calendar = std::make_unique<DailyCalendar>(
        *statistics, [&dailies]() -> const PuzzleOriginRecord& { return dailies.Origins(); },
        [&dailies](std::int64_t day) { dailies.PlayDaily(day); });
    features.push_back(std::move(statistics));
    features.push_back(std::move(calendar));
    return features;
}

namespace {

// As the controller's own buttons: frames first, then the feature's handler.
template <class F, void (F::*press)()>
void Press(PlayerController& c, const std::string&)
{
    c.OnCanvasButtonPressed();
    if (F* f = c.Feature<F>()) (f->*press)();
}

}  // namespace

void RegisterFeatureButtons(host::ComponentType& type)
{
    using P = PlayerController;
    type.Method<P>("OnUndoPressed", Press<UndoFeature, &UndoFeature::OnUndoPressed>);
    type.Method<P>("OnRedoPressed", Press<UndoFeature, &UndoFeature::OnRedoPressed>);
    type.Method<P>("OnExplainStepPressed", Press<ExplainedSteps, &ExplainedSteps::OnExplainStepPressed>);
    type.Method<P>("OnStepNextPressed", Press<ExplainedSteps, &ExplainedSteps::OnStepNextPressed>);
    type.Method<P>("OnStepClosePressed", Press<ExplainedSteps, &ExplainedSteps::OnStepClosePressed>);
    type.Method<P>("OnStepMistakesPressed", Press<ExplainedSteps, &ExplainedSteps::OnStepMistakesPressed>);
    type.Method<P>("OnFaceViewPressed", Press<ViewLayout, &ViewLayout::OnFaceViewPressed>);
}
