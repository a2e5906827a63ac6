#!/usr/bin/env python3
"""make_scene.py: writes resources/scene.json, the game's scene data (cube, canvases, every menu panel).

The scene is large and repetitive (two layouts of every panel, fourteen canvas buttons per orientation), so
it is generated; the JSON is committed and is what the game and the tests load. Every panel is built in its
final form by one function from its own table of elements and per-orientation measures; PANELS lists them.
Run from the repository root: python3 tools/scene/make_scene.py
"""
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Canvas units: the reference screen is 1080 x 1920 (a phone held upright). Halfway between matching width
# and height, a screen of aspect a (width / height) is 1440 * sqrt(a) by 1440 / sqrt(a) units whatever its
# resolution: a square one 1440 x 1440, 16:9 sideways 1920 x 1080, 21:9 sideways 2217 x 935, a 3:4 tablet
# upright 1247 x 1663. Portrait boxes fit 960 units across, landscape boxes 940 units high; where a shown box
# would leave the screen or cover the title or a canvas button, the game shrinks the menu canvas.

PANEL_MANAGER = "PanelManager"
GAME_CONTROLLER = "GameController"


def light_theme():
    """The light theme's colours by Theme member ("box", "faces[0]"), from the table that game/themes.cpp
    builds every theme from. A figure keeps its form: 1 stays an integer, 1.0f becomes the float 1.0."""
    row = re.compile(r"THEME_COLOUR\(light, ([\w.\[\]]+), ([^)]*)\)$")
    colours = {}
    with open(os.path.join(ROOT, "game", "aids", "theme_colours.inc"), encoding="utf-8") as f:
        for line in f:
            m = row.match(line.strip())
            if line.startswith("THEME_COLOUR(light") and not m:
                raise ValueError("theme_colours.inc: a light row this reader cannot read: " + line.strip())
            if m:
                figures = [v.strip().rstrip("f") for v in m.group(2).split(",")]
                colours[m.group(1)] = [float(v) if "." in v else int(v) for v in figures]
    return colours


# The light theme is the scene's own look; the game tells the part a panel element plays by these colours
# when it puts on another theme.
LIGHT = light_theme()
BACKDROP = LIGHT["backdrop"]
BOX = LIGHT["box"]
SUB_BOX = LIGHT["subBox"]
INK = LIGHT["ink"]
SOFT_INK = LIGHT["softInk"]
WARN_INK = LIGHT["warnInk"]
BUTTON = LIGHT["button"]
BUTTON_QUIET = LIGHT["buttonQuiet"]
BUTTON_INK = LIGHT["buttonInk"]
IN_GAME_BUTTON = LIGHT["buttonUnselected"]  # every in-game canvas button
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
    "restart the puzzle, or save and leave.\n\n"
    "Curved arrows undo and redo; Settings, on both menus, has more aids and themes.\n\n"
    "Explain shows the next logical step. Pinch, the wheel or + and - zoom; Face fills the screen with "
    "the selected face, and goes back.\n\n"
    "Keys: Shift+arrows move the selection, C fills in candidates, F face, E explain; Tab and "
    "Shift+Tab go through the buttons, Enter or Space presses one, Escape closes."
)

# Touch targets: both canvases take a third of a CSS pixel per unit on the smallest phone (360x640) in
# either orientation, so 132 units make the 44 CSS pixels that touch guidelines ask of a button, and 26
# units keep two buttons more than 8 pixels apart.
TARGET = 132
TARGET_GAP = 26
# Seven keypad buttons across the smallest phone's 1080 units: 24 units are exactly 8 pixels there.
KEYPAD_ROW_GAP = 24
LANDSCAPE_BLOCK_HEIGHT = 4 * TARGET + 3 * TARGET_GAP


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


def text(name, content, position=(0, 0), box=(800, 100), font=40, color=INK, align="Centre", bold=False):
    return node(name, [rect(box), {"type": "UIText", "text": content, "fontSize": font, "color": color,
                                   "align": align, "bold": bold}], position=position)


def click(node_path, component, method, argument=""):
    return {"node": node_path, "component": component, "method": method, "argument": argument}


def panel_click(panel, command):
    return click(PANEL_MANAGER, "QVPanelManagerController", "OnObjectClicked", panel + "," + command)


def game_call(method):
    return click(GAME_CONTROLLER, "PlayerController", method)


def safe_area(**settings):
    c = {"type": "SafeAreaAdjustmentController"}
    c.update(settings)
    return c


def button(name, caption, on_click, position, size=(560, 130), color=BUTTON, font=44, sprite=None, label_name="Label",
           pivot=(0.5, 0.5), children=()):
    image = {"type": "UIImage", "color": color, "cornerRadius": 26}
    kids = []
    if sprite:
        kids.append(node("Icon", [rect((-30, -30), (0, 0), (1, 1)),
                                  {"type": "UIImage", "sprite": sprite, "raycastTarget": False}]))
    if caption is not None:
        kids.append(node(label_name, [stretch(), {"type": "UIText", "text": caption, "fontSize": font,
                                                  "color": BUTTON_INK, "bold": True}]))
    kids += children
    return node(name, [rect(size, pivot=pivot), image, {"type": "UIButton", "onClick": on_click}], kids,
                position=position)


def variant(name, wide):
    return name + ("_LS" if wide else "")


