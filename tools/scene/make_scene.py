#!/usr/bin/env python3
"""make_scene.py: writes resources/scene.json, the game's scene data (cube, canvases, every menu panel).

The scene is large and repetitive (two layouts of every panel, twelve canvas buttons per orientation), so
it is generated; the JSON is committed and is what the game and the tests load.
Run from the repository root: python3 tools/scene/make_scene.py
"""
import json
import os

# Canvas units: the reference screen is 1080 x 1920 (a phone held upright). Halfway between matching width
# and height, a screen of aspect a (width / height) is 1440 * sqrt(a) by 1440 / sqrt(a) units whatever its
# resolution: a square one 1440 x 1440, 16:9 sideways 1920 x 1080, 21:9 sideways 2217 x 935, a 3:4 tablet
# upright 1247 x 1663. Portrait boxes fit 960 units across, landscape boxes 940 units high; where a shown box
# would leave the screen or cover the title or a canvas button, the game shrinks the menu canvas.

PANEL_MANAGER = "PanelManager"
GAME_CONTROLLER = "GameController"

BACKDROP = [0.02, 0.03, 0.06, 0.62]
BOX = [0.95, 0.96, 0.98, 1]
SUB_BOX = [0.86, 0.89, 0.95, 1]
INK = [0.1, 0.13, 0.24, 1]
SOFT_INK = [0.36, 0.4, 0.5, 1]
WARN_INK = [0.72, 0.28, 0.12, 1]
BUTTON = [0.2, 0.4, 0.76, 1]
BUTTON_QUIET = [0.5, 0.55, 0.64, 1]
BUTTON_INK = [1, 1, 1, 1]
TITLE_INK = [0.92, 0.94, 1.0, 1]

INSTRUCTIONS = (
    "Every face of the cube is a Sudoku: each row, each column and each 3x3 box of a face holds "
    "the digits 1 to 9 once.\n\n"
    "The cells along an edge belong to two faces and the corner cells to three. Such a cell holds "
    "one digit, and it counts on all of its faces.\n\n"
    "Drag the cube, or use the arrow keys, to turn it. Tap a cell to select it; double-tap a cell to "
    "turn its face toward you.\n\n"
    "Tap a digit button to enter that digit in the selected cell, and again to take it out. The X button "
    "clears the cell. The pencil button switches to pencil mode, for noting the digits a cell might hold.\n\n"
    "The menu button opens the game menu: ask for a hint, count your mistakes (they flash on the cube), "
    "restart the puzzle, or save and leave."
)


# ---------------------------------------------------------------------------------------------------------
# Small builders

