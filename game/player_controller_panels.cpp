// player_controller_panels.cpp: the panels as the panel table gives them: the variant in use of each, showing
// and hiding by name, the command words and their dispatch, and the turn to the other variants when the
// screen turns. Whatever the player was doing carries over a turn: the panel on screen with its texts and
// shown parts, the modal state, the selection, the cube's orientation and every game field.
#include <algorithm>
#include <functional>
#include <limits>

#include "cube_view/puzzle_cube_controller.h"
#include "game/panel_table.h"
#include "game/player_controller.h"
#include "host/player_notices.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui.h"

namespace {

// Canvas units of box around the main menu's title and buttons.
constexpr float kMenuBoxPadding = 40.0f;

void ForEachNode(host::Node& node, const std::function<void(host::Node&)>& visit)
{
    if (node.IsDestroyed()) return;
    visit(node);
    for (const auto& child : node.Children()) ForEachNode(*child, visit);
}

// Carries what the game changes on a panel at run time over to the same-named parts of its other
// variant: which parts are shown and the texts. Positions stay as each variant lays them out.
void CopyPanelState(const host::Node& from, host::Node& to)
{
    for (const auto& child : from.Children()) {
        if (child->IsDestroyed()) continue;
        host::Node* twin = to.Find(child->Name());
        if (twin == nullptr) continue;
        twin->SetActive(child->ActiveSelf());
        if (const auto* text = child->Get<host::UIText>()) {
            if (auto* other = twin->Get<host::UIText>()) other->text = text->text;
        }
        CopyPanelState(*child, *twin);
    }
}

void CopyImages(const host::Node& from, host::Node& to)
{
    if (const auto* image = from.Get<host::UIImage>()) {
        if (auto* other = to.Get<host::UIImage>()) {
            other->color = image->color;
            other->sprite = image->sprite;
        }
    }
    for (const auto& child : from.Children()) {
        if (host::Node* twin = to.Find(child->Name())) CopyImages(*child, *twin);
    }
}

// The two button sets arrange the same buttons differently (rows, or a column on each side): each button
// of one hands its look (the marks of the selected cell's digits, the pencil picture) to its namesake.
void CopyButtonLooks(host::Node& from, host::Node& to)
{
    ForEachNode(from, [&](host::Node& node) {
        if (node.Get<host::UIButton>() == nullptr) return;
        if (host::Node* twin = to.FindDescendant(node.Name())) CopyImages(node, *twin);
    });
}

}  // namespace

host::NodeRef& PlayerController::PanelRef(const std::string& panel) { return panelInUse[panel]; }

const host::NodeRef& PlayerController::PanelRef(const std::string& panel) const
{
    static const host::NodeRef none;
    const auto it = panelInUse.find(panel);
    return it == panelInUse.end() ? none : it->second;
}

host::Node* PlayerController::PanelNode(const std::string& panel) const { return PanelRef(panel).Get(); }

host::Node* PlayerController::PanelVariant(const std::string& panel, bool landscape) const
{
    const PanelRow* row = FindPanelRow(panel);
    if (row == nullptr) return nullptr;
    const auto setting = [this](const char* name) -> host::Node* {
        if (name == nullptr) return nullptr;
        const auto it = panelSettings.find(name);
        return it == panelSettings.end() ? nullptr : it->second.Get();
    };
    host::Node* wide = landscape ? setting(row->landscape) : nullptr;
    return wide != nullptr ? wide : setting(row->portrait);
}

std::vector<host::Node*> PlayerController::ShownMenuBoxPanels() const
{
    std::vector<host::Node*> shown;
    for (const PanelRow& row : PanelTable()) {
        host::Node* node = PanelNode(row.name);
        if (row.fit == PanelFit::MenuBox && node != nullptr && node->ActiveSelf()) shown.push_back(node);
    }
    return shown;
}

float PlayerController::FeaturesLeastFieldOfView() const
{
    float least = 0.0f;
    for (const auto& f : features) least = std::max(least, f->LeastFieldOfView());
    return least;
}

const PlayerController::QVPanel* PlayerController::ModalPanel() const
{
    return panelManager != nullptr ? panelManager->ModalPanel() : nullptr;
}

bool PlayerController::AnyPanelShown() const
{
    if (panelManager == nullptr) return false;
    for (const auto& panel : panelManager->Panels()) {
        if (panel->isActive) return true;
    }
    return false;
}

void PlayerController::ShowPanel(const std::string& panel) { panelManager->ShowPanel(PanelRef(panel), true, std::nullopt); }

void PlayerController::ShowPanelAsking(const std::string& panel, const std::string& question)
{
    panelManager->ShowPanel(PanelRef(panel), question);
}

void PlayerController::HidePanel(const std::string& panel) { panelManager->HidePanel(PanelRef(panel)); }

PlayerController::QVPanel* PlayerController::FindPanel(const std::string& panel)
{
    return panelManager != nullptr ? panelManager->FindQVPanel(PanelRef(panel)) : nullptr;
}

void PlayerController::ShowMessageBox(const std::string& text, const std::string& question)
{
    if (question.empty()) {
        panelManager->ShowMessageBox(text);
    } else {
        panelManager->ShowMessageBox(text, question);
    }
}