def panel(name, box_size, children, box_position=None):
    """A full-screen dim backdrop that takes every press, a rounded box, then the panel's elements."""
    box = node("Box", [rect(box_size), {"type": "UIImage", "color": BOX, "cornerRadius": 40}], position=box_position)
    return node(name, [stretch(), {"type": "UIImage", "color": BACKDROP}], [box] + children, active=False)


def two_column_panel(name, wide, title, rows, width, font, columns=2, beside_title=None):
    """A panel of buttons in `columns` columns in reading order under its title, those of a short last row
    centred under the others; the box fits them. `rows`: (button, caption, command word, colour);
    `beside_title`, one more such button in the last column of the title's row, the title then in the first."""
    count = (len(rows) + columns - 1) // columns
    block_h = count * TARGET + (count - 1) * TARGET_GAP
    top = block_h / 2 - TARGET / 2 - 50
    buttons = []
    for i, (b, caption, command, color) in enumerate(rows):
        row, col = i // columns, i % columns
        in_row = min(columns, len(rows) - row * columns)
        x = (col - (in_row - 1) / 2) * (width + TARGET_GAP)
        buttons.append(button(b, caption, panel_click(name, command), (x, top - row * (TARGET + TARGET_GAP)),
                              (width, TARGET), color=color, font=font))
    title_y = top + TARGET / 2 + 30 + 45
    upper, lower = title_y + 45 + 50, top - (count - 1) * (TARGET + TARGET_GAP) - TARGET / 2 - 60
    title["position"] = [0, title_y, 0]
    if beside_title is not None:
        b, caption, command, color = beside_title
        edge = (columns - 1) / 2 * (width + TARGET_GAP)
        title_y = top + TARGET + TARGET_GAP
        upper = title_y + TARGET / 2 + 12  # as high as a title alone would make the box
        title["position"] = [-edge, title_y, 0]
        buttons.append(button(b, caption, panel_click(name, command), (edge, title_y), (width, TARGET),
                              color=color, font=font))
    return panel(variant(name, wide), (columns * width + (columns - 1) * TARGET_GAP + 100, upper - lower),
                 [title] + buttons, box_position=(0, (upper + lower) / 2))


# ---------------------------------------------------------------------------------------------------------
# Menu panels; `wide` is the landscape variant.

# The main menu's column under the title, top to bottom: (button, caption, command word, colour, font). The
# shared-puzzle button, shown only for a puzzle opened by a link, comes first (the game then moves the title
# up by a step); Settings shares the Quit row.
MAIN_MENU_ROWS = [("SharedPuzzleButton", "Play the Shared Puzzle", "SHARED", BUTTON, 36),
                  ("DailyPuzzleButton", "Daily Puzzle", "DAILY", BUTTON, 44),
                  ("NewGameButton", "New Game", "NEWGAME", BUTTON, 44),
                  ("ContinuePuzzle", "Continue", "CONTINUE", BUTTON, 44),
                  ("QuitGameButton", "Quit", "QUITGAME", BUTTON_QUIET, 44),
                  ("StatisticsButton", "Statistics", "STATISTICS", BUTTON, 40)]
# Portrait, landscape: the step between rows, the column's width, the title's middle to the top button's
# (the shared-puzzle button is a step higher) and the title's height, the title's middle to the subtitle's.
# Sideways the title sits closer to the buttons, so that every row of finger-sized buttons fits the height
# of a small phone.
MAIN_MENU = {False: dict(step=170, width=600, gap=215, title_h=120, subtitle=75),
             True: dict(step=158, width=640, gap=196, title_h=100, subtitle=70)}


def main_menu(wide):
    name = "MainMenuPanel"
    m = MAIN_MENU[wide]
    step, w = m["step"], m["width"]
    # The column of title and buttons (the shared-puzzle button's row left out) is centred on the screen.
    top = (m["gap"] + 4 * step + TARGET / 2 - m["title_h"] / 2) / 2
    first = top - m["gap"]  # the daily puzzle button's place
    ys = [first + (1 - i) * step for i in range(len(MAIN_MENU_ROWS))]
    # Settings is the left half of the Quit row, a child of Quit so that it moves with it when Continue is
    # hidden. Quit keeps the column's centre (the menu lines the other buttons up on it); its pivot left of
    # its rectangle puts it in the right half of the row. The statistics button below is as wide as Quit.
    half = (w - TARGET_GAP) / 2
    settings = button("SettingsButton", "Settings", panel_click(name, "SETTINGS"), (-(half + TARGET_GAP), 0),
                      (half, TARGET))
    # The calendar of daily puzzles is the left half of the statistics row, in the same way.
    calendar = button("CalendarButton", "Calendar", panel_click(name, "CALENDAR"), (-(half + TARGET_GAP), 0),
                      (half, TARGET), font=40)
    buttons = []
    for (b, caption, command, color, font), y in zip(MAIN_MENU_ROWS, ys):
        halved = b in ("QuitGameButton", "StatisticsButton")
        children = {"QuitGameButton": [settings], "StatisticsButton": [calendar]}.get(b, ())
        buttons.append(button(b, caption, panel_click(name, command), (0, y), (half if halved else w, TARGET),
                              color=color, font=font, pivot=(-TARGET_GAP / 2 / half, 0.5) if halved else (0.5, 0.5),
                              children=children))
    # The box holds the title and every button with room to spare; the game shrinks it to what is shown.
    upper, lower = top + 120, ys[-1] - 125
    return panel(variant(name, wide), (w + 120, upper - lower), [
        text("MenuTitleText", "Hexalume", (0, top), (w, m["title_h"]), font=84, bold=True),
        text("MenuSubtitleText", "Sudoku on every face of a cube", (0, top - m["subtitle"]), (w, 60), font=34,
             color=SOFT_INK),
    ] + buttons, box_position=(0, (upper + lower) / 2))