def rect(size, anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {
        "type": "RectTransform",
        "anchorMin": list(anchor_min),
        "anchorMax": list(anchor_max if anchor_max is not None else anchor_min),
        "pivot": list(pivot),
        "sizeDelta": list(size),
    }


def stretch():
    return rect((0, 0), (0, 0), (1, 1))


def node(name, components=None, children=None, position=None, active=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if position is not None:
        n["position"] = [position[0], position[1], 0]
    n["components"] = components or []
    if children:
        n["children"] = children
    return n


def text(name, content, size, position=(0, 0), box=(800, 100), font=40, color=INK, align="Centre", bold=False):
    return node(name, [rect(box), {"type": "UIText", "text": content, "fontSize": font, "color": color,
                                   "align": align, "bold": bold}], position=position)


def click(node_path, component, method, argument=""):
    return {"node": node_path, "component": component, "method": method, "argument": argument}


def panel_click(panel, command):
    return click(PANEL_MANAGER, "QVPanelManagerController", "OnObjectClicked", panel + "," + command)


# Touch targets: both canvases take a third of a CSS pixel per unit on the smallest phone (360x640) in
# either orientation, so 132 units make the 44 CSS pixels that touch guidelines ask of a button, and 26
# units keep two buttons more than 8 pixels apart.
TARGET = 132
TARGET_GAP = 26
# Seven keypad buttons across the smallest phone's 1080 units: 24 units are exactly 8 pixels there.
KEYPAD_ROW_GAP = 24
LANDSCAPE_BLOCK_HEIGHT = 4 * TARGET + 3 * TARGET_GAP


def button(name, caption, on_click, position, size=(560, 130), color=BUTTON, font=44, sprite=None, label_name="Label"):
    image = {"type": "UIImage", "color": color, "cornerRadius": 26}
    children = []
    if sprite:
        children.append(node("Icon", [rect((-30, -30), (0, 0), (1, 1)),
                                      {"type": "UIImage", "sprite": sprite, "raycastTarget": False}]))
    if caption is not None:
        children.append(node(label_name, [stretch(), {"type": "UIText", "text": caption, "fontSize": font,
                                                      "color": BUTTON_INK, "bold": True}]))
    return node(name, [rect(size), image, {"type": "UIButton", "onClick": on_click}], children, position=position)


def panel(name, box_size, children, box_position=None):
    """A full-screen dim backdrop that takes every press, a rounded box, then the panel's elements."""
    box = node("Box", [rect(box_size), {"type": "UIImage", "color": BOX, "cornerRadius": 40}], position=box_position)
    return node(name, [stretch(), {"type": "UIImage", "color": BACKDROP}], [box] + children, active=False)


# ---------------------------------------------------------------------------------------------------------
# Menu panels; `wide` is the landscape variant.

def main_menu(wide):
    name = "MainMenuPanel"
    step = 158 if wide else 170
    w = 640 if wide else 600
    # Sideways the title sits closer to the buttons, so that five rows of finger-sized buttons fit the
    # height of a small phone.
    gap, title_h = (196, 100) if wide else (215, 120)
    # The title; the buttons hang below it, one step apart. The column of title and five rows (the
    # statistics button, added below, moves everything up by half a step) is centred on the screen.
    top = (gap + 3 * step + TARGET / 2 - title_h / 2) / 2
    first = top - gap  # the top button's place
    # The box holds the title and every button with 60 units to spare; the game shrinks it to what is
    # shown. The shared-puzzle button, shown only for a puzzle opened by a link, comes first: the game
    # then moves the title up by a step.
    upper, lower = top + 60, first - 3 * step - 65
    return panel(name + ("_LS" if wide else ""), (w + 120, upper - lower + 120), [
        text("MenuTitleText", "Hexalume", None, (0, top), (w, title_h), font=84, bold=True),
        text("MenuSubtitleText", "Sudoku on every face of a cube", None, (0, top - (70 if wide else 75)), (w, 60), font=34,
             color=SOFT_INK),
        # Daily, made and linked puzzles.
        button("SharedPuzzleButton", "Play the Shared Puzzle", panel_click(name, "SHARED"), (0, first + step),
               (w, TARGET), font=36),
        button("DailyPuzzleButton", "Daily Puzzle", panel_click(name, "DAILY"), (0, first), (w, TARGET)),
        # The library's puzzles.
        button("NewGameButton", "New Game", panel_click(name, "NEWGAME"), (0, first - step), (w, TARGET)),
        button("ContinuePuzzle", "Continue", panel_click(name, "CONTINUE"), (0, first - 2 * step), (w, TARGET)),
        button("QuitGameButton", "Quit", panel_click(name, "QUITGAME"), (0, first - 3 * step), (w, TARGET),
               color=BUTTON_QUIET),
    ], box_position=(0, (upper + lower) / 2))


def selection_panel(wide):
    name = "GameDifficultySelectionPanelv2"
    arrow = (TARGET, TARGET)
    inner_w = 760 if wide else 760

    def row(label_name, label, left, value_name, value, right, y, value_font=54):
        return [text(label_name, label, None, (0, y + 70), (500, 60), font=34, color=SOFT_INK),
                button(left + "Button", None, panel_click(name, left.upper()), (-280, y), arrow, sprite="arrow_left"),
                text(value_name, value, None, (0, y), (400, 100), font=value_font, bold=True),
                button(right + "Button", None, panel_click(name, right.upper()), (280, y), arrow,
                       sprite="arrow_right")]

    # Rows: where the puzzle comes from (the library, or made on the device at a grade), its number in the
    # library, and the hint level.
    sub = node("GameDifficultyMenuBackgroundPanel",
               [rect((inner_w, 640)), {"type": "UIImage", "color": SUB_BOX, "cornerRadius": 30}],
               row("SourceLabelText", "Source", "GradeLeft", "PuzzleSourceSelectedText", "Library", "GradeRight",
                   190, value_font=46) +
               row("PuzzleLabelText", "Puzzle", "PuzzleLeft", "PuzzleNumberSelectedText", "1", "PuzzleRight",
                   10, value_font=64) +
               row("DifficultyLabelText", "Difficulty", "DifficultyLeft", "DifficultySelectedText", "Fast Play!",
                   "DifficultyRight", -170) +
               [text("PuzzleLockWarningText", "You have played this puzzle before.", None, (0, -270),
                     (inner_w - 40, 60), font=32, color=WARN_INK)],
               position=(0, 40 if wide else 60))
    if wide:
        start = button("StartPuzzleButton", "Start!", panel_click(name, "STARTPUZZLE"), (195, -370), (360, TARGET),
                       label_name="StartPuzzleButtonText")
        back = button("SelectionBackButton", "Back", panel_click(name, "BACK"), (-195, -370), (360, TARGET),
                      color=BUTTON_QUIET)
        title = text("SelectionTitleText", "Choose a puzzle", None, (0, 425), (760, 90), font=56, bold=True)
        box = (900, 1010)
    else:
        start = button("StartPuzzleButton", "Start!", panel_click(name, "STARTPUZZLE"), (0, -380), (600, TARGET),
                       label_name="StartPuzzleButtonText")
        back = button("SelectionBackButton", "Back", panel_click(name, "BACK"), (0, -536), (600, TARGET),
                      color=BUTTON_QUIET)
        title = text("SelectionTitleText", "Choose a puzzle", None, (0, 480), (760, 90), font=56, bold=True)
        box = (860, 1236)
    return panel(name + ("_LS" if wide else ""), box, [title, sub, start, back])


def in_game_menu(wide):
    name = "InGameMenuPanel"
    entries = [("SaveAndExitButton", "Save and Exit", "SAVEANDEXIT"),
               ("GetAHintButton", "Get a Hint", "GETAHINT"),
               ("ShowMistakesButton", "Show Mistakes", "SHOWMISTAKES"),
               ("ResetPuzzleButton", "Restart Puzzle", "RESETPUZZLE"),
               ("HowToPlayButton", "How to Play", "HOWTOPLAY"),
               ("InGameMenuCloseButton", "Back to the Puzzle", "CLOSE")]
    children = []
    if wide:
        # Two columns of three, so the box fits a 16:9 screen's height.
        for i, (n, caption, command) in enumerate(entries):
            col, row = i // 3, i % 3
            children.append(button(n, caption, panel_click(name, command), (-250 + 500 * col, 100 - 160 * row),
                                   (460, TARGET), color=BUTTON_QUIET if command == "CLOSE" else BUTTON, font=40))
        children.insert(0, text("InGameMenuTitleText", "Menu", None, (0, 240), (600, 90), font=56, bold=True))
        box = (1100, 680)
    else:
        for i, (n, caption, command) in enumerate(entries):
            children.append(button(n, caption, panel_click(name, command), (0, 350 - 160 * i), (620, TARGET),
                                   color=BUTTON_QUIET if command == "CLOSE" else BUTTON, font=42))
        children.insert(0, text("InGameMenuTitleText", "Menu", None, (0, 495), (600, 90), font=56, bold=True))
        box = (760, 1200)
    return panel(name + ("_LS" if wide else ""), box, children)


def instructions(wide):
    name = "GameInstructionsPanel"
    # Sized to stay clear of the title and the canvas buttons on common screens: upright, between the
    # title and the keypad of a 9:16 phone; sideways, narrow enough to pass beside the title at 16:9.
    if wide:
        box, body, font, body_y, close_y = (1000, 940), (920, 600), 28, 35, -375
    else:
        box, body, font, body_y, close_y = (920, 1220), (820, 920), 33, 22, -515
    return panel(name + ("_LS" if wide else ""), box, [
        text("InstructionsTitleText", "How to play", None, (0, box[1] / 2 - 70), (800, 90), font=56, bold=True),
        node("InstructionsText", [rect(body), {"type": "UIText", "text": INSTRUCTIONS, "fontSize": font,
                                               "color": INK, "align": "Left", "wrap": True}],
             position=(0, body_y)),
        button("InstructionsCloseButton", "Close", panel_click(name, "CLOSE"), (0, close_y), (460, TARGET)),
    ])


def error_count_panel():
    # One variant serves both orientations: it fits a 16:9 screen's height and a phone's width.
    name = "ErrorCountPanel"
    return panel(name, (820, 520), [
        text("ErrorCountTitleText", "Mistakes", None, (0, 170), (700, 90), font=56, bold=True),
        text("ErrorCountMessageText", "You have 0 mistakes in the puzzle.", None, (0, 30), (720, 140), font=42),
        button("ErrorCountOkButton", "OK", panel_click(name, "OK"), (0, -160), (400, TARGET)),
    ])


def ok_cancel_dialog(wide):
    name = "OkCancelDialogPanel"
    w = 1000 if wide else 860
    return panel(name + ("_LS" if wide else ""), (w, 600), [
        text("OkCancelDialogMessageText", "", None, (0, 90), (w - 100, 260), font=42),
        button("OkCancelOkButton", "OK", panel_click(name, "OK"), (w / 4 - 10, -190), (w / 2 - 120, TARGET)),
        button("OkCancelCancelButton", "Cancel", panel_click(name, "CANCEL"), (-w / 4 + 10, -190),
               (w / 2 - 120, TARGET), color=BUTTON_QUIET),
    ])


def message_box(wide):
    name = "MessageBoxPanel"
    w = 1000 if wide else 860
    return panel(name + ("_LS" if wide else ""), (w, 540), [
        text("MessageBoxText", "", None, (0, 70), (w - 100, 260), font=44),
        button("MessageBoxOkButton", "OK", panel_click(name, "OK"), (0, -170), (400, TARGET)),
    ])


def menu_canvas():
    # Child order is drawing order: a panel shown over another must come after it.
    panels = []
    for wide in (False, True):
        panels.append(main_menu(wide))
    for wide in (False, True):
        panels.append(selection_panel(wide))
    for wide in (False, True):
        panels.append(in_game_menu(wide))
    for wide in (False, True):
        panels.append(instructions(wide))
    panels.append(error_count_panel())
    for wide in (False, True):
        panels.append(ok_cancel_dialog(wide))
    for wide in (False, True):
        panels.append(message_box(wide))
    return node("MenuCanvas", [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5,
                                "sortOrder": 10}], panels)


# ---------------------------------------------------------------------------------------------------------
# In-game canvas: the title line and the two sets of digit, clear, pencil and menu buttons.

def safe_area(**settings):
    c = {"type": "SafeAreaAdjustmentController"}
    c.update(settings)
    return c


def game_call(method):
    return click(GAME_CONTROLLER, "PlayerController", method)


def canvas_button(name, on_click, position, size, digit=None, sprite=None, embedded=None):
    children = []
    if digit is not None:
        children.append(node("Digit", [stretch(), {"type": "UIText", "text": str(digit), "fontSize": size * 0.56,
                                                   "color": INK, "bold": True}]))
    if sprite is not None:
        children.append(node("Icon", [rect((-size * 0.3, -size * 0.3), (0, 0), (1, 1)),
                                      {"type": "UIImage", "sprite": sprite, "raycastTarget": False}]))
    if embedded is not None:
        children.append(node("EmbeddedImage", [rect((-size * 0.3, -size * 0.3), (0, 0), (1, 1)),
                                               {"type": "UIImage", "sprite": embedded, "raycastTarget": False}]))
    return node(name, [rect((size, size)), {"type": "UIImage", "color": [1, 1, 1, 1], "cornerRadius": size * 0.2},
                       {"type": "UIButton", "onClick": on_click}], children, position=position)


def canvas_button_layouts():
    """Name, click and face of the twelve canvas buttons in reading order: digits 1..9, clear, pencil, menu."""
    layouts = [("NumberButton%d" % d, game_call("OnNumber%dPressed" % d), {"digit": d}) for d in range(1, 10)]
    layouts.append(("ClearButton", game_call("OnNumberXPressed"), {"sprite": "clear"}))
    layouts.append(("PencilButton", game_call("OnTogglePencilMode"), {"embedded": "pencil_off"}))
    layouts.append(("MenuButton", game_call("OnMenuPressed"), {"sprite": "menu"}))
    return layouts


def portrait_buttons():
    # Two rows of six under the cube; the row container sits on the bottom edge. The game's camera fit keeps
    # the turning cube out of their band.
    size, gap, margin = TARGET, TARGET_GAP, 30
    height = margin + 2 * size + gap
    layouts = canvas_button_layouts()
    order = [layouts[i] for i in (0, 1, 2, 3, 4, 9, 5, 6, 7, 8, 10, 11)]
    children = []
    for i, (name, on_click, extra) in enumerate(order):
        row, col = i // 6, i % 6
        x = (col - 2.5) * (size + gap)
        y = margin + size / 2 + (1 - row) * (size + gap)
        children.append(canvas_button(name, on_click, (x, y - height / 2), size, **extra))
    return node("PuzzleCanvasButtons", [rect((0, height), (0, 0), (1, 0), (0.5, 0)), safe_area()], children)


def landscape_buttons():
    # A block of two columns and three rows at each side of the cube, each block on its screen edge and
    # centred in height, so that it stays clear of the title above it on short screens: 1 to 5 and the
    # menu on the left, 6 to 9, the pencil and clear on the right.
    size, gap, margin = TARGET, TARGET_GAP, 10
    layouts = canvas_button_layouts()
    left = [layouts[i] for i in (0, 1, 2, 3, 4, 11)]
    right = [layouts[i] for i in (5, 6, 7, 8, 10, 9)]

    def block(name, entries, side):
        children = []
        for i, (n, on_click, extra) in enumerate(entries):
            row, col = i // 2, i % 2
            x = (col - 0.5) * (size + gap)
            y = (1 - row) * (size + gap)
            children.append(canvas_button(n, on_click, (x, y), size, **extra))
        width, height = 2 * size + gap, 3 * size + 2 * gap
        x = margin + width / 2
        anchor = (0, 0.5) if side == "left" else (1, 0.5)
        return node(name, [rect((width, height), anchor, anchor, (0.5, 0.5)), safe_area()], children,
                    position=(x if side == "left" else -x, 0))

    return node("PuzzleCanvasButtons_LS", [stretch()], [block("LeftButtonColumn", left, "left"),
                                                          block("RightButtonColumn", right, "right")],
                active=False)


def puzzle_canvas():
    # Top left, small enough to stay out of the cube's way on square and wide screens alike.
    title = node("TitleText", [rect((400, 100), (0, 1), (0, 1), (0, 1)),
                               {"type": "UIText", "text": "", "fontSize": 36, "color": TITLE_INK, "align": "Left",
                                "bold": True},
                               safe_area()], position=(24, -16))
    digits = ["PuzzleCanvas/PuzzleCanvasButtons/NumberButton%d" % d for d in range(1, 10)]
    controller = {"type": "PuzzleCanvasController",
                  "MenuButton": "PuzzleCanvas/PuzzleCanvasButtons/MenuButton",
                  "PencilButton": "PuzzleCanvas/PuzzleCanvasButtons/PencilButton",
                  "NumberButtons": digits,
                  "PencilSelectedSprite": "pencil_on",
                  "PencilUnselectedSprite": "pencil_off"}
    # On screens narrower than the upright keypad's row, or lower than a sideways block with room for the
    # title above it at each end, the canvas shrinks.
    minimum = [6 * TARGET + 5 * TARGET_GAP + 2 * 30, 3 * TARGET + 2 * TARGET_GAP + 2 * 130]
    return node("PuzzleCanvas", [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5,
                                  "sortOrder": 0, "minimumUnits": minimum}, controller],
                [title, portrait_buttons(), landscape_buttons()])


