// accessibility.h: what the game tells assistive technology (the elements on screen and what to announce),
// and what that side asks of the game (focus or press an element); a back end chooses where it goes.
#pragma once

#include <string>
#include <vector>

#include "host/math.h"

namespace host {

// One element of the screen as assistive technology sees it.
struct AccessNode {
    std::string id;      // stable while the element stays on screen
    std::string role;    // "button", "text", "dialog" or "cell" (the cube's selected cell)
    std::string name;    // what it is called: a button's label, a dialog's title, a cell's description
    std::string parent;  // the id of the dialog it belongs to; empty at the top
    std::string place;   // the cell's address on the cube, "face x y"; empty for other elements
    Rect rect;           // screen pixels, origin bottom-left
    bool pressed = false;    // a toggle button that is on
    bool toggle = false;     // the button is a toggle (pressed is meaningful)
    bool modal = false;      // a dialog that holds the keyboard and the pointer
    bool operator==(const AccessNode&) const = default;
};

struct AccessTree {
    std::vector<AccessNode> nodes;  // in reading and Tab order
    std::string focus;              // the id the keyboard is on; empty for none
    bool ringShown = false;         // the keyboard was used: its focus is drawn
    bool operator==(const AccessTree&) const = default;
};

// The tree as JSON for a page: rectangles in CSS pixels from the top left (`pixelScale` screen pixels per
// CSS pixel, `screenHeight` in screen pixels).
std::string AccessTreeJson(const AccessTree& tree, float pixelScale, int screenHeight);

// Where the game's tree and announcements go. None is set by default (the desktop game: no reader).
class AccessOutput {
public:
    virtual ~AccessOutput() = default;
    // The elements on screen changed.
    virtual void Publish(const AccessTree& tree) = 0;
    // Something a reader says at once, politely after what it is saying.
    virtual void Announce(const std::string& text) = 0;
};
void SetAccessOutput(AccessOutput* output);
AccessOutput* GetAccessOutput();

// Requests of the assistive side, taken by the game in its next frame.
struct AccessRequest {
    enum class Kind { Focus, Press };
    Kind kind = Kind::Focus;
    std::string id;
};
void PostAccessRequest(AccessRequest request);
std::vector<AccessRequest> TakeAccessRequests();

// Keeps what it is given: for tests, and for a back end that reads it later.
class RecordingAccessOutput : public AccessOutput {
public:
    void Publish(const AccessTree& tree) override
    {
        last = tree;
        ++published;
    }
    void Announce(const std::string& text) override { announcements.push_back(text); }

    AccessTree last;
    int published = 0;
    std::vector<std::string> announcements;
};

}  // namespace host