# The puzzle chooser's selector rows: (label, its caption, left button, value text, its first value, right
# button, height, value font). Where the puzzle comes from (the library, or made on the device at a grade),
# its number in the library, and the hint level.
SELECTION_ROWS = [("SourceLabelText", "Source", "GradeLeft", "PuzzleSourceSelectedText", "Library", "GradeRight",
                   190, 46),
                  ("PuzzleLabelText", "Puzzle", "PuzzleLeft", "PuzzleNumberSelectedText", "1", "PuzzleRight", 10, 64),
                  ("DifficultyLabelText", "Difficulty", "DifficultyLeft", "DifficultySelectedText", "Fast Play!",
                   "DifficultyRight", -170, 54)]
# Portrait, landscape: the box, the title's height, the rows' box's height, and the places and width of the
# start and back buttons (upright one above the other, sideways side by side).
SELECTION = {False: dict(box=(860, 1236), title_y=480, rows_y=60, start=(0, -380), back=(0, -536), button_w=600),
             True: dict(box=(900, 1010), title_y=425, rows_y=40, start=(195, -370), back=(-195, -370), button_w=360)}


def selection_panel(wide):
    name = "GameDifficultySelectionPanelv2"
    m = SELECTION[wide]
    arrow = (TARGET, TARGET)
    inner_w = 760
    rows = []
    for label_name, label, left, value_name, value, right, y, value_font in SELECTION_ROWS:
        rows += [text(label_name, label, (0, y + 70), (500, 60), font=34, color=SOFT_INK),
                 button(left + "Button", None, panel_click(name, left.upper()), (-280, y), arrow, sprite="arrow_left"),
                 text(value_name, value, (0, y), (400, 100), font=value_font, bold=True),
                 button(right + "Button", None, panel_click(name, right.upper()), (280, y), arrow,
                        sprite="arrow_right")]
    rows.append(text("PuzzleLockWarningText", "You have played this puzzle before.", (0, -270), (inner_w - 40, 60),
                     font=32, color=WARN_INK))
    sub = node("GameDifficultyMenuBackgroundPanel",
               [rect((inner_w, 640)), {"type": "UIImage", "color": SUB_BOX, "cornerRadius": 30}], rows,
               position=(0, m["rows_y"]))
    return panel(variant(name, wide), m["box"], [
        text("SelectionTitleText", "Choose a puzzle", (0, m["title_y"]), (760, 90), font=56, bold=True),
        sub,
        button("StartPuzzleButton", "Start!", panel_click(name, "STARTPUZZLE"), m["start"], (m["button_w"], TARGET),
               label_name="StartPuzzleButtonText"),
        button("SelectionBackButton", "Back", panel_click(name, "BACK"), m["back"], (m["button_w"], TARGET),
               color=BUTTON_QUIET),
    ])


# The game menu's entries in reading order: (button, caption, command word, colour). Ten entries in one
# column would not fit between the title and the keypad of a small phone with finger-sized buttons: two
# columns in both orientations, the close button last.
IN_GAME_MENU_ROWS = [("SaveAndExitButton", "Save and Exit", "SAVEANDEXIT", BUTTON),
                     ("GetAHintButton", "Get a Hint", "GETAHINT", BUTTON),
                     ("ExplainStepMenuButton", "Explain a Step", "EXPLAINSTEP", BUTTON),
                     ("ShowMistakesButton", "Show Mistakes", "SHOWMISTAKES", BUTTON),
                     ("ResetPuzzleButton", "Restart Puzzle", "RESETPUZZLE", BUTTON),
                     ("HowToPlayButton", "How to Play", "HOWTOPLAY", BUTTON),
                     ("SettingsMenuButton", "Settings", "SETTINGS", BUTTON),
                     ("SharePuzzleButton", "Share Puzzle", "SHARE", BUTTON),
                     ("FillCandidatesButton", "Fill Candidates", "FILLCANDIDATES", BUTTON),
                     ("InGameMenuCloseButton", "Back to the Puzzle", "CLOSE", BUTTON_QUIET)]


def in_game_menu(wide):
    title = text("InGameMenuTitleText", "Menu", box=(600, 90), font=56, bold=True)
    return two_column_panel("InGameMenuPanel", wide, title, IN_GAME_MENU_ROWS, 440, 38 if wide else 36)


# The settings panel's rows in reading order: (button, command word, caption with the setting's default).
# The game rewrites a caption when its setting changes; a new play aid is one more row here.
SETTINGS_ROWS = [("HighlightsButton", "HIGHLIGHTS", "Highlights: Off"),
                 ("ConflictsButton", "CONFLICTS", "Show conflicts: Off"),
                 ("AutoRemoveButton", "AUTOREMOVE", "Remove pencil marks: Off"),
                 ("FixedSlotsButton", "FIXEDSLOTS", "Marks in fixed places: Off"),
                 ("DigitsLeftButton", "DIGITSLEFT", "Digits left: Off"),
                 ("GivensApartButton", "GIVENSAPART", "Givens in bold: Off"),
                 ("DigitFirstButton", "DIGITFIRST", "Digit first: Off"),
                 ("DigitReplacesMarksButton", "DIGITREPLACESMARKS", "A digit replaces the pencil marks: Off"),
                 ("TimerButton", "TIMER", "Timer: On"),
                 ("ThemeButton", "THEME", "Theme: Light"),
                 # Motion and size.
                 ("ReduceMotionButton", "REDUCEMOTION", "Reduce motion: Off"),
                 ("LargerTextButton", "LARGERTEXT", "Larger text: Off")]