void PlayerController::ShowPlayerNotice()
{
    if (panelManager == nullptr) return;
    QVPanel* box = panelManager->MessageBoxPanel();
    if (box == nullptr || box->isActive) return;  // another message is being read: this one waits for it
    const std::optional<std::string> notice = host::TakePlayerNotice();
    if (!notice) return;
    RequestFrames(3);
    QVPanel* under = panelManager->IsPanelModal() ? panelManager->ModalPanel() : nullptr;
    panelManager->ShowMessageBox(*notice);
    // As at start-up: the panel under the box is shown again so that it stays the modal panel.
    if (under != nullptr && under != box) panelManager->ShowPanel(under, true, under->dynamicArgs);
}

void PlayerController::SetPanelText(const std::string& panel, const std::string& tag, const std::string& text)
{
    if (QVPanel* p = FindPanel(panel)) p->ChangePanelText(tag, text);
}

void PlayerController::AddCommands(const std::string& panel, std::vector<PanelCommand> commands)
{
    std::vector<PanelCommand>& all = panelCommands[panel];
    all.insert(all.end(), std::make_move_iterator(commands.begin()), std::make_move_iterator(commands.end()));
}

const std::vector<PanelCommand>& PlayerController::CommandsOf(const std::string& panel) const
{
    static const std::vector<PanelCommand> none;
    const auto it = panelCommands.find(panel);
    return it == panelCommands.end() ? none : it->second;
}

bool PlayerController::FeaturesHoldMenus() const
{
    for (const auto& f : features)
        if (f->HoldsMenus()) return true;
    return false;
}

void PlayerController::Click(const std::string& panel, const QVButtonSelectEventArgs& args)
{
    RequestFrames(3);
    const PanelRow* row = FindPanelRow(panel);
    if (row != nullptr && row->waitsWhileHeld && FeaturesHoldMenus()) return;
    // A click reads only its first word: the handlers of that word in order, then those of any word.
    const std::string word = args.argList.empty() ? std::string() : args.argList.front();
    const std::vector<PanelCommand>& commands = CommandsOf(panel);
    if (!word.empty()) {
        for (const PanelCommand& c : commands)
            if (c.word == word && c.handler(args)) return;
    }
    for (const PanelCommand& c : commands)
        if (c.word.empty() && c.handler(args)) return;
}

void PlayerController::FollowScreen(bool resized, bool landscape)
{
    RequestFrames(3);
    if (resized && panelManager != nullptr) panelManager->ScreenChanged();
    if (landscape != landscapeLayout) SwitchOrientation(landscape);
}

void PlayerController::SwitchOrientation(bool landscape)
{
    landscapeLayout = landscape;
    for (const PanelRow& row : PanelTable()) {
        if (row.fit == PanelFit::StepPanel) continue;  // the step feature keeps its panel in the screen's shape
        host::NodeRef& field = PanelRef(row.name);
        host::Node* target = PanelVariant(row.name, landscape);
        if (target == nullptr || field.Get() == target) continue;
        const host::NodeRef to = target->Ref();
        const host::NodeRef from = field;
        // The panel's record stays (its handlers, modal state and dynamic arguments); only its node changes.
        if (panelManager != nullptr) {
            if (QVPanel* record = panelManager->FindQVPanel(from)) record->scenePanel = to;
        }
        if (from) {
            CopyPanelState(*from, *to);
            to->SetActive(from->ActiveSelf());
            from->SetActive(false);
        }
        field = to;
    }
    const MainMenuPlaces& places = landscape ? mainMenuLandscape : mainMenuPortrait;
    quitButtonLocalPosition = places.quit;
    mainMenuVerticalOffset = places.offset;
    // The main menu's buttons and box are laid out as its state handler lays them out when it is shown.
    if (panelManager != nullptr && savedGameData) {
        QVPanelStateChangeEventArgs args;
        OnMainMenuPanelStateChanged(FindPanel(panels::kMainMenu), args);
    }
    // Panels whose contents are drawn from the game's state rather than copied: labels, chart and table.
    if (panelManager != nullptr) ForEachFeature([landscape](GameFeature& f) { f.OnLayoutTurned(landscape); });

    host::Node* from = (landscape ? PuzzleCanvasButtons : PuzzleCanvasButtons_LS).Get();
    host::Node* to = (landscape ? PuzzleCanvasButtons_LS : PuzzleCanvasButtons).Get();
    if (from != nullptr && to != nullptr) {
        CopyButtonLooks(*from, *to);
        from->SetActive(false);
        to->SetActive(true);
    }
    if (puzzleCubeCtrl != nullptr) PointCanvasControllerAtActiveButtons();
}

void PlayerController::FitMainMenuBox()
{
    // The box spans the shown elements (all centred in the panel), so a hidden button leaves no empty band.
    host::Node* panel = PanelNode(panels::kMainMenu);
    host::Node* box = panel != nullptr ? panel->Find("Box") : nullptr;
    auto* boxRect = box != nullptr ? box->Get<host::RectTransform>() : nullptr;
    if (boxRect == nullptr) return;
    host::Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& child : panel->Children()) {
        const auto* rt = child->Get<host::RectTransform>();
        if (child.get() == box || !child->ActiveSelf() || rt == nullptr) continue;
        const host::Vec2 size = rt->sizeDelta * host::Vec2(child->localScale);
        const host::Vec2 corner = host::Vec2(child->localPosition) - rt->pivot * size;
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner + size);
    }
    if (lo.x > hi.x) return;
    const host::Vec2 centre = (lo + hi) * 0.5f;
    box->localPosition = host::Vec3(centre, box->localPosition.z);
    boxRect->sizeDelta = hi - lo + host::Vec2(2.0f * kMenuBoxPadding);
}
