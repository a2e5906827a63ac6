// screen_reading.cpp: walking the canvases for the dialogs, buttons and texts a player can reach.
#include "game/access/screen_reading.h"

#include <algorithm>
#include <map>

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

// The texts of a button, without those of buttons that stand on it (Settings on Quit).
void CollectTexts(const host::Node& node, std::vector<std::string>& out, bool top = true)
{
    if (!node.ActiveSelf() || node.IsDestroyed() || (!top && node.Get<host::UIButton>() != nullptr)) return;
    if (const auto* text = node.Get<host::UIText>())
        if (!text->text.empty()) out.push_back(text->text);
    for (const auto& child : node.Children()) CollectTexts(*child, out, false);
}

// Reading order within each dialog and in play: rows from the top, each from the left. Elements whose
// middles lie within half a height of a row's first one belong to that row.
void SortForReading(std::vector<host::AccessNode>& nodes)
{
    std::stable_sort(nodes.begin(), nodes.end(), [](const host::AccessNode& a, const host::AccessNode& b) {
        return a.rect.Centre().y > b.rect.Centre().y;
    });
    std::vector<host::AccessNode> out;
    for (std::size_t i = 0; i < nodes.size();) {
        const host::AccessNode& first = nodes[i];
        std::size_t j = i + 1;
        while (j < nodes.size() && first.rect.Centre().y - nodes[j].rect.Centre().y < 0.5f * first.rect.height) ++j;
        std::vector<host::AccessNode> row(nodes.begin() + std::ptrdiff_t(i), nodes.begin() + std::ptrdiff_t(j));
        std::stable_sort(row.begin(), row.end(),
                         [](const host::AccessNode& a, const host::AccessNode& b) { return a.rect.x < b.rect.x; });
        out.insert(out.end(), row.begin(), row.end());
        i = j;
    }
    nodes = std::move(out);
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

    // One walk of the canvases: the elements in drawing order with their rectangles, and which take presses
    // (as the hit test has them), so that each button's hit test is a pass over this list.
    struct Element {
        const host::Node* node;
        host::Rect rect;
        bool takesPresses;
    };
    std::vector<Element> elements;
    host::ForEachUiElement(scene, [&](const host::Node& node, const host::Rect& rect) {
        const auto* image = node.Get<host::UIImage>();
        const bool takes = (node.Get<host::UIButton>() != nullptr || (image != nullptr && image->raycastTarget)) &&
                           (!scene.pressReaches || scene.pressReaches(node));
        elements.push_back({&node, rect, takes});
    });
    // The button a press at `point` reaches, as host::ButtonAt finds it.
    auto buttonAt = [&elements](host::Vec2 point) -> const host::Node* {
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            if (!e->takesPresses || !e->rect.Contains(point)) continue;
            for (const host::Node* n = e->node; n != nullptr; n = n->Parent())
                if (const auto* b = n->Get<host::UIButton>()) return b->interactable ? n : nullptr;
            return nullptr;
        }
        return nullptr;
    };

    for (const Element& e : elements) {
        const host::Node& node = *e.node;
        const host::Rect& rect = e.rect;
        if (const auto* button = node.Get<host::UIButton>()) {
            // The buttons a press reaches: shown, enabled and not covered (a modal panel covers the rest).
            if (!button->interactable || buttonAt(rect.Centre()) != &node) continue;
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
            continue;
        }
        const auto* text = node.Get<host::UIText>();
        if (text == nullptr || text->text.empty() || InsideButton(node)) continue;
        host::AccessNode n;
        n.id = IdOf('t', node);
        n.role = "text";
        n.name = text->text;
        n.parent = dialogOf(node);
        n.rect = rect;
        out.tree.nodes.push_back(std::move(n));
    }
    // The dialogs first, each element after them in its reading order.
    {
        std::vector<host::AccessNode> dialogNodes, rest;
        for (host::AccessNode& n : out.tree.nodes) (n.role == "dialog" ? dialogNodes : rest).push_back(std::move(n));
        SortForReading(rest);
        std::stable_sort(rest.begin(), rest.end(), [](const host::AccessNode& a, const host::AccessNode& b) {
            return a.parent < b.parent;
        });
        out.tree.nodes = std::move(dialogNodes);
        out.tree.nodes.insert(out.tree.nodes.end(), rest.begin(), rest.end());
    }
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