def settings_panel(wide):
    # Done beside the panel's title, where it takes no row of its own: upright two columns, so that the box
    # fits between the title and the keypad of the smallest phone; sideways three, so that it fits the
    # height of a 16:9 phone with finger-sized buttons, narrower, so that the box also fits its width.
    rows = [(b, caption, command, BUTTON) for b, command, caption in SETTINGS_ROWS]
    done = ("SettingsCloseButton", "Done", "CLOSE", BUTTON_QUIET)
    width = 290 if wide else 440
    title = text("SettingsTitleText", "Settings", box=(width, 90), font=56, bold=True)
    return two_column_panel("SettingsPanel", wide, title, rows, width, 25 if wide else 27, columns=3 if wide else 2,
                            beside_title=done)


# Portrait, landscape: box, text box, font, text height, close button height. Sized to stay clear of the
# title and the canvas buttons on common screens: upright, between the title and the keypad of a 9:16
# phone; sideways, narrow enough to pass beside the title at 16:9.
INSTRUCTIONS_LAYOUT = {False: ((920, 1220), (840, 920), 28, 22, -515),
                       True: ((1000, 940), (940, 600), 23, 35, -375)}


def instructions(wide):
    name = "GameInstructionsPanel"
    box, body, font, body_y, close_y = INSTRUCTIONS_LAYOUT[wide]
    return panel(variant(name, wide), box, [
        text("InstructionsTitleText", "How to play", (0, box[1] / 2 - 70), (800, 90), font=56, bold=True),
        node("InstructionsText", [rect(body), {"type": "UIText", "text": INSTRUCTIONS, "fontSize": font,
                                               "color": INK, "align": "Left", "wrap": True}],
             position=(0, body_y)),
        button("InstructionsCloseButton", "Close", panel_click(name, "CLOSE"), (0, close_y), (460, TARGET)),
    ])


def error_count_panel(wide):
    # One variant serves both orientations: it fits a 16:9 screen's height and a phone's width.
    name = "ErrorCountPanel"
    return panel(name, (820, 520), [
        text("ErrorCountTitleText", "Mistakes", (0, 170), (700, 90), font=56, bold=True),
        text("ErrorCountMessageText", "You have 0 mistakes in the puzzle.", (0, 30), (720, 140), font=42),
        button("ErrorCountOkButton", "OK", panel_click(name, "OK"), (0, -160), (400, TARGET)),
    ])


def ok_cancel_dialog(wide):
    name = "OkCancelDialogPanel"
    w = 1000 if wide else 860
    return panel(variant(name, wide), (w, 600), [
        text("OkCancelDialogMessageText", "", (0, 90), (w - 100, 260), font=42),
        button("OkCancelOkButton", "OK", panel_click(name, "OK"), (w / 4 - 10, -190), (w / 2 - 120, TARGET)),
        button("OkCancelCancelButton", "Cancel", panel_click(name, "CANCEL"), (-w / 4 + 10, -190),
               (w / 2 - 120, TARGET), color=BUTTON_QUIET),
    ])


def message_box(wide):
    name = "MessageBoxPanel"
    w = 1000 if wide else 860
    return panel(variant(name, wide), (w, 540), [
        text("MessageBoxText", "", (0, 70), (w - 100, 260), font=44),
        button("MessageBoxOkButton", "OK", panel_click(name, "OK"), (0, -170), (400, TARGET)),
    ])


# Statistics: the panel with its table of figures and its chart of recent solve times.

CHART_BAR = BUTTON  # the bars take the buttons' colour in every theme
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
        rows.append(text(key + "Label", label, (-w / 2 + 30 + (w * 0.6) / 2, y), (w * 0.6, 56), font=36,
                         color=SOFT_INK, align="Left"))
        rows.append(text(key + "Value", "0", (w / 2 - 30 - (w * 0.35) / 2, y), (w * 0.35, 56), font=38,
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
        text("ChartTitleText", "Last 30 solve times", (-w / 2 + 30 + (w * 0.55) / 2, header_y), (w * 0.55, 44),
             font=30, color=SOFT_INK, align="Left"),
        text("ChartBestText", "", (w / 2 - 30 - (w * 0.4) / 2, header_y), (w * 0.4, 44), font=30,
             color=WARN_INK, align="Right", bold=True),
        text("ChartScaleText", "", (-w / 2 + 40 + 90, bars_h / 2 - 35 + 18), (180, 30), font=22, color=SOFT_INK,
             align="Left"),
        node("ChartBar", [rect((10, 10)), {"type": "UIImage", "color": CHART_BAR, "cornerRadius": 4,
                                           "raycastTarget": False}], active=False),
        node("ChartBestBar", [rect((10, 10)), {"type": "UIImage", "color": CHART_BEST_BAR, "cornerRadius": 4,
                                               "raycastTarget": False}], active=False),
        bars,
        marks,
        text("ChartEmptyText", "Solve a puzzle at this level to see your times here.", (0, -20),
             (w - 120, 120), font=32, color=SOFT_INK),
    ], position=position)


