// screen_reading.cpp: walking the canvases for the dialogs, buttons and texts a player can reach.
#include "game/access/screen_reading.h"

#include <algorithm>

#include "game/game_feature.h"
#include "game/panel_table.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace {

// What the picture buttons do; a button with a label goes by its label.
const std::map<std::string, std::string>& PictureButtonNames()
{
    static const std::map<std::string, std::string> names = {
        {"UndoButton", "Undo"},
        {"RedoButton", "Redo"},
        {"ClearButton", "Clear the cell"},
        {"PencilButton", "Pencil marks"},
        {"MenuButton", "Menu"},
        {"GradeLeftButton", "Previous source"},
        {"GradeRightButton", "Next source"},
        {"PuzzleLeftButton", "Previous puzzle"},
        {"PuzzleRightButton", "Next puzzle"},
        {"DifficultyLeftButton", "Previous difficulty"},
        {"DifficultyRightButton", "Next difficulty"},
        {"StatisticsLeftButton", "Previous level"},
        {"StatisticsRightButton", "Next level"},
    };
    return names;
}

// Dialogs without a title text of their own.
const std::map<std::string, std::string>& UntitledDialogNames()
{
    static const std::map<std::string, std::string> names = {
        {panels::kMessageBox, "Message"},
        {panels::kOkCancel, "Question"},
        {panels::kStep, "Explained step"},
    };
    return names;
}

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

void CollectTexts(const host::Node& node, std::vector<std::string>& out)
{
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    if (const auto* text = node.Get<host::UIText>())
        if (!text->text.empty()) out.push_back(text->text);
    for (const auto& child : node.Children()) CollectTexts(*child, out);
}

const host::Node* FindTitle(const host::Node& node)
{
    if (!node.ActiveSelf() || node.IsDestroyed()) return nullptr;
    if (node.Get<host::UIText>() != nullptr && EndsWith(node.Name(), "TitleText")) return &node;
    for (const auto& child : node.Children())
        if (const host::Node* found = FindTitle(*child)) return found;
    return nullptr;
}

bool InsideButton(const host::Node& node)
{
    for (const host::Node* n = node.Parent(); n != nullptr; n = n->Parent())
        if (n->Get<host::UIButton>() != nullptr) return true;
    return false;
}

std::string IdOf(char kind, const host::Node& node) { return std::string(1, kind) + std::to_string(node.InstanceId()); }

}  // namespace

std::string ButtonName(const host::Node& button)
{
    std::vector<std::string> texts;
    CollectTexts(button, texts);
    std::string name;
    for (const std::string& t : texts) name += (name.empty() ? "" : ", ") + t;
    if (!name.empty()) return name;
    const auto& pictures = PictureButtonNames();
    const auto found = pictures.find(button.Name());
    return found != pictures.end() ? found->second : button.Name();
}

ScreenReading ReadScreen(const GameView& view, host::Scene& scene)
{
    ScreenReading out;
    host::UpdateScreenDependents(scene);

    // The shown panels of the table, either variant.
    std::map<const host::Node*, std::string> dialogs;
    const host::Node* modalNode = nullptr;
    if (view.PanelModal() && view.ModalPanel() != nullptr) modalNode = view.ModalPanel()->scenePanel.Get();
    for (const PanelRow& row : PanelTable()) {
        for (bool landscape : {false, true}) {
            host::Node* panel = view.PanelVariant(row.name, landscape);
            if (panel == nullptr || !panel->ActiveInHierarchy() || dialogs.count(panel)) continue;
            host::AccessNode dialog;
            dialog.id = std::string("dialog-") + row.name;
            dialog.role = "dialog";
            const host::Node* title = FindTitle(*panel);
            if (title != nullptr) {
                dialog.name = title->Get<host::UIText>()->text;
            } else {
                const auto untitled = UntitledDialogNames().find(row.name);
                dialog.name = untitled != UntitledDialogNames().end() ? untitled->second : row.name;
            }
            const host::Node* box = panel->Find("Box");
            dialog.rect = host::ScreenRectOf(box != nullptr && box->ActiveInHierarchy() ? *box : *panel);
            dialog.modal = panel == modalNode;
            if (dialog.modal) out.modalDialog = dialog.id;
            dialogs[panel] = dialog.id;
            out.tree.nodes.push_back(dialog);
        }
    }
    auto dialogOf = [&dialogs](const host::Node& node) -> std::string {
        for (const host::Node* n = &node; n != nullptr; n = n->Parent()) {
            const auto found = dialogs.find(n);
            if (found != dialogs.end()) return found->second;
        }
        return {};
    };

    host::ForEachUiElement(scene, [&](const host::Node& node, const host::Rect& rect) {
        if (const auto* button = node.Get<host::UIButton>()) {
            // The buttons a press reaches: shown, enabled and not covered (a modal panel covers the rest).
            if (!button->interactable || host::ButtonAt(scene, rect.Centre()) != &node) return;
            host::AccessNode n;
            n.id = IdOf('b', node);
            n.role = "button";
            n.name = ButtonName(node);
            n.parent = dialogOf(node);
            n.rect = rect;
            for (const auto& child : node.Children())
                if (const auto* image = child->Get<host::UIImage>(); image != nullptr && image->sprite.rfind("pencil_", 0) == 0) {
                    n.toggle = true;
                    n.pressed = image->sprite == "pencil_on";
                }
            out.buttons[n.id] = const_cast<host::Node&>(node).Ref();
            out.tree.nodes.push_back(std::move(n));
            return;
        }
        const auto* text = node.Get<host::UIText>();
        if (text == nullptr || text->text.empty() || InsideButton(node)) return;
        host::AccessNode n;
        n.id = IdOf('t', node);
        n.role = "text";
        n.name = text->text;
        n.parent = dialogOf(node);
        // A text in a panel under a modal one is out of reach too.
        if (!out.modalDialog.empty() && n.parent != out.modalDialog) return;
        n.rect = rect;
        out.tree.nodes.push_back(std::move(n));
    });
    // Under a modal dialog only that dialog is there to read.
    if (!out.modalDialog.empty()) {
        auto& nodes = out.tree.nodes;
        nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                                   [&](const host::AccessNode& n) {
                                       return n.role == "dialog" ? n.id != out.modalDialog : n.parent != out.modalDialog;
                                   }),
                    nodes.end());
    }
    return out;
}
