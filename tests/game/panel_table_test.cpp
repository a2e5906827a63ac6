// panel_table_test.cpp: the real scene against the game's tables: every panel whose buttons send click
// strings is a row of the panel table, every command word those buttons send has a handler, and every key
// of the key table that presses a button names a button of the scene.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "game/panel_table.h"
#include "host/ui.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// A button belongs to the panel table's checks only if its target equals this string exactly; the
// first test skips every other button.
constexpr const char* kPanelClick = "QVPanelManagerController.OnObjectClicked";

// The node is borrowed from the scene, so a list of these must not outlive the session it was
// collected from.
struct SceneButton {
    const host::Node* node;
    std::string target;    // "Type.Method"
    std::string argument;  // for a panel's button: "Panel,WORD,..."
};

// Walks depth first, a node before its children, and never asks whether a node is active, which is
// how buttons in hidden panels get in.
void CollectButtons(const host::Node& node, std::vector<SceneButton>& out)
{
    if (const auto* b = node.Get<host::UIButton>()) out.push_back({&node, b->targetComponent, b->argument});
    for (const auto& child : node.Children()) CollectButtons(*child, out);
}

// Every button of the scene, shown or not.
std::vector<SceneButton> AllButtons(PlaySession& s)
{
    std::vector<SceneButton> buttons;
    for (const auto& root : s.Scene().Roots()) CollectButtons(*root, buttons);
    return buttons;
}

// Cuts at each comma and keeps empty parts: "A,B" gives "A" and "B", "A," gives "A" and "". Even
// empty text gives one part, so parts[0] can be read without a size check.
std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Climbs from the node through its parents, counting the node itself. A null panel never matches,
// because the loop ends before null is compared.
bool Within(const host::Node* node, const host::Node* panel)
{
    for (const host::Node* n = node; n != nullptr; n = n->Parent())
        if (n == panel) return true;
    return false;
}

TEST(PanelTable, EveryPanelOfTheSceneIsARowAndEveryCommandWordHasAHandler)
{
    // Declared before the session so that the folders exist when it starts and are destroyed after
    // it.
    GameFolders folders;
    PlaySession s;
    int panelButtons = 0;
    for (const SceneButton& b : AllButtons(s)) {
        if (b.target != kPanelClick) continue;
        ++panelButtons;
        const std::vector<std::string> parts = Split(b.argument);
        const std::string where = b.node->Name() + " sends \"" + b.argument + "\"";
        // The checks on the row are ASSERTs because the lines below dereference it; the first
        // failure ends the whole test, not just this button's turn.
        const PanelRow* row = FindPanelRow(parts[0]);
        ASSERT_NE(row, nullptr) << where << ": no row of the panel table is named " << parts[0];
        ASSERT_TRUE(row->registered) << where << ": its panel is not registered with the panel manager";
        // The button lies in one of the row's variants, as the controller's scene settings give them.
        const host::Node* portrait = s.game->panelSettings[row->portrait].Get();
        // A row may have no landscape variant; its null name is not looked up, and the null node
        // makes Within answer false.
        const host::Node* landscape = row->landscape != nullptr ? s.game->panelSettings[row->landscape].Get() : nullptr;
        EXPECT_TRUE(Within(b.node, portrait) || Within(b.node, landscape))
            << where << ": it is in no variant of " << row->name << " that the table names";
        ASSERT_GE(parts.size(), 2u) << where << ": no command word";
        bool handled = false;
        // Only this row's own commands are searched, so a word handled by another panel alone
        // still fails.
        for (const PanelCommand& c : s.game->CommandsOf(row->name)) handled = handled || c.word == parts[1];
        EXPECT_TRUE(handled) << where << ": no handler of " << row->name << " takes the word " << parts[1];
    }
    // Guards against an empty pass: if the target string stopped matching, the loop would skip
    // every button and check nothing.
    EXPECT_GT(panelButtons, 40) << "the scene's panel buttons were found";
}

TEST(PanelTable, EveryRowNamesVariantsTheSceneHas)
{
    GameFolders folders;
    PlaySession s;
    for (const PanelRow& row : PanelTable()) {
        EXPECT_NE(s.game->panelSettings[row.portrait].Get(), nullptr) << row.name << ": " << row.portrait;
        if (row.landscape != nullptr) {
            EXPECT_NE(s.game->panelSettings[row.landscape].Get(), nullptr) << row.name << ": " << row.landscape;
        }
        // An empty returnsTo names no panel and is skipped; any other value must itself be the
        // name of a row.
        if (*row.returnsTo != '\0') {
            EXPECT_NE(FindPanelRow(row.returnsTo), nullptr) << row.name;
        }
    }
}

TEST(KeyTable, EveryKeyThatPressesAButtonNamesOneOfTheScene)
{
    GameFolders folders;
    PlaySession s;
    // As a set, buttons sharing a target count once, so the count below is 1 when at least one
    // button has the target and 0 otherwise.
    std::set<std::string> targets;
    for (const SceneButton& b : AllButtons(s)) targets.insert(b.target);
    int pressing = 0;
    for (const host::KeyBinding& k : app::GameKeyBindings()) {
        if (k.button.empty()) continue;
        ++pressing;
        EXPECT_EQ(targets.count(k.button), 1u) << "the key " << host::ToString(k.key) << " presses " << k.button
                                               << ", which no button of the scene calls";
    }
    // At least 11 bindings must name a button, or the loop has checked too little to mean
    // anything.
    EXPECT_GT(pressing, 10);
}

}  // namespace
