// qv_panel.h: one screen panel on a scene node: showing, hiding, its child elements, texts and clicks.
#pragma once

#include <string>
#include <vector>

#include "host/math.h"
#include "host/node.h"
#include "panel_ui/qv_event.h"
#include "panel_ui/qv_panel_event_args.h"

namespace Quorvane::UI {

// Child elements are named by tag: a direct child of the panel's node, or a "a/b" path of child
// names; inactive children count, deeper descendants are not searched. A missing node, child, text
// component or handler makes an operation do nothing (getters return the zero vector).
class QVPanel {
public:
    using StateChangedEvent = QVEvent<QVPanel, QVPanelStateChangeEventArgs>;
    using ObjectClickedEvent = QVEvent<QVPanel, QVButtonSelectEventArgs>;

    // Takes the node's instance number; neither shows nor hides the node.
    QVPanel(host::NodeRef panelNode, std::string panelName);

    // True after a ShowPanel that reached the node, false after any HidePanel; clicks pass only while true.
    bool isActive = false;
    // The arguments of the last ShowPanel that reached the node; they survive hides.
    QVDynamicArgs dynamicArgs;
    host::NodeRef scenePanel;

    StateChangedEvent OnPanelStateChanged;
    ObjectClickedEvent OnObjectInWindowClicked;

    int PanelID() const { return panelID; }
    const std::string& PanelName() const { return panelName; }
    const std::string& ModifiableTextTag() const { return modifiableTextTag; }
    void SetModifiableTextTag(std::string tag) { modifiableTextTag = std::move(tag); }

    // Activates the node, stores the arguments (std::nullopt included) and raises SHOWING, every time.
    // Nothing at all when the node is gone.
    void ShowPanel(QVDynamicArgs args);
    // Always clears isActive; with a node, deactivates it and raises HIDING, every time.
    void HidePanel();

    void SetActiveObjectInPanel(const std::string& objectName, bool active);
    void SetActiveObjectInSubPanel(const std::string& subPanelName, const std::string& objectName, bool active);
    // The child's local position, reached with the panel's node briefly activated; the node's own flag
    // is restored afterwards and no state event is raised.
    void SetPanelObjectLocalPosition(const std::string& objectName, host::Vec3 pos);
    host::Vec3 GetPanelObjectLocalPosition(const std::string& objectName);

    void ChangePanelText(const std::string& tagName, const std::string& panelString);
    void ChangeSubPanelText(const std::string& subPanelName, const std::string& tagName, const std::string& panelString);
    // ChangePanelText on the modifiable text tag; nothing when the tag is empty.
    void ChangeModifiablePanelText(const std::string& panelString);
    // Searches the whole loaded scene (not this panel) for an active node `buttonTagName`, then sets the
    // text of its child `textTagName`.
    void ChangePanelButtonText(const std::string& buttonTagName, const std::string& textTagName,
                               const std::string& buttonString);

    // Raises OnObjectInWindowClicked with the arguments and the current dynamic arguments while shown.
    void ObjectClicked(const std::vector<std::string>& stringArgList);

private:
    int panelID = 0;
    std::string panelName;
    std::string modifiableTextTag;
};

}  // namespace Quorvane::UI