def game_controller():
    settings = {"type": "PlayerController",
                "MainCamera": "Main Camera",
                "RotationAngleStep": 1.0,
                "puzzleCube": "PuzzleCube",
                "panelManagerControllerNode": PANEL_MANAGER,
                "puzzleCanvas": "PuzzleCanvas",
                "PuzzleCanvasButtons": "PuzzleCanvas/PuzzleCanvasButtons",
                "PuzzleCanvasButtons_LS": "PuzzleCanvas/PuzzleCanvasButtons_LS",
                "AutoRotationSpeed": 200,
                "ActivityTimeOutSeconds": 300}
    for p in ["MainMenuPanel", "GameInstructionsPanel", "InGameMenuPanel", "OkCancelDialogPanel", "MessageBoxPanel",
              "GameDifficultySelectionPanelv2"]:
        settings[p] = "MenuCanvas/" + p
        settings[p + "_LS"] = "MenuCanvas/" + p + "_LS"
    settings["ErrorCountPanel"] = "MenuCanvas/ErrorCountPanel"
    return node(GAME_CONTROLLER, [settings])


# ---------------------------------------------------------------------------------------------------------
# The cube: materials, tile templates, per-face grid lines.

FACE_TURNS = [[], [[0, 1, 0, -90]], [[0, 1, 0, 180]], [[0, 1, 0, 90]], [[1, 0, 0, 90]], [[1, 0, 0, -90]]]
GRID_POSITIONS = [[0.0, 0.0, -4.505], [4.505, 0.0, 0.0], [0.0, 0.0, 4.505], [-4.505, 0.0, 0.0], [0.0, 4.505, 0.0],
                  [0.0, -4.505, 0.0]]