# Portrait, landscape: the box, the heights of title, level selector and buttons, the selector arrows' offset,
# the table and the chart (place, size) with the table's row step, and the buttons' width.
STATISTICS = {False: dict(box=(920, 1480), title_y=655, select_y=535, arrow_x=330, buttons_y=-640,
                          table=((0, 230), (820, 420), 64), chart=((0, -265), (820, 500)), button_w=380),
              True: dict(box=(1360, 900), title_y=375, select_y=275, arrow_x=300, buttons_y=-365,
                         table=((-335, -30), (620, 420), 62), chart=((335, -30), (620, 420)), button_w=360)}


def statistics_panel(wide):
    name = "StatisticsPanel"
    m = STATISTICS[wide]
    arrow = (TARGET, TARGET)
    select_y, arrow_x, buttons_y, button_w = m["select_y"], m["arrow_x"], m["buttons_y"], m["button_w"]
    return panel(variant(name, wide), m["box"], [
        text("StatisticsTitleText", "Statistics", (0, m["title_y"]), (700, 90), font=56, bold=True),
        button("StatisticsLeftButton", None, panel_click(name, "DIFFICULTYLEFT"), (-arrow_x, select_y), arrow,
               sprite="arrow_left"),
        text("StatisticsDifficultyText", "Fast Play", (0, select_y), (460, 100), font=50, bold=True),
        button("StatisticsRightButton", None, panel_click(name, "DIFFICULTYRIGHT"), (arrow_x, select_y), arrow,
               sprite="arrow_right"),
        statistics_table(*m["table"]),
        statistics_chart(*m["chart"]),
        button("StatisticsResetButton", "Reset", panel_click(name, "RESET"), (-button_w / 2 - 20, buttons_y),
               (button_w, TARGET), color=BUTTON_QUIET),
        button("StatisticsCloseButton", "Close", panel_click(name, "CLOSE"), (button_w / 2 + 20, buttons_y),
               (button_w, TARGET)),
    ])


# The calendar of daily puzzles: the last 30 days in columns, newest first, each row a status mark, the date,
# the daily's grade and its solve time (or "Started" or "New"); Earlier and Later page by 30 days.
CALENDAR_DAYS = 30
CALENDAR_SOLVED = [0.2, 0.62, 0.36, 1]
CALENDAR_STARTED = [0.95, 0.62, 0.12, 1]
CALENDAR_NEW = [0.72, 0.75, 0.82, 1]
CALENDAR_ROW = [0.5, 0.55, 0.7, 0.08]
# Portrait, landscape: the box, the title's place, the columns, the row step, the column width, the top row's
# place and the buttons' row.
CALENDAR = {False: dict(box=(1040, 1560), title_y=700, range_y=630, columns=2, step=76, col_w=490, top_y=545,
                        buttons_y=-680, button_w=280),
            True: dict(box=(1600, 960), title_y=405, range_y=345, columns=3, step=60, col_w=500, top_y=275,
                       buttons_y=-400, button_w=300)}


def calendar_day(i, position, width, row_h):
    mark = node("Mark", [rect((22, 22)), {"type": "UIImage", "color": CALENDAR_NEW, "cornerRadius": 11,
                                          "raycastTarget": False}], position=(-width / 2 + 20, 0))
    date_w, grade_w, status_w = width * 0.4, width * 0.25, width * 0.22
    # The whole row is a button: a tap plays that day's daily.
    return node("Day%d" % i, [rect((width, row_h)), {"type": "UIImage", "color": CALENDAR_ROW, "cornerRadius": 14},
                              {"type": "UIButton", "onClick": panel_click("CalendarPanel", "DAY%d" % i)}], [
        mark,
        text("Date", "", (-width / 2 + 36 + date_w / 2, 0), (date_w, row_h), font=27, align="Left", bold=True),
        text("Grade", "", (-width / 2 + 40 + date_w + grade_w / 2, 0), (grade_w, row_h), font=22, color=SOFT_INK,
             align="Left"),
        text("Status", "", (width / 2 - 6 - status_w / 2, 0), (status_w, row_h), font=25, align="Right"),
    ], position=position)


def calendar_panel(wide):
    name = "CalendarPanel"
    m = CALENDAR[wide]
    columns, step, col_w = m["columns"], m["step"], m["col_w"]
    per_column = (CALENDAR_DAYS + columns - 1) // columns
    days = []
    for i in range(CALENDAR_DAYS):
        column, row = divmod(i, per_column)
        x = (column - (columns - 1) / 2) * (col_w + 20)
        days.append(calendar_day(i, (x, m["top_y"] - row * step), col_w, step - 8))
    bw, by = m["button_w"], m["buttons_y"]
    return panel(variant(name, wide), m["box"], [
        text("CalendarTitleText", "Daily Puzzles", (0, m["title_y"]), (700, 90), font=56, bold=True),
        text("CalendarRangeText", "", (0, m["range_y"]), (900, 60), font=32, color=SOFT_INK),
        node("CalendarDays", [rect((10, 10))], days),
        button("CalendarEarlierButton", "Earlier", panel_click(name, "EARLIER"), (-bw - 30, by), (bw, TARGET),
               color=BUTTON_QUIET, font=40),
        button("CalendarLaterButton", "Later", panel_click(name, "LATER"), (0, by), (bw, TARGET), color=BUTTON_QUIET,
               font=40),
        button("CalendarCloseButton", "Close", panel_click(name, "CLOSE"), (bw + 30, by), (bw, TARGET), font=40),
    ])


# Explained steps: the step panel sits on the in-game canvas, under the "Explain" button.

