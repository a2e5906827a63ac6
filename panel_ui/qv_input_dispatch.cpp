// qv_input_dispatch.cpp: turns the frame's pointer state into start, hold, end and double-tap events.
#include <limits>

#include "host/scene.h"
#include "host/ui_layout.h"
#include "panel_ui/qv_panel_manager.h"

namespace Quorvane::UI {

void QVPanelManager::InputDispatch()
{
    host::Scene* scene = host::Scene::Loaded();
    if (scene == nullptr) return;
    InputDispatch(scene->input, scene->clock,
                  [scene](host::Vec2 p) { return host::PressTargetAt(*scene, p) != nullptr; });
}

bool QVPanelManager::PressBelongsToCanvas(host::Vec2 position, const CanvasHitTest& onCanvas)
{
    pressOnCanvas = onCanvas && onCanvas(position);
    // A tap on the cube, then a digit button, then the cube again is two single taps: the press on
    // the canvas ends the wait for a second tap.
    if (pressOnCanvas) timeSinceLastTouch = std::numeric_limits<float>::lowest();
    return pressOnCanvas;
}

void QVPanelManager::InputDispatch(const host::InputState& input, const host::Clock& clock, const CanvasHitTest& onCanvas)
{
    // While a panel is modal the game under it gets no pointer input; the dispatch that ends the
    // modal state reads none either, so the release of the closing click does not reach the game.
    if (isPanelModal) {
        if (toggleModalFalseNextFrame) {
            isPanelModal = false;
            toggleModalFalseNextFrame = false;
        }
        return;
    }
    if (input.mousePresent) {
        const host::Vec2 position = input.mousePosition;
        if (input.mouseDown) {
            if (PressBelongsToCanvas(position, onCanvas)) return;
            lastTouchPosition = position;
            isMoving = false;
            TouchOrMouseClickStarted(position);
        } else if (pressOnCanvas) {
            if (input.mouseUp) pressOnCanvas = false;
        } else if (input.mouseHeld) {
            TouchOrMouseHeld(position);
        } else if (input.mouseUp) {
            TouchOrMouseEventEnded(position, clock);
            isMoving = false;
        }
        return;
    }
    if (!input.touchSupported || input.touches.empty()) return;
    if (FollowsMultiTouch(input)) return;
    const host::Touch& touch = input.touches.front();
    if (touch.phase == host::TouchPhase::Began) {
        if (PressBelongsToCanvas(touch.position, onCanvas)) return;
    } else if (pressOnCanvas) {
        if (touch.phase == host::TouchPhase::Ended || touch.phase == host::TouchPhase::Canceled) pressOnCanvas = false;
        return;
    }
    switch (touch.phase) {
    case host::TouchPhase::Began:
        isMoving = false;
        lastTouchPosition = touch.position;
        TouchOrMouseClickStarted(touch.position);
        break;
    case host::TouchPhase::Moved:
    case host::TouchPhase::Stationary:
        TouchOrMouseHeld(touch.position);
        break;
    case host::TouchPhase::Ended:
        TouchOrMouseEventEnded(touch.position, clock);
        isMoving = false;
        break;
    case host::TouchPhase::Canceled:
        // The system took the touch away: no end event, and the press state waits for the next press.
        break;
    }
}

bool QVPanelManager::FollowsMultiTouch(const host::InputState& input)
{
    // A second finger makes the gesture a pinch (the game's zoom): the press under way is dropped without
    // an end, and nothing is raised until every finger has left, so a pinch is never read as a drag, a
    // tap or half of a double tap.
    if (input.touches.size() >= 2) multiTouch = true;
    if (!multiTouch) return false;
    bool fingerDown = false;
    for (const host::Touch& t : input.touches) {
        fingerDown = fingerDown || (t.phase != host::TouchPhase::Ended && t.phase != host::TouchPhase::Canceled);
    }
    multiTouch = fingerDown;
    isMoving = false;
    pressOnCanvas = false;
    timeSinceLastTouch = std::numeric_limits<float>::lowest();
    return true;
}

void QVPanelManager::TouchOrMouseClickStarted(host::Vec2 position)
{
    rebaseNextHold = false;
    QVClickOrTouchEventArgs e;
    e.eventPosition = position;
    e.lastEventPosition = position;
    e.isMoving = false;
    OnTouchOrClickStartEvent.Raise(this, e);
}

void QVPanelManager::TouchOrMouseHeld(host::Vec2 position)
{
    if (rebaseNextHold) {
        rebaseNextHold = false;
        lastTouchPosition = position;
    }
    if (!isMoving && glm::length(position - lastTouchPosition) > deltaRequiredForMove) isMoving = true;
    QVClickOrTouchEventArgs e;
    e.eventPosition = position;
    e.lastEventPosition = lastTouchPosition;
    e.isMoving = isMoving;
    OnTouchOrClickHoldEvent.Raise(this, e);
    // Once moving, each hold carries the previous hold's position, so the difference is this frame's drag.
    if (isMoving) lastTouchPosition = position;
}

void QVPanelManager::TouchOrMouseEventEnded(host::Vec2 position, const host::Clock& clock)
{
    QVClickOrTouchEventArgs e;
    e.eventPosition = position;
    e.lastEventPosition = lastTouchPosition;
    e.isMoving = isMoving;
    const float now = clock.RealtimeSinceStartup();
    if (!isMoving && now - timeSinceLastTouch < deltaTimeForDoubleTouch && !wasMovingOnPreviousTouchEvent) {
        OnDoubleTouchOrClickEndEvent.Raise(this, e);
        // A third quick tap starts a new pair instead of making another double tap.
        timeSinceLastTouch = 0.0f;
    } else {
        OnTouchOrClickEndEvent.Raise(this, e);
        // The window opens when the handlers are done, which may take a while.
        timeSinceLastTouch = clock.RealtimeSinceStartup();
    }
    wasMovingOnPreviousTouchEvent = isMoving;
}

}  // namespace Quorvane::UI