FACE_COLOURS = [[0.93, 0.95, 1.0], [0.95, 0.93, 1.0], [0.93, 1.0, 0.96], [1.0, 0.96, 0.92], [1.0, 0.94, 0.95],
                [0.96, 0.98, 0.92]]


def materials():
    m = {}
    for i, c in enumerate(FACE_COLOURS):
        m["Face%d" % i] = c + [1]
        m["Hint%d" % i] = [round(v * 0.82, 3) for v in c] + [1]
    m["Selected"] = [1.0, 0.83, 0.45, 1]
    m["TextNormal"] = [0.1, 0.16, 0.36, 1]
    m["TextPencil"] = [0.38, 0.42, 0.5, 1]
    m["GridLine"] = [0.2, 0.24, 0.34, 1]
    return m


def templates():
    t = []
    for i in range(6):
        t.append({"name": "TileSide%d" % i, "rotation": FACE_TURNS[i],
                  "components": [{"type": "MeshRenderer", "mesh": "Quad", "material": "Face%d" % i},
                                 {"type": "BoxCollider", "size": [1, 1, 0.02]}]})
    t.append({"name": "Digit", "components": [{"type": "TextMesh", "text": "1", "characterSize": 0.8},
                                              {"type": "MeshRenderer", "material": "TextNormal"}]})
    return t


def cube():
    grids = []
    for i in range(6):
        grids.append({"name": "GridFace%d" % i, "position": GRID_POSITIONS[i], "rotation": FACE_TURNS[i],
                      "scale": [9, 9, 1],
                      "components": [{"type": "MeshRenderer", "mesh": "GridLines", "material": "GridLine",
                                      "lineWidth": 0.035, "boxLineWidth": 0.1}]})
    controller = {"type": "PuzzleCubeController"}
    for i in range(6):
        controller["templateElementSide%d" % i] = "@TileSide%d" % i
    controller.update({
        "normalBackGroundMaterials": ["Face%d" % i for i in range(6)],
        "selectedElementBackgroundMaterial": "Selected",
        "hintElementBackgroundMaterials": ["Hint%d" % i for i in range(6)],
        "puzzleTextMaterial_Normal": "TextNormal",
        "puzzleTextMaterial_Pencil": "TextPencil",
        "puzzleCanvas": "PuzzleCanvas",
        "templateNum1": "@Digit",
    })
    return {"name": "PuzzleCube", "children": grids, "components": [controller]}


def scene():
    # Node order is the order in which the behaviours start: the cube builds its tiles before the game
    # controller starts, and the canvas buttons' controller starts after it (it reads the button set that
    # the controller chose for the screen's shape).
    nodes = [
        {"name": "Main Camera", "position": [0, 0, -30],
         "components": [{"type": "Camera", "fieldOfView": 30, "background": [0.13, 0.15, 0.22, 1]}]},
        {"name": "RenderingService", "components": [{"type": "OnDemandRenderingController"}]},
        cube(),
        node(PANEL_MANAGER, [{"type": "QVPanelManagerController"}]),
        menu_canvas(),
        game_controller(),
        puzzle_canvas(),
    ]
    return {"materials": materials(), "templates": templates(), "nodes": nodes, "mainCamera": "Main Camera"}


