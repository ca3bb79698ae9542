"""The tour's cases, shared by both columns: what the user does and what the user must then see or get.

Each case: id, "what" (the user's actions in words, for the table), steps (run by tour.py: actions
and the checks between them) and, where a column is known to break it, xfail={column: reason}.
Every case starts from the window as the clear button, an empty Try This box and an unticked Use
Alpha leave it (or from a new start, with fresh=True)."""

NORMAL_HEIGHT = 490
COLLAPSED_HEIGHT = 75

# Where the controls are, in the window's client area at 96 DPI (the main panel starts 40 below the
# top): left, top, width, height.
CONTROLS = {
    "jcpickerBtn": (8, 7, 28, 28),
    "CollapseToRibbonBtn": (618, 7, 25, 22),
    "ExpandWindow": (651, 7, 25, 22),
    "IDlabel1": (186, 74, 10, 13),
    "IDlabel2": (186, 113, 10, 13),
    "IDlabel3": (186, 148, 10, 13),
    "IDlabel4": (186, 186, 10, 13),
    "ComboBox1": (201, 67, 320, 27),
    "ComboBox2": (201, 105, 320, 27),
    "ComboBox3": (201, 142, 320, 27),
    "ComboBox4": (201, 180, 320, 27),
    "CopyDownBtn1": (523, 70, 23, 22),
    "CopyDownBtn2": (523, 110, 23, 22),
    "CopyDownBtn3": (523, 145, 23, 22),
    "CopyDownBtn4": (523, 183, 23, 22),
    "ClearInputsBtn": (556, 127, 24, 24),
    "OpenColorChartBtn": (8, 216, 38, 38),
    "CurrentSourceIDlbl": (168, 232, 28, 13),
    "Edit1": (201, 228, 163, 26),
    "FlipBytesBtn": (366, 230, 26, 26),
    "UseAlphaCb": (400, 233, 97, 17),
    "CheckSquare": (400, 233, 16, 17),
    "GoBtn": (519, 228, 30, 28),
    "RealColorLbl": (203, 256, 346, 15),
    "ColourPanel": (-5, 284, 699, 92),
    "LinkLabel1": (8, 382, 146, 17),
    "LinkLabel2": (8, 401, 164, 17),
    "EULAbtn": (508, 393, 183, 29),
}

VCL_DOC = "https://docwiki.embarcadero.com/RADStudio/Sydney/en/Colors_in_the_VCL"
FMX_DOC = "https://docwiki.embarcadero.com/RADStudio/Sydney/en/Colors_in_FireMonkey"
PICKER = "https://annystudio.com/software/colorpicker/"

EMPTY_GO = '"Try This" cannot be empty when processing GO!'
GO_FIRST = "You must process with GO before you can do this!"


def piece_error(piece):
    return f"An error occured at HexToDelphi.\r\nThe error was ...\r\n\r\n'{piece}' is not a valid integer value"


def not_integer(text):
    return f"'{text}' is not a valid integer value."


def box_copy(caption, text, buttons="OK"):
    rule = "---------------------------\n"
    return rule + caption + "\n" + rule + text + "\n" + rule + "".join(b + "   " for b in buttons.split()) + "\n" + rule


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def typein(text):
    return ("typein", "Edit1", text)


def go():
    return ("go",)


def copies(name, number, hexa):
    return ("copies", name, number, hexa)


def result(line_name, number, hexa, panel=None, alpha=None):
    steps = [copies(line_name, number, hexa)]
    if panel:
        steps.append(("panel", panel))
    if alpha is not None:
        steps.append(("alpha", alpha))
    return steps


def pick(box, typed, enter=True):
    """Type into search box N; Enter takes the highlighted row."""
    steps = [("typein", f"ComboBox{box}", typed)]
    if enter:
        steps.append(("key", "Return"))
    return steps


def copy_down(box, typed):
    return pick(box, typed) + [("click", f"CopyDownBtn{box}")]


# Faults known in a column, being fixed elsewhere: name -> (reason, the step kinds they break, None
# for any). A case marked with one (xfail={column: [names]}) is reported "xfail" when it fails there
# by that fault alone, and "XPASS" (a failure: remove the mark) when it passes. The menu fault marks
# by itself every case that reads the result line through the menu.
KNOWN = {
    "qt": {},
    "win32": {},
}
AUTO_MARKS = {}


def known_faults(case, column):
    """The known faults of `column` that the case is marked with: name -> step kinds."""
    names = list(case.get("xfail", {}).get(column, []))
    for name, kinds in AUTO_MARKS.get(column, {}).items():
        if any(step[0] in kinds for step in case["steps"]) and name not in names:
            names.append(name)
    return {n: KNOWN[column][n][1] for n in names}