STEP_BOX = [0.95, 0.96, 0.98, 0.96]
# The sideways panel's greatest height: room for the longest step's words at the panel's least width.
STEP_PANEL_LS_HEIGHT = 760


def step_panel(wide):
    # The cube does not shrink for the panel: the game sizes it to the room beside the face turned to the
    # player (above it upright, left of it sideways), so it never covers the cells it speaks of. The text
    # fills the panel above the buttons and shrinks when a long step would not fit there.
    name = variant("StepPanel", wide)
    size = (180, TARGET)
    # Sideways the panel is narrow: the buttons keep closer to its edges, so two fit side by side sooner.
    edge = 16 if wide else 24
    # Space kept round the text: at the panel's top, beside it, and between it and the buttons' row.
    top, beside, over_buttons = 24, 25 if wide else 30, 16 if wide else 12
    below = edge + TARGET + over_buttons
    if wide:
        # Beside the left button block, from under the title and the timer down to the screen's foot, no
        # taller than the longest step needs; the game sets the width.
        panel_top = -150
        frame = rect((440, panel_top - 16), (0, 0), (0, 1), (0, 1))
        frame["maxSize"] = [0, STEP_PANEL_LS_HEIGHT]
        position, font, least = (10 + 2 * TARGET + 2 * TARGET_GAP, panel_top), 32, 24
    else:
        # Across the top, under the title, the timer and the explain button; the game sets the height.
        frame = rect((-48, 350), (0, 1), (1, 1), (0.5, 1))
        position, font, least = (0, -(16 + TARGET + TARGET_GAP)), 36, 26
    text_box = rect((-2 * beside, -(top + below)), (0, 0), (1, 1))

    def corner_button(n, caption, method, right, ink, bold, label_font):
        anchor = (1, 0) if right else (0, 0)
        # A caption too long for the button ("Remove them" on the narrowest panel) wraps and shrinks.
        label = node("Label", [rect((-16, -12), (0, 0), (1, 1)),
                               {"type": "UIText", "text": caption, "fontSize": label_font, "color": ink,
                                "bold": bold, "minFontSize": 22}])
        return node(n, [rect(size, anchor, anchor, anchor), {"type": "UIImage", "color": IN_GAME_BUTTON, "cornerRadius": 24},
                        {"type": "UIButton", "onClick": game_call(method)}], [label],
                    position=(-edge if right else edge, edge))

    mistakes = corner_button("StepMistakesButton", "Mistakes", "OnStepMistakesPressed", True, INK, True, 32)
    mistakes["active"] = False
    children = [
        node("StepText", [text_box, {"type": "UIText", "text": "", "fontSize": font, "color": INK,
                                     "align": "Left", "wrap": True, "minFontSize": least}],
             position=(0, (below - top) / 2)),
        corner_button("StepCloseButton", "Close", "OnStepClosePressed", False, SOFT_INK, False, 34),
        corner_button("StepNextButton", "Why?", "OnStepNextPressed", True, INK, True, 34),
        mistakes,
    ]
    return node(name, [frame, {"type": "UIImage", "color": STEP_BOX, "cornerRadius": 30}, safe_area()], children,
                position=position, active=False)


# Every panel: (canvas, name, builder, whether it has a landscape variant). Child order on a canvas is
# drawing order: a panel shown over another comes after it (the settings and statistics panels over the
# menus they are opened from, under the dialogs and messages that may come over them).
PANELS = [("MenuCanvas", "MainMenuPanel", main_menu, True),
          ("MenuCanvas", "GameDifficultySelectionPanelv2", selection_panel, True),
          ("MenuCanvas", "InGameMenuPanel", in_game_menu, True),
          ("MenuCanvas", "GameInstructionsPanel", instructions, True),
          ("MenuCanvas", "ErrorCountPanel", error_count_panel, False),
          ("MenuCanvas", "SettingsPanel", settings_panel, True),
          ("MenuCanvas", "StatisticsPanel", statistics_panel, True),
          ("MenuCanvas", "CalendarPanel", calendar_panel, True),
          ("MenuCanvas", "OkCancelDialogPanel", ok_cancel_dialog, True),
          ("MenuCanvas", "MessageBoxPanel", message_box, True),
          ("PuzzleCanvas", "StepPanel", step_panel, True)]
# The game controller names every panel variant; these come first, in the order the scene data has always
# had them, and any other panel follows in table order.
CONTROLLER_PANEL_ORDER = ["MainMenuPanel", "GameInstructionsPanel", "InGameMenuPanel", "OkCancelDialogPanel",
                          "MessageBoxPanel", "GameDifficultySelectionPanelv2", "ErrorCountPanel"]


def panels_on(canvas):
    nodes = []
    for on, _, build, landscape in PANELS:
        if on == canvas:
            nodes += [build(wide) for wide in ((False, True) if landscape else (False,))]
    return nodes


def panel_references():
    rows = {name: (canvas, landscape) for canvas, name, _, landscape in PANELS}
    assert set(CONTROLLER_PANEL_ORDER) <= set(rows), "CONTROLLER_PANEL_ORDER names a panel PANELS lacks"
    order = CONTROLLER_PANEL_ORDER + [name for _, name, _, _ in PANELS if name not in CONTROLLER_PANEL_ORDER]
    references = {}
    for name in order:
        canvas, landscape = rows[name]
        for n in ((name, name + "_LS") if landscape else (name,)):
            references[n] = canvas + "/" + n
    return references