# ---------------------------------------------------------------------------------------------------------
# Play aids: the settings panel, the ways to it from the main and in-game menus, the undo and redo
# buttons and the digits-left counts on the digit buttons. Kept apart so the layouts above stay as authored;
# add_play_aids() adds them to the finished scene.

SETTINGS_ENTRIES = [("HighlightsButton", "Highlights: On", "HIGHLIGHTS"),
                    ("ConflictsButton", "Show conflicts: Off", "CONFLICTS"),
                    ("AutoRemoveButton", "Remove pencil marks: Off", "AUTOREMOVE"),
                    ("FixedSlotsButton", "Marks in fixed places: Off", "FIXEDSLOTS"),
                    ("DigitsLeftButton", "Digits left: On", "DIGITSLEFT"),
                    ("TimerButton", "Timer: On", "TIMER"),
                    ("ThemeButton", "Theme: Light", "THEME")]


def settings_panel(wide):
    # Two columns of four (Done last), so that the box fits between the title and the keypad of the
    # smallest phone upright and within a 16:9 screen's height sideways, with finger-sized buttons.
    name = "SettingsPanel"
    entries = [button(b, caption, panel_click(name, command), (0, 0), (0, 0)) for b, caption, command in SETTINGS_ENTRIES]
    entries.append(button("SettingsCloseButton", "Done", panel_click(name, "CLOSE"), (0, 0), (0, 0), color=BUTTON_QUIET))
    title = text("SettingsTitleText", "Settings", None, (0, 0), (600, 90), font=56, bold=True)
    # Sideways narrow enough to stay clear of the title beside it.
    width, font = 440, 27
    grid = grid_buttons([title], entries, width, font)
    result = panel(name + ("_LS" if wide else ""), (0, 0), grid[1:])
    result["children"][0] = grid[0]
    return result


def grid_buttons(head, buttons, width, font):
    """Lays buttons out in two columns in reading order under the head texts; the first child is the Box."""
    rows = (len(buttons) + 1) // 2
    block_h = rows * TARGET + (rows - 1) * TARGET_GAP
    top = block_h / 2 - TARGET / 2 - 50
    for i, b in enumerate(buttons):
        row, col = i // 2, i % 2
        alone = i == len(buttons) - 1 and col == 0  # the last of an odd number, centred under the others
        b["position"] = [0 if alone else (col - 0.5) * (width + TARGET_GAP), top - row * (TARGET + TARGET_GAP), 0]
        component(b, "RectTransform")["sizeDelta"] = [width, TARGET]
        for kid in b.get("children", []):
            if kid["name"] == "Label":
                component(kid, "UIText")["fontSize"] = font
    title_y = top + TARGET / 2 + 30 + 45
    for t in head:
        t["position"] = [0, title_y, 0]
    upper, lower = title_y + 45 + 50, top - (rows - 1) * (TARGET + TARGET_GAP) - TARGET / 2 - 60
    box = node("Box", [rect((2 * width + TARGET_GAP + 100, upper - lower)), {"type": "UIImage", "color": BOX,
                                                                           "cornerRadius": 40}],
               position=(0, (upper + lower) / 2))
    return [box] + head + buttons


def find_child(parent, name):
    for child in parent.get("children", []):
        if child["name"] == name:
            return child
    raise KeyError(name)


def component(n, kind):
    for c in n["components"]:
        if c["type"] == kind:
            return c
    raise KeyError(kind)


def add_settings_to_main_menu(menu):
    # Settings sits beside Quit, as a child of it, so that it moves with Quit when Continue is hidden. Quit
    # keeps its position in the column (the menu lines the other buttons up on it); its pivot left of its
    # rectangle puts it in the right half of the row.
    quit_button = find_child(menu, "QuitGameButton")
    r = component(quit_button, "RectTransform")
    w, h = r["sizeDelta"]
    half = (w - TARGET_GAP) / 2
    r["sizeDelta"] = [half, h]
    r["pivot"] = [-TARGET_GAP / 2 / half, 0.5]
    settings = button("SettingsButton", "Settings", panel_click("MainMenuPanel", "SETTINGS"), (-(half + TARGET_GAP), 0),
                      (half, h))
    quit_button.setdefault("children", []).append(settings)


def add_share_to_in_game_menu(menu, wide):
    # "Share Puzzle" copies the link of the puzzle on the cube. Sideways it takes the close button's place
    # and the close button a row of its own at the bottom (the settings row keeps its free half for
    # others); upright it shares the settings row, the two halves of it, so the box keeps its height.
    settings = find_child(menu, "SettingsMenuButton")
    close = find_child(menu, "InGameMenuCloseButton")
    command = panel_click("InGameMenuPanel", "SHARE")
    if wide:
        step = 130
        box = find_child(menu, "Box")
        share = button("SharePuzzleButton", "Share Puzzle", command, list(close["position"][:2]), (460, 110), font=40)
        lowest = min(c["position"][1] for c in menu["children"] if c["name"].endswith("Button"))
        close["position"][:2] = [0, lowest - step]
        menu["children"].insert(menu["children"].index(close), share)
        for c in menu["children"]:
            if c is not box:
                c["position"][1] += step / 2
        component(box, "RectTransform")["sizeDelta"][1] += step
        return
    r = component(settings, "RectTransform")
    w, h = r["sizeDelta"]
    half = (w - 20) / 2
    r["sizeDelta"] = [half, h]
    x, y = settings["position"][0], settings["position"][1]
    settings["position"][0] = x - (half + 20) / 2
    share = button("SharePuzzleButton", "Share Puzzle", command, (x + (half + 20) / 2, y), (half, h), font=40)
    menu["children"].insert(menu["children"].index(settings) + 1, share)


