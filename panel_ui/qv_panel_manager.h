// qv_panel_manager.h: the registry of panels: showing and hiding, the modal panel, the message box,
// routing of button click strings and the per-frame pointer dispatch.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/input.h"
#include "host/math.h"
#include "host/node.h"
#include "panel_ui/qv_click_or_touch_event_args.h"
#include "panel_ui/qv_event.h"
#include "panel_ui/qv_panel.h"

namespace Quorvane::UI {

// Panels are owned here and never removed, so the QVPanel pointers handed out stay valid for the
// manager's life. Operations given an unregistered node or a null panel do nothing.
class QVPanelManager {
public:
    using PointerEvent = QVEvent<QVPanelManager, QVClickOrTouchEventArgs>;
    // Whether a press at a screen point lands on a canvas element that takes it (a button, a panel).
    using CanvasHitTest = std::function<bool(host::Vec2 screenPoint)>;

    QVPanelManager() = default;
    QVPanelManager(const QVPanelManager&) = delete;
    QVPanelManager& operator=(const QVPanelManager&) = delete;

    // Pointer events, raised by InputDispatch with the manager as sender.
    PointerEvent OnTouchOrClickStartEvent;
    PointerEvent OnTouchOrClickHoldEvent;
    PointerEvent OnTouchOrClickEndEvent;
    PointerEvent OnDoubleTouchOrClickEndEvent;

    // Registration. Either handler may be empty. The new panel is hidden twice: by AddPanel, then
    // through the manager. Returns the registered panel.
    QVPanel* CreateAndAddPanel(const host::NodeRef& panelNode, const std::string& panelName,
                               const std::string& modifiableTextTag, QVPanel::ObjectClickedEvent::Handler onObjectInWindowClicked,
                               QVPanel::StateChangedEvent::Handler onPanelStateChanged);
    // Appends the panel and hides it with its own HidePanel. Returns it.
    QVPanel* AddPanel(std::unique_ptr<QVPanel> qvPanel);
    void SetAsMessageBoxPanel(const host::NodeRef& panelNode);
    // Only a panel of this manager's list can become the message box.
    void SetAsMessageBoxPanel(QVPanel* qvPanel);

    // The first registered panel on this node, by NodeRef equality (a destroyed node equals null).
    QVPanel* FindQVPanel(const host::NodeRef& panelNode) const;

    // Modal shows; the panel's dynamic arguments become std::nullopt for a missing dynamicArg, else
    // a one-entry list.
    void ShowPanel(const host::NodeRef& panelNode, const std::optional<std::string>& dynamicArg);
    void ShowPanel(QVPanel* qvPanel, const std::optional<std::string>& dynamicArg);
    // Shows with the given modality and arguments; a non-modal show ends the modal state at once.
    void ShowPanel(const host::NodeRef& panelNode, bool isModal, QVDynamicArgs dynamicArgs);
    void ShowPanel(QVPanel* qvPanel, bool isModal, QVDynamicArgs dynamicArgs);
    // Hiding the modal panel lets the next InputDispatch end the modal state.
    void HidePanel(QVPanel* qvPanel);
    void HidePanel(const host::NodeRef& panelNode);

    // Child elements of a registered panel, by its node.
    host::Vec3 GetLocalPositionForObjectInPanel(const host::NodeRef& panelNode, const std::string& objectName) const;
    void SetLocalPositionForObjecxtInPanel(const host::NodeRef& panelNode, const std::string& objectName,
                                           host::Vec3 localPosition);
    void SetActiveObjectInPanel(const host::NodeRef& panelNode, const std::string& objectName, bool isActive);
    void SetActiveObjectInPanel(QVPanel* qvPanel, const std::string& objectName, bool isActive);

    // Puts the message into the message box's modifiable text and shows it modally with dynamicArg.
    // Throws std::runtime_error when no message box is set or it has no text tag; nothing changes then.
    void ShowMessageBox(const std::string& message, const std::string& dynamicArg);
    // Same, with dynamic arguments holding one empty string.
    void ShowMessageBox(const std::string& message);

    // Routes "PanelName,ARG1,ARG2" to every panel of that name, in registration order. Empty entries
    // are dropped and entries are not trimmed.
    void ClickEventDispatcher(const std::string& onClickArgs);

    // Once per frame: raises at most one pointer event from the mouse (when present) or the first
    // touch; none while modal, nor in the dispatch that ends the modal state. A press that
    // `onCanvas` reports as landing on a canvas element belongs to the canvas: it raises no event
    // from its start to its end, and no tap before it pairs with a tap after it. Without a hit
    // test every press goes to the game.
    void InputDispatch(const host::InputState& input, const host::Clock& clock, const CanvasHitTest& onCanvas = {});
    // The screen was laid out anew (turned, resized): a press under way goes on from wherever its
    // next hold is, instead of measuring its travel across the old and the new screen's pixels.
    void ScreenChanged() { rebaseNextHold = true; }
    // The same on the loaded scene's input, clock and canvases; nothing without a scene.
    void InputDispatch();

    // While any panel is shown, presses reach only the elements of shown panels: whatever lies outside
    // them (the game's own canvas buttons) takes none, at any screen shape. Every element may otherwise.
    bool ReachesPress(const host::Node& element) const;

    // Read access for callers and tests.
    const std::vector<std::unique_ptr<QVPanel>>& Panels() const { return panels; }
    bool IsPanelModal() const { return isPanelModal; }
    bool ToggleModalFalseNextFrame() const { return toggleModalFalseNextFrame; }
    QVPanel* ModalPanel() const { return modalPanel; }
    QVPanel* MessageBoxPanel() const { return messageBoxPanel; }
    host::Vec2 LastTouchPosition() const { return lastTouchPosition; }
    float DeltaRequiredForMove() const { return deltaRequiredForMove; }
    bool IsMoving() const { return isMoving; }
    bool IsPressOnCanvas() const { return pressOnCanvas; }
    bool IsMultiTouch() const { return multiTouch; }
    bool WasMovingOnPreviousTouchEvent() const { return wasMovingOnPreviousTouchEvent; }
    float TimeSinceLastTouch() const { return timeSinceLastTouch; }
    float DeltaTimeForDoubleTouch() const { return deltaTimeForDoubleTouch; }

private:
    // A press began: true when it belongs to the canvas (and so raises nothing until it ends).
    bool PressBelongsToCanvas(host::Vec2 position, const CanvasHitTest& onCanvas);
    // True while a gesture of two or more fingers lasts: such a frame raises nothing.
    bool FollowsMultiTouch(const host::InputState& input);
    void TouchOrMouseClickStarted(host::Vec2 position);
    void TouchOrMouseHeld(host::Vec2 position);
    void TouchOrMouseEventEnded(host::Vec2 position, const host::Clock& clock);

    std::vector<std::unique_ptr<QVPanel>> panels;
    host::Vec2 lastTouchPosition{0.0f};
    float deltaRequiredForMove = 10.0f;
    bool isMoving = false;
    bool wasMovingOnPreviousTouchEvent = false;
    float timeSinceLastTouch = 0.0f;
    float deltaTimeForDoubleTouch = 0.5f;
    bool isPanelModal = false;
    bool toggleModalFalseNextFrame = false;
    bool pressOnCanvas = false;  // the current press began on a canvas element
    bool multiTouch = false;     // a second finger came down since the last time no finger was down
    bool rebaseNextHold = false; // the screen changed during the press
    QVPanel* modalPanel = nullptr;
    QVPanel* messageBoxPanel = nullptr;
};

}  // namespace Quorvane::UI