def menu_canvas():
    return node("MenuCanvas", [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5,
                                "sortOrder": 10}], panels_on("MenuCanvas"))


# ---------------------------------------------------------------------------------------------------------
# In-game canvas: the title line and timer, the two sets of digit, clear, pencil, undo, redo and menu
# buttons, the explain button and the step panels.

def canvas_button(name, on_click, position, size, digit=None, sprite=None, embedded=None, caption=None):
    children = []
    if caption is not None:
        children.append(node("Label", [stretch(), {"type": "UIText", "text": caption, "fontSize": size * 0.3,
                                                   "color": INK, "bold": True}]))
    if digit is not None:
        children.append(node("Digit", [stretch(), {"type": "UIText", "text": str(digit), "fontSize": size * 0.56,
                                                   "color": INK, "bold": True}]))
    if sprite is not None:
        children.append(node("Icon", [rect((-size * 0.3, -size * 0.3), (0, 0), (1, 1)),
                                      {"type": "UIImage", "sprite": sprite, "raycastTarget": False}]))
    if embedded is not None:
        children.append(node("EmbeddedImage", [rect((-size * 0.3, -size * 0.3), (0, 0), (1, 1)),
                                               {"type": "UIImage", "sprite": embedded, "raycastTarget": False}]))
    if digit is not None:
        # How many places still lack the digit, in the button's lower right corner.
        children.append(node("DigitsLeftText", [rect((size * 0.42, size * 0.3), (1, 0), (1, 0), (1, 0)),
                                                {"type": "UIText", "text": "", "fontSize": size * 0.24, "color": INK,
                                                 "align": "Right", "bold": True}],
                             position=(-size * 0.08, size * 0.04)))
    return node(name, [rect((size, size)), {"type": "UIImage", "color": IN_GAME_BUTTON, "cornerRadius": size * 0.2},
                       {"type": "UIButton", "onClick": on_click}], children, position=position)


# The fourteen canvas buttons: name, click and face.
CANVAS_BUTTONS = dict(
    [("NumberButton%d" % d, (game_call("OnNumber%dPressed" % d), {"digit": d})) for d in range(1, 10)] +
    [("ClearButton", (game_call("OnNumberXPressed"), {"sprite": "clear"})),
     ("PencilButton", (game_call("OnTogglePencilMode"), {"embedded": "pencil_off"})),
     ("MenuButton", (game_call("OnMenuPressed"), {"sprite": "menu"})),
     ("UndoButton", (game_call("OnUndoPressed"), {"sprite": "undo"})),
     ("RedoButton", (game_call("OnRedoPressed"), {"sprite": "redo"})),
     ("FaceViewButton", (game_call("OnFaceViewPressed"), {"caption": "Face"}))])


def place_canvas_button(name, position):
    on_click, face = CANVAS_BUTTONS[name]
    return canvas_button(name, on_click, position, TARGET, **face)


# Upright: two rows of seven under the cube, undo opening the upper row and redo the lower one, both under
# the thumb. Seven finger-sized buttons a finger's gap apart just fill the smallest phone's width.
PORTRAIT_ROWS = [["UndoButton", "NumberButton1", "NumberButton2", "NumberButton3", "NumberButton4", "NumberButton5",
                  "ClearButton"],
                 ["RedoButton", "NumberButton6", "NumberButton7", "NumberButton8", "NumberButton9", "PencilButton",
                  "MenuButton"]]
# Sideways: a block of two columns and four rows at each side of the cube, read row by row, a last row's
# single button centred: 1 to 5, the menu, undo and the face view on the left, 6 to 9, the pencil, clear
# and redo on the right. Upright the face view has no room in the keypad: it stands beside Explain.
LANDSCAPE_BLOCKS = [("LeftButtonColumn", "left", ["NumberButton1", "NumberButton2", "NumberButton3", "NumberButton4",
                                                  "NumberButton5", "MenuButton", "UndoButton", "FaceViewButton"]),
                    ("RightButtonColumn", "right", ["NumberButton6", "NumberButton7", "NumberButton8",
                                                    "NumberButton9", "PencilButton", "ClearButton", "RedoButton"])]


def portrait_buttons():
    # The row container sits on the bottom edge. The game's camera fit keeps the turning cube out of its band.
    margin = 30
    height = margin + 2 * TARGET + TARGET_GAP
    children = []
    for row, names in enumerate(PORTRAIT_ROWS):
        y = margin + TARGET / 2 + (1 - row) * (TARGET + TARGET_GAP) - height / 2
        for col, name in enumerate(names):
            children.append(place_canvas_button(name, ((col - 3) * (TARGET + KEYPAD_ROW_GAP), y)))
    return node("PuzzleCanvasButtons", [rect((0, height), (0, 0), (1, 0), (0.5, 0)), safe_area()], children)


def landscape_buttons():
    # Each block sits on its screen edge and is centred in height, so that it stays clear of the title
    # above it on short screens.
    margin, step = 10, TARGET + TARGET_GAP

    def block(name, side, names):
        children = []
        for i, n in enumerate(names):
            row, col = i // 2, i % 2
            x = 0 if i == len(names) - 1 and col == 0 else (col - 0.5) * step
            children.append(place_canvas_button(n, (x, (1.5 - row) * step)))
        width = 2 * TARGET + TARGET_GAP
        x = margin + width / 2
        anchor = (0, 0.5) if side == "left" else (1, 0.5)
        return node(name, [rect((width, LANDSCAPE_BLOCK_HEIGHT), anchor, anchor, (0.5, 0.5)), safe_area()], children,
                    position=(x if side == "left" else -x, 0))

    return node("PuzzleCanvasButtons_LS", [stretch()], [block(*b) for b in LANDSCAPE_BLOCKS], active=False)