def add_settings_to_in_game_menu(menu, wide):
    # Settings comes before the close button; the box grows by one row.
    buttons = [c for c in menu["children"] if c["name"].endswith("Button")]
    close = find_child(menu, "InGameMenuCloseButton")
    box = find_child(menu, "Box")
    box_rect = component(box, "RectTransform")
    if wide:
        step = 130
        settings = button("SettingsMenuButton", "Settings", panel_click("InGameMenuPanel", "SETTINGS"),
                          (0, min(b["position"][1] for b in buttons) - step), (460, 110), font=40)
    else:
        step = 150
        settings = button("SettingsMenuButton", "Settings", panel_click("InGameMenuPanel", "SETTINGS"),
                          list(close["position"][:2]), (620, 120), font=42)
        close["position"][1] -= step
    menu["children"].insert(menu["children"].index(close), settings)
    for c in menu["children"]:
        if c is not box:
            c["position"][1] += step / 2
    box_rect["sizeDelta"][1] += step


def add_digits_left(button_node, size):
    button_node.setdefault("children", []).append(
        node("DigitsLeftText", [rect((size * 0.42, size * 0.3), (1, 0), (1, 0), (1, 0)),
                                {"type": "UIText", "text": "", "fontSize": size * 0.24, "color": INK,
                                 "align": "Right", "bold": True}], position=(-size * 0.08, size * 0.04)))


def undo_redo_specs():
    return [("UndoButton", game_call("OnUndoPressed"), {"sprite": "undo"}),
            ("RedoButton", game_call("OnRedoPressed"), {"sprite": "redo"})]