CASES = [
    # ---- GO: the decimal and hex paths, the names, the panel ----
    {"id": "go-decimal-255", "what": "type 255, GO",
     "steps": [typein("255"), go(), *result("clBlue", "255", "$000000FF", "#0000FF", True)]},
    {"id": "go-decimal-minus-1", "what": "type -1, GO",
     "steps": [typein("-1"), go(), *result("clWhite", "4294967295", "$FFFFFFFF", "#FFFFFF", True)]},
    {"id": "go-decimal-0x1F", "what": "type 0x1F, GO",
     "steps": [typein("0x1F"), go(), *result("$0000001F", "31", "$0000001F", "#00001F")]},
    {"id": "go-decimal-system-colour", "what": "type -16777201, GO (clBtnFace)",
     "steps": [typein("-16777201"), go(), *result("clBtnFace", "4278190095", "$FF00000F")]},
    {"id": "go-decimal-edges", "what": "type 4294967295, then 4294967296, then 0, GO each",
     "steps": [typein("4294967295"), go(), *result("clWhite", "4294967295", "$FFFFFFFF"),
               typein("4294967296"), go(), *result("clBlack", "0", "$00000000", "#000000"),
               typein("0"), go(), *result("clBlack", "0", "$00000000", "#000000")]},
    {"id": "go-hex-plain", "what": "type $123456, GO",
     "steps": [typein("$123456"), go(), *result("$00123456", "1193046", "$00123456", "#123456", False)]},
    {"id": "go-hex-table-name", "what": "type $F0CAA6, GO (named by its number)",
     "steps": [typein("$F0CAA6"), go(), *result("clSkyBlue", "15780518", "$00F0CAA6", "#A6CAF0")]},
    {"id": "go-hex-clnone", "what": "type $1FFFFFFF, GO; tick Use Alpha, GO",
     "steps": [typein("$1FFFFFFF"), go(), copies("clNone", "536870911", "$1FFFFFFF"),
               ("click", "UseAlphaCb"), go(), *result("clWhite", "536870911", "$1FFFFFFF", "#FFFFFF")]},
    {"id": "go-empty", "what": "GO with an empty Try This",
     "steps": [go(), ("dialog", "Problem!", EMPTY_GO), ("menu", 1, None)]},
    {"id": "go-blanks", "what": "type three blanks, GO",
     "steps": [typein("   "), go(), ("dialog", "Problem!", EMPTY_GO)]},
    {"id": "go-short-hex", "what": "type $12345, GO",
     "steps": [typein("$12345"), go(), ("dialog", "Problem!", "Invalid color hex!"),
               *result("clBlack", "74565", "$00012345", "#000000")]},
    {"id": "go-short-alpha-hex", "what": "tick Use Alpha, type $FF0000, GO (only a beep)",
     "steps": [("click", "UseAlphaCb"), typein("$FF0000"), go(), ("nodialog",),
               *result("clBlack", "16711680", "$00FF0000", "#000000")]},
    {"id": "go-leading-blank", "what": "type ' $FF0000', GO",
     "steps": [typein(" $FF0000"), go(), ("dialog", "Error!", piece_error("$$F")),
               *result("clBlack", "16711680", "$00FF0000", "#000000")]},
    {"id": "go-bad-hex-piece", "what": "GO 255, untick Use Alpha, type $GG0000, GO: two messages, line unchanged",
     "steps": [typein("255"), go(), ("click", "UseAlphaCb"), typein("$GG0000"), go(),
               ("dialog", "Error!", piece_error("$GG")),
               ("box", "Tintlore", not_integer("$GG0000")), *result("clBlue", "255", "$000000FF", "#0000FF")]},
    {"id": "go-not-a-number", "what": "type red, GO: the error box, Use Alpha ticked",
     "steps": [typein("red"), go(), ("box", "Tintlore", not_integer("red")), ("alpha", True), ("menu", 1, None)]},
    {"id": "go-dollar-inside", "what": "type 12$34, GO",
     "steps": [typein("12$34"), go(), ("dialog", "Problem!", "Invalid color hex!"),
               ("box", "Tintlore", not_integer("12$34"))]},
    {"id": "flip", "what": "type $FFF8F0, flip, GO; flip on an empty box",
     "steps": [typein("$FFF8F0"), ("click", "FlipBytesBtn"), go(),
               *result("$00F0F8FF", "15792383", "$00F0F8FF", "#F0F8FF"),
               typein(""), ("click", "FlipBytesBtn"), go(), ("dialog", "Problem!", EMPTY_GO)]},

    # ---- lookups ----
    {"id": "lookup-box1", "what": "box 1: type maroon, Enter, copy down, GO",
     "steps": [*copy_down(1, "maroon"), ("source", 1), ("alpha", False), ("menu", 1, None),
               ("dialog", "Problem!", GO_FIRST), go(), *result("Maroon", "128", "$00000080", "#800000")]},
    {"id": "lookup-box2", "what": "box 2: type aliceb, Enter, copy down, GO, copy the hex",
     "steps": [*copy_down(2, "aliceb"), ("source", 2), go(),
               *result("clWebAliceBlue", "16775408", "$00FFF8F0", "#F0F8FF", False)]},
    {"id": "lookup-box3", "what": "box 3: type aliceblue, Enter, copy down, GO",
     "steps": [*copy_down(3, "aliceblue"), ("source", 3), ("alpha", True), go(),
               *result("Aliceblue", "4293982463", "$FFF0F8FF", "#F0F8FF")]},
    {"id": "lookup-box4", "what": "box 4: type claRed, Enter, copy down, GO",
     "steps": [*copy_down(4, "clared"), ("source", 4), ("alpha", True), go(),
               *result("claRed", "4294901760", "$FFFF0000", "#FF0000")]},
    {"id": "lookup-switch-source", "what": "copy down from box 4, then from box 2",
     "steps": [*copy_down(4, "clared"), ("source", 4), *copy_down(2, "navy"), ("source", 2)]},
    {"id": "lookup-two-word-name", "what": "box 1: Olive Green, copy down, copy before GO, GO, copies",
     "steps": [*copy_down(1, "olive"), ("menu", 2, None), ("dialog", "Problem!", GO_FIRST), go(),
               ("menu", 2, "32896"), ("menu", 3, "$00008080"), ("panel", "#808000")]},
    {"id": "lookup-no-colors", "what": "box 1: Represents no colors (black), copy down, GO",
     "steps": [*copy_down(1, "represents"), ("alpha", True), ("source", 1), go(), ("panel", "#FFFFFF")]},
    {"id": "lookup-empty-box", "what": "copy down from an empty box 3",
     "steps": [typein("$123456"), ("click", "CopyDownBtn3"), ("source", 0), ("alpha", False),
               go(), ("dialog", "Problem!", EMPTY_GO)]},
    {"id": "lookup-typed-key-drops-source", "what": "copy down from box 2, type a character in Try This",
     "steps": [*copy_down(2, "aliceb"), ("source", 2), ("click", "Edit1"), ("key", "End"), ("type", "0"),
               ("source", 0)]},
    {"id": "lookup-clear-button", "what": "copy down from box 1, GO, clear button",
     "steps": [*copy_down(1, "maroon"), go(), ("click", "ClearInputsBtn"), ("source", 0),
               ("menu", 1, None), ("nodialog",), ("boxtext", "ComboBox1", ""), ("panel", "#800000")]},
    {"id": "enter-in-try-this", "what": "copy down from box 3, type 255 and Enter in Try This, GO",
     "steps": [*copy_down(3, "aliceblue"), typein("255"), ("key", "Return"), go(),
               *result("clBlue", "255", "$000000FF", "#0000FF")]},
    {"id": "enter-drops-source", "what": "copy down Blue from box 3, Enter in Try This, GO",
     "steps": [*copy_down(3, "$FF0000FF"), ("source", 3), ("click", "Edit1"), ("key", "End", "Return"),
               ("source", 0), go(), copies("clBlue", "4278190335", "$FF0000FF")]},
    {"id": "escape-drops-source", "what": "copy down Blue from box 3, Escape in Try This, GO",
     "steps": [*copy_down(3, "$FF0000FF"), ("click", "Edit1"), ("key", "End", "Escape"),
               ("source", 0), go(), copies("clBlue", "4278190335", "$FF0000FF")]},

    # ---- search boxes (type-ahead, list keys) ----
    {"id": "search-red", "what": "box 2: type red; Down five times, Enter",
     "steps": [("typein", "ComboBox2", "red"), ("list", 6), ("key", *["Down"] * 5, "Return"), ("list", None),
               ("boxtext", "ComboBox2", "$0000FF,clWebRed")]},
    {"id": "search-by-value", "what": "box 2: type 8B",
     "steps": [("typein", "ComboBox2", "8B"), ("list", 9), ("key", "Escape"), ("list", None),
               ("boxtext", "ComboBox2", "8B")]},
    {"id": "search-gr", "what": "box 1: type gr",
     "steps": [("typein", "ComboBox1", "gr"), ("list", 6), ("key", "Return"),
               ("boxtext", "ComboBox1", "$008000,Green")]},
    {"id": "search-box3", "what": "box 3: type tomato, Enter",
     "steps": [*pick(3, "tomato"), ("boxtext", "ComboBox3", "$FFFF6347,Tomato")]},
    {"id": "search-box4", "what": "box 4: type clanavy, Enter",
     "steps": [*pick(4, "clanavy"), ("boxtext", "ComboBox4", "$FF000080,claNavy")]},
    {"id": "search-no-match", "what": "box 2: type !q; Down opens every row",
     "steps": [("typein", "ComboBox2", "!q"), ("list", None), ("key", "Down"), ("list", "some"),
               ("key", "Escape"), ("list", None), ("boxtext", "ComboBox2", "!q")]},
    {"id": "search-alt-down", "what": "box 2: type red, Escape; Alt+Down opens every row, Alt+Up closes",
     "steps": [("typein", "ComboBox2", "red"), ("list", 6), ("key", "Escape"), ("list", None), ("key", "alt+Down"),
               ("list", "many"), ("key", "alt+Up"), ("list", None), ("boxtext", "ComboBox2", "red")]},
    {"id": "search-arrow-click", "what": "box 4: click the arrow, click the first row",
     "steps": [("click_at", 510, 193), ("list", "some"), ("click_at", 300, 217), ("list", None),
               ("boxtext", "ComboBox4", "$FFF0F8FF,claAliceblue")]},

    # ---- clipboard copies ----
    {"id": "copies-empty-line", "what": "right-click the empty result line, each item",
     "steps": [("menu", 1, None), ("menu", 2, None), ("menu", 3, None), ("nodialog",)]},
    {"id": "copies-filled-line", "what": "type $0000FF with source none, GO, the three copies",
     "steps": [typein("$0000FF"), go(), copies("clBlue", "255", "$000000FF")]},
    {"id": "copies-bare-name", "what": "copy down Maroon, each copy item",
     "steps": [*copy_down(1, "maroon"), ("menu", 3, None), ("dialog", "Problem!", GO_FIRST)]},
    {"id": "menu-keys", "what": "right-click the result line, Down Down Enter",
     "steps": [typein("255"), go(), ("click", "RealColorLbl", 3), ("wait", 0.4), ("key", "Down", "Down", "Return"),
               ("wait", 0.3), ("clipboard_is", "255")]},
    {"id": "menu-screenshot", "what": "right-click the filled result line (screenshot)",
     "steps": [typein("$F0CAA6"), go(), ("menu_shot", "result-line-menu")]},

    # ---- colour dialog ----
    {"id": "colour-dialog-yes", "what": "GO 255, open the colour dialog, OK, Yes",
     "steps": [typein("255"), go(), ("click", "OpenColorChartBtn"), ("colour_dialog_ok",),
               ("box", "Please confirm.", "Use colour choice ?", "Yes No", ("alt+y",)),
               *result("clBlue", "255", "$000000FF", "#0000FF", True)]},
    {"id": "colour-dialog-no", "what": "GO 255, colour dialog, pick red, OK, No",
     "steps": [typein("255"), go(), ("click", "OpenColorChartBtn"), ("colour_dialog_pick_red",),
               ("box", "Please confirm.", "Use colour choice ?", "Yes No", ("alt+n",)),
               *result("clBlue", "255", "$000000FF", "#0000FF")]},
    {"id": "colour-dialog-red", "what": "colour dialog, pick red, OK, Yes",
     "steps": [("click", "OpenColorChartBtn"), ("colour_dialog_pick_red",),
               ("box", "Please confirm.", "Use colour choice ?", "Yes No", ("alt+y",)),
               *result("clRed", "16711680", "$00FF0000", "#FF0000", True), ("source", 0)]},

    # ---- heights ----
    {"id": "heights-one-monitor", "what": "collapse, then expand (mouse on the window's monitor)",
     "steps": [("keep_left",), ("click", "CollapseToRibbonBtn"), ("height", COLLAPSED_HEIGHT, 5), ("left_kept",),
               ("click", "ExpandWindow"), ("height", NORMAL_HEIGHT, "ExpandWindow"), ("left_kept",),
               ("click", "ExpandWindow"), ("height", NORMAL_HEIGHT, "ExpandWindow")]},
    {"id": "heights-second-monitor", "what": "keyboard: collapse and expand with the mouse on the 768-high monitor",
     "fresh": True,
     "steps": [("mouse_on_monitor", 1), ("key", "Return"), ("height", COLLAPSED_HEIGHT, 5),
               ("key", "Tab", "Return"), ("height", NORMAL_HEIGHT, 139)],
     "skip": {"win32": "Wine 8 takes the screen's RandR monitors for one monitor (it reads CRTCs), and Xvfb "
                       "has no second CRTC nor side-by-side Xinerama heads"}},

    # ---- launches ----
    {"id": "link-vcl", "what": "click the link See website Colors in the VCL",
     "steps": [("click_at", 40, 390), ("launched", "browser", VCL_DOC), ("nodialog",)]},
    {"id": "link-fmx", "what": "click the link See website Colors in Firemonkey",
     "steps": [("click_at", 40, 409), ("launched", "browser", FMX_DOC)]},
    {"id": "picker-missing", "what": "picker button without jcpicker.exe; press its link; OK",
     "steps": [("click", "jcpickerBtn"), ("picker_notice",)]},
    {"id": "licence-missing", "what": "licence button without the licence file",
     "steps": [("licence", False)]},
    {"id": "licence-present", "what": "licence button with the licence file beside the program",
     "steps": [("licence", True)]},

    # ---- keyboard ----
    {"id": "keys-enter-at-start", "what": "start, Enter (collapse button has the focus)", "fresh": True,
     "steps": [("key", "Return"), ("height", COLLAPSED_HEIGHT)]},
    {"id": "keys-tab-cycle", "what": "start, Tab through the cycle, typing in each box",
     "fresh": True,
     "steps": [("key", "Tab", "Tab"), ("type", "navy"), ("key", "Escape", "Tab"), ("type", "aliceb"),
               ("key", "Escape", "Tab"), ("type", "tomato"), ("key", "Escape", "Tab"), ("type", "clared"),
               ("key", "Escape", "Tab"), ("type", "255"), ("key", "Tab"), ("alpha", False), ("key", "space"),
               ("alpha", True), ("key", "space"), ("alpha", False), ("key", "Tab", "Return"),
               ("height", COLLAPSED_HEIGHT),
               ("key", "Tab", "Return"), ("height", NORMAL_HEIGHT), go(), copies("clBlue", "255", "$000000FF"),
               ("boxtext", "ComboBox1", "navy"), ("boxtext", "ComboBox2", "aliceb"),
               ("boxtext", "ComboBox3", "tomato"), ("boxtext", "ComboBox4", "clared")]},

    # ---- five states to compare between builds (pictures only with --shots) ----
    {"id": "five-states", "what": "start; red typed in Try This; box 2's list open; a row chosen; a message",
     "fresh": True,
     "steps": [("steady_shot", "state1-start"), typein("red"), ("steady_shot", "state2-red-typed"),
               ("typein", "ComboBox2", "red"), ("list", 6), ("steady_shot", "state3-list-open"),
               ("key", "Down", "Down", "Return"), ("list", None), ("steady_shot", "state4-row-chosen"),
               go(), ("box", "Tintlore", not_integer("red"), "OK", None), ("steady_shot", "state5-message"),
               ("key", "Return")]},

    # ---- hostile texts ----
    {"id": "hostile-markup-name", "what": "box 1: type $0000FF,<b>bold</b>, copy down, GO, the copies",
     "steps": [("typein", "ComboBox1", "$0000FF,<b>bold</b>"), ("click", "CopyDownBtn1"), go(),
               *result("<b>bold</b>", "255", "$000000FF", "#FF0000")]},
    {"id": "hostile-markup-error", "what": "type $<a href=x>0000, GO: the Error! text shows the piece as typed",
     "steps": [typein("$<a href=x>0000"), go(), ("dialog", "Error!", piece_error("$<a")),
               ("box", "Tintlore", not_integer("$<a href=x>0000"))]},
    {"id": "hostile-control-chars", "what": "paste a text with tab, CR, LF and NUL-like controls into Try This, GO",
     "steps": [("paste", "Edit1", "$12\t34\r\n56"), go(), ("any_box",)]},
    # Wine's edit control takes half a minute to lay out 100,000 digits, so the hex case is pasted here.
    {"id": "hostile-100k-paste", "what": "paste $ and 99,999 F into Try This, GO; 100,000 x into box 2",
     "steps": [("paste", "Edit1", "$" + "F" * 99999), go(), ("any_box",), ("paste", "ComboBox2", "x" * 100000),
               ("list", None), typein("255"), go(), copies("clBlue", "255", "$000000FF")]},
]