def explain_button():
    # Top right, opposite the title: where a player looks for help.
    size = (250, TARGET)
    label = node("Label", [stretch(), {"type": "UIText", "text": "Explain", "fontSize": 40, "color": INK, "bold": True}])
    return node("ExplainStepButton", [rect(size, (1, 1), (1, 1), (1, 1)),
                                      {"type": "UIImage", "color": IN_GAME_BUTTON, "cornerRadius": 30},
                                      {"type": "UIButton", "onClick": game_call("OnExplainStepPressed")}, safe_area()],
                [label], position=(-24, -16))


def face_view_button():
    # Upright, beside the explain button, in the band the title and Explain already keep the cube out of;
    # sideways the game hides it for the one in the left block.
    size = (180, TARGET)
    label = node("Label", [stretch(), {"type": "UIText", "text": "Face", "fontSize": 40, "color": INK, "bold": True}])
    return node("FaceViewButton", [rect(size, (1, 1), (1, 1), (1, 1)),
                                   {"type": "UIImage", "color": IN_GAME_BUTTON, "cornerRadius": 30},
                                   {"type": "UIButton", "onClick": game_call("OnFaceViewPressed")}, safe_area()],
                [label], position=(-24 - 250 - TARGET_GAP, -16))


def puzzle_canvas():
    # Top left, small enough to stay out of the cube's way on square and wide screens alike (and of the main
    # menu, which the game keeps clear of it, on the smallest phone held sideways). Two lines: the puzzle's
    # name, which never wraps but shrinks when it is too long for the box, and how much is done.
    title_size, title_at = (400, 90), (24, -16)
    title = node("TitleText", [rect(title_size, (0, 1), (0, 1), (0, 1)),
                               {"type": "UIText", "text": "", "fontSize": 36, "color": TITLE_INK, "align": "Left",
                                "bold": True, "wrap": False, "minFontSize": 24},
                               safe_area()], position=title_at)
    # Just under the title's two lines, clear of the landscape button columns even on a 21:9 screen.
    timer = node("TimerText", [rect((title_size[0], 28), (0, 1), (0, 1), (0, 1)),
                               {"type": "UIText", "text": "", "fontSize": 24, "color": TIMER_INK, "align": "Left",
                                "wrap": False, "minFontSize": 16},
                               safe_area()],
                 position=(title_at[0], title_at[1] - title_size[1] - 4))
    digits = ["PuzzleCanvas/PuzzleCanvasButtons/NumberButton%d" % d for d in range(1, 10)]
    controller = {"type": "PuzzleCanvasController",
                  "MenuButton": "PuzzleCanvas/PuzzleCanvasButtons/MenuButton",
                  "PencilButton": "PuzzleCanvas/PuzzleCanvasButtons/PencilButton",
                  "NumberButtons": digits,
                  "PencilSelectedSprite": "pencil_on",
                  "PencilUnselectedSprite": "pencil_off"}
    # On screens narrower than the upright keypad's row of seven with a small edge margin, or lower than a
    # sideways block with room for the title and the timer above it at each end, the canvas shrinks.
    minimum = [7 * TARGET + 6 * KEYPAD_ROW_GAP + 2 * 6, LANDSCAPE_BLOCK_HEIGHT + 2 * 160]
    return node("PuzzleCanvas", [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5,
                                  "sortOrder": 0, "minimumUnits": minimum}, controller],
                [title, timer, portrait_buttons(), landscape_buttons(), explain_button(), face_view_button()] + panels_on("PuzzleCanvas"))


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
    settings.update(panel_references())
    return node(GAME_CONTROLLER, [settings])


# ---------------------------------------------------------------------------------------------------------
# The cube: materials, tile templates, per-face grid lines.

FACE_TURNS = [[], [[0, 1, 0, -90]], [[0, 1, 0, 180]], [[0, 1, 0, 90]], [[1, 0, 0, 90]], [[1, 0, 0, -90]]]
GRID_POSITIONS = [[0.0, 0.0, -4.505], [4.505, 0.0, 0.0], [0.0, 0.0, 4.505], [-4.505, 0.0, 0.0], [0.0, 4.505, 0.0],
                  [0.0, -4.505, 0.0]]


def materials():
    m = {}
    for i in range(6):
        m["Face%d" % i] = LIGHT["faces[%d]" % i]
        m["Hint%d" % i] = LIGHT["givens[%d]" % i]
    m["Selected"] = LIGHT["selected"]
    m["TextNormal"] = LIGHT["textNormal"]
    m["TextPencil"] = LIGHT["textPencil"]
    m["GridLine"] = LIGHT["gridLine"]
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
         "components": [{"type": "Camera", "fieldOfView": 30, "background": LIGHT["background"]}]},
        {"name": "RenderingService", "components": [{"type": "OnDemandRenderingController"}]},
        cube(),
        node(PANEL_MANAGER, [{"type": "QVPanelManagerController"}]),
        menu_canvas(),
        game_controller(),
        puzzle_canvas(),
    ]
    return {"materials": materials(), "templates": templates(), "nodes": nodes, "mainCamera": "Main Camera"}


def main():
    path = os.path.join(ROOT, "resources", "scene.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