def add_play_aids_to_portrait(buttons):
    # Rows of seven: undo opens the upper row and redo the lower one, both under the thumb. Seven
    # finger-sized buttons a finger's gap apart just fill the smallest phone's width.
    size, gap = TARGET, KEYPAD_ROW_GAP
    undo, redo = [canvas_button(n, c, (0, 0), size, **extra) for n, c, extra in undo_redo_specs()]
    rows = [[undo], [redo]]
    for i, child in enumerate(buttons["children"]):
        rows[i // 6].append(child)
    ys = sorted({c["position"][1] for c in buttons["children"]}, reverse=True)
    buttons["children"] = []
    for row, y in zip(rows, ys):
        for col, child in enumerate(row):
            child["position"] = [(col - 3) * (size + gap), y, 0]
            buttons["children"].append(child)
    for child in buttons["children"]:
        if child["name"].startswith("NumberButton"):
            add_digits_left(child, size)


def add_play_aids_to_landscape(buttons):
    # Undo under the left block and redo under the right one: blocks of two columns and four rows, the
    # last row's single button centred.
    size, gap = TARGET, TARGET_GAP
    undo, redo = [canvas_button(n, c, (0, 0), size, **extra) for n, c, extra in undo_redo_specs()]
    for column_name, extra in (("LeftButtonColumn", undo), ("RightButtonColumn", redo)):
        column = find_child(buttons, column_name)
        kids = column["children"] + [extra]
        for i, child in enumerate(kids):
            row, col = i // 2, i % 2
            x = 0 if i == len(kids) - 1 and i % 2 == 0 else (col - 0.5) * (size + gap)
            child["position"] = [x, (1.5 - row) * (size + gap), 0]
        column["children"] = kids
        component(column, "RectTransform")["sizeDelta"][1] = LANDSCAPE_BLOCK_HEIGHT
        for child in kids:
            if child["name"].startswith("NumberButton"):
                add_digits_left(child, size)


def add_play_aids(scene_data):
    nodes = {n["name"]: n for n in scene_data["nodes"]}
    menus = nodes["MenuCanvas"]
    for wide in (False, True):
        suffix = "_LS" if wide else ""
        add_settings_to_main_menu(find_child(menus, "MainMenuPanel" + suffix))
        add_settings_to_in_game_menu(find_child(menus, "InGameMenuPanel" + suffix), wide)
        add_share_to_in_game_menu(find_child(menus, "InGameMenuPanel" + suffix), wide)
    # Over the menus it is opened from, under the dialogs and message boxes that may come over it.
    at = menus["children"].index(find_child(menus, "OkCancelDialogPanel"))
    menus["children"][at:at] = [settings_panel(False), settings_panel(True)]
    canvas = nodes["PuzzleCanvas"]
    # Seven buttons a row upright with a small edge margin; sideways a block of four rows with room for
    # the title and the timer above it at each end.
    component(canvas, "Canvas")["minimumUnits"] = [7 * TARGET + 6 * KEYPAD_ROW_GAP + 2 * 6,
                                                   LANDSCAPE_BLOCK_HEIGHT + 2 * 160]
    add_play_aids_to_portrait(find_child(canvas, "PuzzleCanvasButtons"))
    add_play_aids_to_landscape(find_child(canvas, "PuzzleCanvasButtons_LS"))
    for suffix in ("", "_LS"):
        body = component(find_child(find_child(menus, "GameInstructionsPanel" + suffix), "InstructionsText"), "UIText")
        body["text"] += "\n\nCurved arrows undo and redo; Settings, on both menus, has more aids and themes."
        body["fontSize"] -= 2  # the added line stays clear of the close button
    settings = component(nodes[GAME_CONTROLLER], "PlayerController")
    settings["SettingsPanel"] = "MenuCanvas/SettingsPanel"
    settings["SettingsPanel_LS"] = "MenuCanvas/SettingsPanel_LS"
    return scene_data


# ---------------------------------------------------------------------------------------------------------
# Explained steps: the "Explain" button on the in-game canvas, the menu's "Explain a Step" entry and the
# step panel, which sits on the in-game canvas (the camera fit keeps the cube clear of it, so it never
# covers the cells it speaks of). add_step_explainer() adds them to the finished scene.

STEP_BOX = [0.95, 0.96, 0.98, 0.96]


def step_panel(wide):
    # The cube does not shrink for the panel: the game sizes it to the room beside the face turned to the
    # player (above it upright, left of it sideways), so it never covers the cells it speaks of.
    name = "StepPanel" + ("_LS" if wide else "")
    if wide:
        # Beside the left button block, under the title and the timer; the game sets the width.
        frame = rect((440, 500), (0, 1), (0, 1), (0, 1))
        position, text_box, font = (10 + 2 * TARGET + 2 * TARGET_GAP, -150), ((-50, 300), (0, 0.5), (1, 0.5)), 32
    else:
        # Across the top, under the title, the timer and the explain button; the game sets the height.
        frame = rect((-48, 350), (0, 1), (1, 1), (0.5, 1))
        position, text_box, font = (0, -(16 + TARGET + TARGET_GAP)), ((-60, 160), (0, 0.5), (1, 0.5)), 36
    text_y = 75
    size = (180, TARGET)
    # Sideways the panel is narrow: the buttons keep closer to its edges, so two fit side by side sooner.
    edge = 16 if wide else 24

    def corner_button(n, caption, method, right, ink, bold, label_font):
        anchor = (1, 0) if right else (0, 0)
        label = node("Label", [stretch(), {"type": "UIText", "text": caption, "fontSize": label_font, "color": ink,
                                           "bold": bold}])
        return node(n, [rect(size, anchor, anchor, anchor), {"type": "UIImage", "color": [1, 1, 1, 1], "cornerRadius": 24},
                        {"type": "UIButton", "onClick": game_call(method)}], [label],
                    position=(-edge if right else edge, edge))

    mistakes = corner_button("StepMistakesButton", "Mistakes", "OnStepMistakesPressed", True, INK, True, 32)
    mistakes["active"] = False
    children = [
        node("StepText", [rect(*text_box), {"type": "UIText", "text": "", "fontSize": font, "color": INK,
                                            "align": "Left", "wrap": True}], position=(0, text_y)),
        corner_button("StepCloseButton", "Close", "OnStepClosePressed", False, SOFT_INK, False, 34),
        corner_button("StepNextButton", "Why?", "OnStepNextPressed", True, INK, True, 34),
        mistakes,
    ]
    return node(name, [frame, {"type": "UIImage", "color": STEP_BOX, "cornerRadius": 30}, safe_area()], children,
                position=position, active=False)


def explain_button():
    # Top right, opposite the title: where a player looks for help.
    size = (250, TARGET)
    label = node("Label", [stretch(), {"type": "UIText", "text": "Explain", "fontSize": 40, "color": INK, "bold": True}])
    return node("ExplainStepButton", [rect(size, (1, 1), (1, 1), (1, 1)),
                                      {"type": "UIImage", "color": [1, 1, 1, 1], "cornerRadius": 30},
                                      {"type": "UIButton", "onClick": game_call("OnExplainStepPressed")}, safe_area()],
                [label], position=(-24, -16))


def add_explain_to_in_game_menu(menu, wide):
    caption, command = "Explain a Step", panel_click("InGameMenuPanel", "EXPLAINSTEP")
    if wide:
        # Beside Settings in the bottom row.
        settings = find_child(menu, "SettingsMenuButton")
        settings["position"][0] = -250
        explain = button("ExplainStepMenuButton", caption, command, (250, settings["position"][1]), (460, 110), font=40)
        menu["children"].insert(menu["children"].index(settings) + 1, explain)
        return
    # Under Get a Hint; the buttons below it move down a row and the box grows by one.
    step = 150
    hint = find_child(menu, "GetAHintButton")
    box = find_child(menu, "Box")
    y = hint["position"][1]
    for c in menu["children"]:
        if c is not box and c["name"].endswith("Button") and c["position"][1] < y:
            c["position"][1] -= step
    explain = button("ExplainStepMenuButton", caption, command, (0, y - step), (620, 120), font=42)
    menu["children"].insert(menu["children"].index(hint) + 1, explain)
    for c in menu["children"]:
        if c is not box:
            c["position"][1] += step / 2
    component(box, "RectTransform")["sizeDelta"][1] += step


IN_GAME_MENU_ORDER = ["SaveAndExitButton", "GetAHintButton", "ExplainStepMenuButton", "ShowMistakesButton",
                      "ResetPuzzleButton", "HowToPlayButton", "SettingsMenuButton", "SharePuzzleButton",
                      "InGameMenuCloseButton"]


def grid_in_game_menu(menu, wide):
    # Nine entries in one column would not fit between the title and the keypad of a small phone with
    # finger-sized buttons: two columns in both orientations, the close button last.
    buttons = [find_child(menu, n) for n in IN_GAME_MENU_ORDER]
    title = find_child(menu, "InGameMenuTitleText")
    others = [c for c in menu["children"] if c["name"] != "Box" and c not in buttons and c is not title]
    grid = grid_buttons([title], buttons, 440, 38 if wide else 36)
    menu["children"] = grid + others


def add_step_explainer(scene_data):
    nodes = {n["name"]: n for n in scene_data["nodes"]}
    menus = nodes["MenuCanvas"]
    for wide in (False, True):
        menu = find_child(menus, "InGameMenuPanel" + ("_LS" if wide else ""))
        add_explain_to_in_game_menu(menu, wide)
        grid_in_game_menu(menu, wide)
    canvas = nodes["PuzzleCanvas"]
    canvas["children"] += [explain_button(), step_panel(False), step_panel(True)]
    settings = component(nodes[GAME_CONTROLLER], "PlayerController")
    settings["StepPanel"] = "PuzzleCanvas/StepPanel"
    settings["StepPanel_LS"] = "PuzzleCanvas/StepPanel_LS"
    return scene_data


# Statistics: the main menu's button, the statistics panel in both orientations and the play timer under
# the title. Added to the finished scene so that the layouts above stay as they are.

CHART_BAR = [0.2, 0.4, 0.76, 1]
CHART_BEST_BAR = [0.95, 0.62, 0.12, 1]
CHART_LINE = [0.68, 0.72, 0.82, 1]
TIMER_INK = [0.72, 0.76, 0.88, 1]
STATISTICS_ROWS = [("Started", "Games started"), ("Solved", "Solved"), ("Best", "Best time"), ("Median", "Median time"),
                   ("CurrentStreak", "Current streak"), ("LongestStreak", "Longest streak")]


def statistics_table(position, size, row_step):
    w, h = size
    rows = []
    for i, (key, label) in enumerate(STATISTICS_ROWS):
        y = (2.5 - i) * row_step
        rows.append(text(key + "Label", label, None, (-w / 2 + 30 + (w * 0.6) / 2, y), (w * 0.6, 56), font=36,
                         color=SOFT_INK, align="Left"))
        rows.append(text(key + "Value", "0", None, (w / 2 - 30 - (w * 0.35) / 2, y), (w * 0.35, 56), font=38,
                         align="Right", bold=True))
    return node("StatisticsTable", [rect(size), {"type": "UIImage", "color": SUB_BOX, "cornerRadius": 30}], rows,
                position=position)


def statistics_chart(position, size):
    w, h = size
    bars_w, bars_h = w - 80, h - 140
    bars = node("ChartBars", [rect((bars_w, bars_h))], [
        node("ChartTopLine", [rect((0, 3), (0, 1), (1, 1), (0.5, 0.5)), {"type": "UIImage", "color": CHART_LINE}]),
    ], position=(0, -35))
    # Over the bars: the mark above the best one.
    marks = node("ChartMarks", [rect((bars_w, bars_h))], [
        node("ChartBestMarker", [rect((10, 10), (0, 0), (0, 0), (0.5, 0)),
                                 {"type": "UIImage", "color": CHART_BEST_BAR, "cornerRadius": 5,
                                  "raycastTarget": False}], active=False),
    ], position=(0, -35))
    header_y = h / 2 - 32
    return node("StatisticsChart", [rect(size), {"type": "UIImage", "color": SUB_BOX, "cornerRadius": 30}], [
        text("ChartTitleText", "Last 30 solve times", None, (-w / 2 + 30 + (w * 0.55) / 2, header_y), (w * 0.55, 44),
             font=30, color=SOFT_INK, align="Left"),
        text("ChartBestText", "", None, (w / 2 - 30 - (w * 0.4) / 2, header_y), (w * 0.4, 44), font=30,
             color=WARN_INK, align="Right", bold=True),
        text("ChartScaleText", "", None, (-w / 2 + 40 + 90, bars_h / 2 - 35 + 18), (180, 30), font=22, color=SOFT_INK,
             align="Left"),
        node("ChartBar", [rect((10, 10)), {"type": "UIImage", "color": CHART_BAR, "cornerRadius": 4,
                                           "raycastTarget": False}], active=False),
        node("ChartBestBar", [rect((10, 10)), {"type": "UIImage", "color": CHART_BEST_BAR, "cornerRadius": 4,
                                               "raycastTarget": False}], active=False),
        bars,
        marks,
        text("ChartEmptyText", "Solve a puzzle at this level to see your times here.", None, (0, -20),
             (w - 120, 120), font=32, color=SOFT_INK),
    ], position=position)


def statistics_panel(wide):
    name = "StatisticsPanel"
    arrow = (TARGET, TARGET)
    if wide:
        box = (1360, 900)
        title_y, select_y, arrow_x, buttons_y = 375, 275, 300, -365
        table = statistics_table((-335, -30), (620, 420), 62)
        chart = statistics_chart((335, -30), (620, 420))
        button_w = 360
    else:
        box = (920, 1480)
        title_y, select_y, arrow_x, buttons_y = 655, 535, 330, -640
        table = statistics_table((0, 230), (820, 420), 64)
        chart = statistics_chart((0, -265), (820, 500))
        button_w = 380
    return panel(name + ("_LS" if wide else ""), box, [
        text("StatisticsTitleText", "Statistics", None, (0, title_y), (700, 90), font=56, bold=True),
        button("StatisticsLeftButton", None, panel_click(name, "DIFFICULTYLEFT"), (-arrow_x, select_y), arrow,
               sprite="arrow_left"),
        text("StatisticsDifficultyText", "Fast Play", None, (0, select_y), (460, 100), font=50, bold=True),
        button("StatisticsRightButton", None, panel_click(name, "DIFFICULTYRIGHT"), (arrow_x, select_y), arrow,
               sprite="arrow_right"),
        table,
        chart,
        button("StatisticsResetButton", "Reset", panel_click(name, "RESET"), (-button_w / 2 - 20, buttons_y),
               (button_w, TARGET), color=BUTTON_QUIET),
        button("StatisticsCloseButton", "Close", panel_click(name, "CLOSE"), (button_w / 2 + 20, buttons_y),
               (button_w, TARGET)),
    ])


def add_statistics_button(menu):
    """The statistics button hangs one step below the quit button; the box grows by that step."""
    children = menu["children"]
    box = find_child(menu, "Box")
    quit_button = find_child(menu, "QuitGameButton")
    cont = find_child(menu, "ContinuePuzzle")
    step = cont["position"][1] - quit_button["position"][1]
    extra = step
    box_rect = box["components"][0]
    box_rect["sizeDelta"][1] += extra
    for c in children:
        if c is not box and "position" in c:
            c["position"][1] += extra / 2
    width = quit_button["components"][0]["sizeDelta"][0]
    y = quit_button["position"][1] - step
    children.append(button("StatisticsButton", "Statistics", panel_click("MainMenuPanel", "STATISTICS"),
                           (quit_button["position"][0], y), (width, TARGET), font=40))


def add_statistics(data):
    roots = {n["name"]: n for n in data["nodes"]}
    menus = roots["MenuCanvas"]["children"]
    for menu in menus:
        if menu["name"] in ("MainMenuPanel", "MainMenuPanel_LS"):
            add_statistics_button(menu)
    # Under the dialogs, which are shown over it (the reset confirmation, messages).
    at = next(i for i, m in enumerate(menus) if m["name"] == "OkCancelDialogPanel")
    menus[at:at] = [statistics_panel(False), statistics_panel(True)]

    canvas = roots["PuzzleCanvas"]
    title_at = next(i for i, c in enumerate(canvas["children"]) if c["name"] == "TitleText")
    title = canvas["children"][title_at]
    title_size = title["components"][0]["sizeDelta"]
    # Just under the title's two lines, clear of the landscape button columns even on a 21:9 screen.
    timer = node("TimerText", [rect((title_size[0], 28), (0, 1), (0, 1), (0, 1)),
                               {"type": "UIText", "text": "", "fontSize": 24, "color": TIMER_INK, "align": "Left",
                                "wrap": False},
                               safe_area()],
                 position=(title["position"][0], title["position"][1] - title_size[1] + 10))
    canvas["children"].insert(title_at + 1, timer)

    settings = roots[GAME_CONTROLLER]["components"][0]
    settings["StatisticsPanel"] = "MenuCanvas/StatisticsPanel"
    settings["StatisticsPanel_LS"] = "MenuCanvas/StatisticsPanel_LS"
    return data


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    path = os.path.join(root, "resources", "scene.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(add_step_explainer(add_statistics(add_play_aids(scene()))), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
