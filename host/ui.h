// ui.h: screen canvases and their elements: layout rectangles, texts, images and buttons.
#pragma once

#include <functional>
#include <string>

#include "host/component.h"
#include "host/math.h"
#include "host/picture_digest.h"

namespace host {

// A screen-space root. Its scale factor is screen pixels per canvas unit, derived from a reference
// resolution so that a layout authored once fits phones and desktops alike.
struct Canvas : Cloneable<Canvas> {
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    int sortOrder = 0;                // higher canvases are drawn and hit-tested on top
    // Canvas units that must fit across and up (0: no limit): on a screen too narrow or too low for
    // them the scale shrinks, so that a layout made for common shapes still fits extreme ones.
    Vec2 minimumUnits{0.0f};
    float maxScaleFactor = 0.0f;      // set by the game to shrink the canvas further; 0: no limit
    float scaleFactor = 1.0f;         // kept up to date by the scene
    // Set by the game for larger text: every text of the canvas is drawn up to this many times its size,
    // as large as its rectangle leaves room for, and never smaller than it would be at 1.
    float textScale = 1.0f;

    void AddToPictureDigest(PictureDigest& d) const override
    {
        d.Add(referenceResolution);
        const float scale[3] = {matchWidthOrHeight, scaleFactor, textScale};
        d.Floats(scale, 3);
        d.Word(uint64_t(int64_t(sortOrder)));
    }
};

// A layout rectangle. Anchors are fractions of the parent rectangle (0 left/bottom, 1 right/top); the
// node's localPosition is the offset of the pivot from the anchors' reference point, in canvas units.
struct RectTransform : Cloneable<RectTransform> {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100.0f};  // size beyond the anchors' span
    // The largest size in canvas units (0: no limit): a box stretched between anchors grows with the room
    // it is given up to this, and shrinks about its pivot beyond it.
    Vec2 maxSize{0.0f};

    void AddToPictureDigest(PictureDigest& d) const override
    {
        const float layout[10] = {anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y, pivot.x,
                                  pivot.y,     sizeDelta.x, sizeDelta.y, maxSize.x,   maxSize.y};
        d.Floats(layout, 10);
    }
};

enum class TextAlign { Left, Centre, Right };

struct UIText : Cloneable<UIText> {
    std::string text;
    float fontSize = 40.0f;  // canvas units
    Color color{1.0f};
    TextAlign align = TextAlign::Centre;
    bool wrap = true;
    bool bold = false;
    // Canvas units (0: the size never changes): a text too large for its rectangle is drawn smaller, down
    // to this size, so that its lines fit the rectangle across and up.
    float minFontSize = 0.0f;

    void AddToPictureDigest(PictureDigest& d) const override
    {
        d.Text(text);
        d.Float(fontSize);
        d.Float(minFontSize);
        d.Add(color);
        d.Word(uint64_t(align) | (uint64_t(wrap) << 8) | (uint64_t(bold) << 16));
    }
};

// A coloured rectangle, optionally showing a named picture from the resources.
struct UIImage : Cloneable<UIImage> {
    Color color{1.0f};
    std::string sprite;
    bool raycastTarget = true;   // blocks presses from reaching what lies under it
    float cornerRadius = 0.0f;   // canvas units

    void AddToPictureDigest(PictureDigest& d) const override
    {
        d.Add(color);
        d.Text(sprite);
        d.Float(cornerRadius);
    }
};

// A clickable element. The click runs the binding that the scene data gave it: a component operation
// with a fixed string argument.
struct UIButton : Cloneable<UIButton> {
    std::string targetComponent;  // for tests and diagnostics: "Type.Method"
    std::string argument;         // the fixed string handed to the operation
    std::function<void()> onClick;
    bool interactable = true;
    void Click() const
    {
        if (onClick) onClick();
    }
};

}  // namespace host
