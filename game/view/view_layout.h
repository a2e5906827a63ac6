// view_layout.h: the view fitted to the screen: the camera's field of view widened until the turning cube
// cannot reach under the canvas elements, the menu canvas scaled until the shown boxes fit, both refitted
// whenever the layout changes; the layout made again when the screen turns or its safe area moves; and the
// player's zoom on top of the fitted view, and the face view: one face turned to the player and zoomed in.
#pragma once

#include <memory>
#include <vector>

#include "game/game_feature.h"
#include "host/math.h"

class FaceEdgeStrips;

class ViewLayout : public GameFeature {
public:
    // 1 at the view fitted to the screen; more when zoomed in.
    float ZoomFactor() const { return Zoom(); }
    float LargestZoomFactor() const { return LargestZoom(); }
    bool InFaceView() const { return faceView; }
    // The zoom of the face view: the face with its neighbours' strips beside it fills the narrow side of the
    // safe area.
    float FaceViewZoomFactor() const { return FaceViewZoom(); }
    // The neighbouring faces' strips beside the face in face view; null before the first face view.
    const FaceEdgeStrips* EdgeStrips() const { return edgeStrips.get(); }

    // The face-view button and key: turns the selected cell's face to the player and zooms until it fills
    // the screen's narrow side; pressed again, back to the whole cube.
    void OnFaceViewPressed();

    void OnAttach() override;
    void OnStarted() override { FitViewToLayout(); }
    void OnLateFrame() override;
    void OnLayoutTurned(bool landscape) override;

    ViewLayout();
    ~ViewLayout() override;

private:
    // Fitting (view_fit.cpp).
    void FitViewToLayout();
    std::vector<float> LayoutKey() const;
    std::vector<host::Rect> ShownMenuBoxes() const;
    std::vector<host::Rect> CanvasElementRects() const;
    std::vector<host::Node*> StepPanels() const;
    float CubeRadius() const;
    float CameraDistance() const;
    // Half the side of the largest square about the screen's centre that meets none of the rectangles;
    // 0 when none limits it.
    float RoomAboutCentre(const std::vector<host::Rect>& keepClear) const;
    void FitCameraClearOf(const std::vector<host::Rect>& keepClear);
    void FitMenusClearOf(const std::vector<host::Rect>& keepClear, const std::vector<host::Rect>& boxes);

    // Following the screen (screen_follow.cpp): a change of its size, shape or safe area since the last frame.
    void FollowScreenChanges();
    void ReadjustSafeAreas();

    // Zoom (cube_zoom.cpp). Takes the camera's fitted view as the least zoom and applies the zoom on top of it.
    void RememberFittedView();
    // Wheel, + and - keys, and two-finger pinches during play.
    void FollowZoomInput();
    void ZoomBy(float factor);
    void ApplyZoom();
    float LargestZoom() const;
    float FaceViewZoom() const;
    // Half the side of the largest square about the screen's centre inside the safe area, in pixels.
    float SafeRoomAboutCentre() const;
    // The zoom at which a face turned to the front fills `share` of the screen's narrow side (at least 1).
    float FaceFillingZoom(float share) const;
    // Half the front face's width in pixels at the fitted view; 0 before the first fit.
    float FittedHalfFacePixels() const;
    float Zoom() const;

    // Face view (face_view.cpp). Left once the cube turns by any other hand than its own turn.
    void FollowFaceView();
    void LeaveFaceView();
    void ShowFaceViewButtonOfLayout();
    void ShowFaceViewButton(bool upright);
    void ShowEdgeStrips(bool shown);

    // The camera's field of view as the scene gave it, before any fit.
    float sceneFieldOfView = 0;
    // What the view was last fitted to: the canvas elements, the screen and the shown menu boxes.
    std::vector<host::Rect> fittedLayout;
    std::vector<float> fittedLayoutKey;  // LayoutKey() and the shown menu boxes at the last fit
    // The screen the layout was last made for.
    int laidOutWidth = 0, laidOutHeight = 0;
    host::Rect laidOutSafeArea;
    std::vector<host::Rect> laidOutCutouts;

    // Zoom: 0 is the fitted view, 1 the largest zoom for the screen; kept as that share (in steps of
    // the ratio) so that a relayout keeps the player's zoom in proportion. Face view holds it at 1 and
    // shows its own zoom (FaceViewZoom), which the player's zoom leaves.
    float zoomLevel = 0;
    float fittedFieldOfView = 0;
    float fittedCubeHalfSize = 0;
    int pinchIds[2] = {-1, -1};
    // Face view: on; its own turn not yet done; the cube's orientation once it was; the zoom to go back to.
    bool faceView = false;
    bool faceViewTurning = false;
    host::Quat faceViewOrientation{1, 0, 0, 0};
    float zoomLevelBeforeFaceView = 0;
    int faceViewFace = -1;
    // Half the side of the largest square about the screen's centre clear of the canvas elements, in pixels,
    // as of the last fit (0: none measured): what the face view's face and strips may fill.
    float faceViewRoom = 0;
    std::unique_ptr<FaceEdgeStrips> edgeStrips;
    float pinchDistance = 0;
};
