#pragma once
// What each command reports, as typed records, and the sinks that print them: one for text lines and
// one for JSON Lines. The commands only fill records; field names and layouts live in the sinks.

#include "core/colour.h"
#include "core/colour_scan.h"
#include "core/form_audit.h"
#include "core/nearest.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintlore::cli {

class Output;

enum class ColourKind { Exact, Nearest, Unmeasurable, Transparent };

struct NameRecord {
    int catalogue; // 0: the colour identifier table
    int position;  // in the catalogue or the table, from 1
    std::u16string_view name;
    std::u16string_view value;    // as the catalogue writes it; "$" and hex-8 for the table
    std::optional<double> deltaE; // 0 when exact; none when unmeasurable or transparent
};

// The names of one colour. `printed` keeps a sink's rendering, since scans and long inputs repeat
// colours.
struct ColourNames {
    ColourKind kind = ColourKind::Exact;
    std::vector<NameRecord> names;
    mutable std::string printed;
};

struct ConvertRecord {
    std::string_view input;
    std::u16string_view result; // the result line as GO writes it
    std::u16string_view name;
    std::uint32_t number; // of the result line
    TColor colour;        // what the panel shows
    const ColourNames& names;
};

struct FindRecord {
    const CatalogueEntry& entry;
};

struct NearestRecord {
    std::string_view query;
    ColourKind kind;
    const NameRecord& name;
    TColor swatch;
};

struct ScanRecord {
    std::string_view path; // the name's bytes: UTF-8 on Windows, the file system's own elsewhere
    std::size_t line, column;
    std::string_view text;
    ScanNotation notation;
    std::uint32_t value; // in its own notation
    TColor colour;       // as a TColor
    bool transparent;    // an FMX value with alpha 0
    const ColourNames& names;
};

// palette: one cluster of near-duplicate colours, its members and, with -v, where each is used.
struct PaletteLocationRecord {
    std::string_view path; // as in ScanRecord
    std::size_t line, column;
    std::string_view text;
};

struct PaletteMemberRecord {
    TColor colour;                // as a TColor
    std::uint8_t alpha;           // 255 but for FMX colours that let the background through
    std::size_t uses;             // how many times the tree writes it
    std::optional<double> deltaE; // CIEDE2000 to the leader; none when not measured
    const ColourNames& names;
    std::span<const PaletteLocationRecord> locations; // with -v, in scan order
};

struct PaletteRecord {
    std::size_t number;                           // from 1, in order
    std::size_t uses;                             // of all members
    std::span<const PaletteMemberRecord> members; // the leader first
    bool locations;                               // -v: each member's locations follow it
};

// A control whose text fails its contrast bar.
struct AuditRecord {
    std::string_view path; // as for ScanRecord
    const ContrastCheck& check;
    std::string_view note; // how the form was resolved when not as written (an ancestor not found); or empty
};

// audit's totals, the last record: controls with text, measured or left unchecked by reason.
struct AuditSummaryRecord {
    std::size_t forms, unread, checked, passed, failed;
    std::size_t unknownColour, unknownClass, styleBackground, ancestorNotFound;
};

class Sink {
public:
    virtual ~Sink() = default;
    virtual void Write(const ConvertRecord& record) = 0;
    virtual void Write(const FindRecord& record) = 0;
    virtual void Write(const NearestRecord& record) = 0;
    virtual void Write(const ScanRecord& record) = 0;
    virtual void Write(const PaletteRecord& record) = 0;
    virtual void Write(const AuditRecord& record) = 0;
    virtual void Write(const AuditSummaryRecord& record) = 0;
};

// Tab-separated text; `swatches` puts a colour block before each colour (after the location in scan).
std::unique_ptr<Sink> MakeTextSink(Output& out, bool swatches);
std::unique_ptr<Sink> MakeJsonSink(Output& out);

} // namespace tintlore::cli
