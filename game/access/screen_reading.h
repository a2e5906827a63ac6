// screen_reading.h: the screen as assistive technology reads it: the shown panels as dialogs, the buttons a
// press reaches with their names, and the texts, in drawing order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/accessibility.h"
#include "host/node.h"

class GameView;
namespace host {
class Scene;
}

struct ScreenReading {
    host::AccessTree tree;                         // without the cube's cell and the focus
    std::map<std::string, host::NodeRef> buttons;  // the buttons in the tree, by id
    std::string modalDialog;                       // the dialog that holds the keyboard; empty in play
};

ScreenReading ReadScreen(const GameView& view, host::Scene& scene);

// The name a button goes by: its label, or for a picture button what it does.
std::string ButtonName(const host::Node& button);
