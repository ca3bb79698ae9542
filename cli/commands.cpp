/*
 * Holds the command table and its lookups. Adding a command means adding a row, which ties the
 * enum value and the typed name to the operand limits, the help texts and the function to run. The
 * table is a compile-time constant with static storage, so the span, pointers and references
 * handed out stay valid for the whole program.
 */
#include "cli/commands.h"

#include <array>

namespace tintlore::cli {

namespace {

// The largest std::size_t, so no operand count can exceed it.
constexpr std::size_t Many = static_cast<std::size_t>(-1);

// Values are matched to CommandRow's fields by position. The size must equal the number of rows: a
// surplus row doesn't compile, but a missing one leaves an empty row with a null `run`.
// README_PLACE is joined to the text around it by the compiler, so it has to remain a string
// literal.
constexpr std::array<CommandRow, 7> Commands{{
    {Command::Convert, "convert", "TEXT... | -", 1, Many,
     "read each text as the window's GO does (hex, number, #RRGGBB, name)",
     "Reads each text as GO (the window's button for its Try This box) does: $RRGGBB ($AARRGGBB with\n"
     "--alpha), #RRGGBB, a 32-bit number (decimal, or hex with 0x or x), or a name, case ignored\n"
     "(clRed, clBtnFace, clWebTomato, claTomato, tomato). - reads a text a line from standard input\n"
     "(lines end at LF, CR LF or CR). A text read only after dropping digits or wrapping is refused.\n"
     "Typed hex is RGB, as in the window: convert '$0000FF' is blue. scan reads Color := $0000FF in\n"
     "a source as the TColor it is: $000000FF, clRed.\n",
     RunConvert},
    {Command::Find, "find", "TEXT", 1, 1, "catalogue items containing TEXT, case ignored",
     "Lists the catalogue items whose text contains TEXT, case ignored, as the search boxes filter,\n"
     "in catalogue order. Exit status 1 when nothing is found.\n",
     RunFind},
    {Command::Nearest, "nearest", "COLOUR", 1, 1, "the nearest catalogue names (CIEDE2000)",
     "The K nearest catalogue names of COLOUR by CIEDE2000, or all exact ones. COLOUR is read as by\n"
     "convert: hex, a number, #RRGGBB or a name (clBtnFace, tomato).\n",
     RunNearest},
    {Command::Scan, "scan", "PATH... | -", 1, Many, "colours in Delphi sources and text forms",
     "Colours in .pas .pp .inc .dpr .lpr .dfm .fmx .lfm files under each folder (hidden folders and\n"
     "the IDE's __history and __recovery skipped unless --hidden), and in every file named; - is\n"
     "standard input. UTF-8, UTF-16 and ANSI text are read. Numbers are read as the source means\n"
     "them: $0000FF after Color := in a VCL unit is the TColor $000000FF (clRed), in an .fmx form or\n"
     "an FMX unit an alpha colour $AARRGGBB. Exit status 1 when no colour is found or some path\n"
     "cannot be read.\n",
     RunScan},
    {Command::Palette, "palette", "PATH... | -", 1, Many, "the colours scan finds, near-duplicates grouped",
     "Every distinct colour that scan finds, in clusters: the most used colour not yet in a cluster\n"
     "leads a new one and takes every colour left within D (CIEDE2000) of it. Largest cluster (most\n"
     "uses) first; each member with its uses, its difference to the leader and its nearest name. FMX\n"
     "colours with alpha below 255 cluster only with their own alpha; transparent ones (alpha 0) form\n"
     "one cluster, and system colours, clNone and clDefault one each. Exit status 1 when no colour is\n"
     "found or some path cannot be read.\n",
     RunPalette},
    {Command::Audit, "audit", "PATH... | -", 1, Many, "text too faint for its background in text forms",
     "Reads the text forms (.dfm .lfm .fmx) under each folder, and every file named, and resolves\n"
     "each text-showing control's text colour and the colour behind it as the framework does\n"
     "(system colours as in Windows' default light theme). Prints each pair whose WCAG 2.2 contrast\n"
     "is below 4.5:1, or 3:1 for large text (18 pt, or 14 pt bold); - reads one form from standard\n"
     "input. Standard error ends with the totals: controls checked, passed, failed, and left\n"
     "unchecked by reason (a colour constant it cannot read, an unknown class, an FMX style's\n"
     "background, an ancestor form not found). Exit status 1 when any pair fails or a form cannot be\n"
     "read or none is found, 0 when all that were checked pass.\n",
     RunAudit},
    {Command::Lsp, "lsp", "", 0, 0, "a language server for editors, on standard input and output",
     "Serves the Language Server Protocol (3.17) on standard input and output for .pas .pp .dpr .lpr\n"
     ".inc .dfm .lfm .fmx files: each colour's swatch, the picked colour written in the notation that\n"
     "was there, names and notations on hover, and contrast warnings in forms. Editor set-up:\n"
     "the README, " TINTLORE_README_PLACE ".\n",
     RunLspCommand},
}};

} // namespace

// The span covers the rows in the order written above, so moving a row moves its place in the
// listing.
std::span<const CommandRow> CommandTable() { return Commands; }

// Compares exactly, case included: "scan" finds its row, "Scan" gives null.
const CommandRow* CommandNamed(std::string_view name) {
    for (const CommandRow& row : Commands)
        if (row.name == name) return &row;
    // An unknown name is an ordinary result here, so callers must test the pointer before using
    // it.
    return nullptr;
}

// Searches by value rather than indexing, so the enum's order and the table's order needn't agree.
const CommandRow& RowOf(Command command) {
    for (const CommandRow& row : Commands)
        if (row.command == command) return row;
    // Reached only for a value without a row, such as Command::None, and then yields the convert
    // row because a reference must refer to something. RunCli turns None away beforehand, so a
    // missing command isn't run as convert.
    return Commands[0];
}

} // namespace tintlore::cli
