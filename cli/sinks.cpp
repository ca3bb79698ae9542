/*
 * Turns typed records into output lines, either tab-separated text or JSON objects, one to a line.
 * Both sinks append fields to the output's raw string and end a line with EndLine; a palette
 * cluster takes several lines as text but one as JSON. Names are cached twice: the fixed part of a
 * catalogue or table name is built once for the process, and a colour's whole list stays in its
 * ColourNames. That second cache holds one sink's format, so a ColourNames must not be passed to
 * both kinds of sink. Each sink also keeps the last path it rendered.
 */
#include "cli/json_writer.h"
#include "cli/output.h"
#include "cli/records.h"

#include "core/catalogues.h"
#include "core/idents.h"
#include "core/notation.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace tintlore::cli {

namespace {

// The text sink's names column and the JSON "kind" members share these words, so changing one
// changes both formats.
std::string_view KindWord(ColourKind kind) {
    switch (kind) {
    case ColourKind::Exact: return "exact";
    case ColourKind::Nearest: return "nearest";
    case ColourKind::Unmeasurable: return "unmeasurable";
    default: return "transparent";
    }
}

// "8pt", "8.25pt", "14pt bold": the size that decides the bar.
void AppendSize(std::string& out, const ContrastCheck& check) {
    // A string of its own keeps the trimming below away from what out already holds.
    std::string number;
    // The two decimals guarantee a point for the trimming to stop at: "10.00" shrinks to "10." and
    // then to "10", not to "1", while "8.50" becomes "8.5".
    AppendFixed(number, check.points, 2);
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
    out += number;
    out += "pt";
    if (check.bold) out += " bold";
}

// Each name's fixed part, rendered once: the text sink's "N:name" and the JSON sink's members but
// "de00". Row 0 is the identifier table; positions count from 1.
struct NamePrefixes {
    // Indexed by catalogue, then by position. Slot 0 of a row stays empty because positions start
    // at 1, and PrefixOf reads an empty string as no entry.
    std::vector<std::vector<std::string>> text, json;
};

// A name Red in catalogue 3 gives "3:Red"; in the identifier table, catalogue 0, it gives just
// "Red". The name becomes UTF-8 first because the escaping works on bytes.
std::string TextPrefix(const NameRecord& name) {
    std::string p;
    if (name.catalogue != 0) {
        AppendDecimal(p, static_cast<std::uint64_t>(name.catalogue));
        p.push_back(':');
    }
    std::string utf8;
    AppendUtf8(utf8, name.name);
    AppendEscaped(p, utf8);
    return p;
}

// The name's members but its distance, as an object.
std::string JsonPrefix(const NameRecord& name) {
    // Ended as a complete object, which is the form NameMembers passes to Members.
    std::string p;
    JsonObject object(p);
    object.Number("catalogue", static_cast<std::uint64_t>(name.catalogue))
        .Number("position", static_cast<std::uint64_t>(name.position))
        .String("name", name.name)
        .String("value", name.value)
        .End();
    return p;
}

const NamePrefixes& Prefixes() {
    // Built at the first call. The language runs the initialiser of a local static once, and other
    // threads arriving meanwhile wait for the finished tables.
    static const NamePrefixes prefixes = [] {
        NamePrefixes all;
        // One row more than there are catalogues, because row 0 belongs to the identifier table.
        all.text.resize(CatalogueCount + 1);
        all.json.resize(CatalogueCount + 1);
        auto add = [&](const NameRecord& name) {
            auto& text = all.text[static_cast<std::size_t>(name.catalogue)];
            auto& json = all.json[static_cast<std::size_t>(name.catalogue)];
            const auto at = static_cast<std::size_t>(name.position);
            // Rows grow as positions turn up, so the entries need not come in order: position 5 in
            // a row of 3 slots resizes it to 6. Both formats grow together, which is why testing
            // one size is enough.
            if (text.size() <= at) {
                text.resize(at + 1);
                json.resize(at + 1);
            }
            text[at] = TextPrefix(name);
            json[at] = JsonPrefix(name);
        };
        for (const CatalogueEntry& e : CatalogueEntries())
            add({e.catalogue, e.position, e.name, e.value, {}});
        const auto table = ColorIdentTable();
        for (std::size_t row = 0; row < table.size(); ++row) {
            // NameRecord holds only a view of this text. That is enough here, since add renders
            // both prefixes before the string goes out of scope.
            const std::u16string value = u"$" + FormatHex8(AsUnsigned(table[row].value));
            add({0, static_cast<int>(row + 1), table[row].name, value, {}});
        }
        return all;
    }();
    return prefixes;
}

// The fixed part of a name as the catalogue or the table has it, or nothing for any other.
const std::string* PrefixOf(const std::vector<std::vector<std::string>>& rows, const NameRecord& name) {
    if (name.catalogue < 0 || static_cast<std::size_t>(name.catalogue) >= rows.size()) return nullptr;
    const auto& row = rows[static_cast<std::size_t>(name.catalogue)];
    // A negative position turns into a huge unsigned number and fails the range test below, just
    // as one past the end of the row does.
    const auto at = static_cast<std::size_t>(name.position);
    // The pointer leads into the static tables, so it stays valid after the call. Null tells the
    // caller to render the prefix itself.
    return at < row.size() && !row[at].empty() ? &row[at] : nullptr;
}

// "#RRGGBB" of a member, "#RRGGBBAA" when it lets the background through, "-" when it has no RGB.
void AppendMemberRgb(std::string& out, TColor colour, std::uint8_t alpha) {
    // Tested before alpha, so a colour with a non-zero top byte gives "-" alone, with no alpha
    // digits behind it.
    if (TopByteOf(colour) != 0) {
        out.push_back('-');
        return;
    }
    AppendCssRgb(out, colour);
    if (alpha != 255) {
        constexpr std::string_view Digits = "0123456789ABCDEF";
        // High half first: alpha 128 is 0x80, so 8 and then 0 follow the six RGB digits.
        out.push_back(Digits[alpha >> 4]);
        out.push_back(Digits[alpha & 0xF]);
    }
}

// "N use"/"N uses", "N colour"/"N colours".
void AppendCount(std::string& out, std::size_t count, std::string_view noun) {
    AppendDecimal(out, count);
    out.push_back(' ');
    out += noun;
    // Zero takes the plural as well: "0 uses", "1 use", "2 uses".
    if (count != 1) out.push_back('s');
}

// An entry's colour for its swatch; clNone's item and the transparent Null items have none.
TColor VisibleColour(const CatalogueEntry& entry) { return entry.alpha == 0 ? clNone : entry.colour; }

// Where an RGB, a distance, a list of names or a note is missing, "-" fills its column, so the
// columns after it keep their places. out_ and o_ are one output: fields go to the raw string, and
// EndLine closes the line.
class TextSink final : public Sink {
public:
    TextSink(Output& out, bool swatches) : out_(out), o_(out.Raw()), swatches_(swatches) {}

    void Write(const ConvertRecord& r) override {
        Swatch(r.colour);
        AppendEscapedUtf16(r.result);
        o_.push_back('\t');
        AppendHex8(o_, AsUnsigned(r.colour));
        o_.push_back('\t');
        AppendDecimal(o_, AsUnsigned(r.colour));
        o_.push_back('\t');
        // Both the CSS and the FMX column need a colour whose top byte is zero. Otherwise two
        // dashes are written, one for each column.
        if (TopByteOf(r.colour) == 0) {
            AppendCssRgb(o_, r.colour);
            o_.push_back('\t');
            AppendFmx(o_, r.colour);
        } else {
            o_ += "-\t-";
        }
        o_.push_back('\t');
        Names(r.names);
        out_.EndLine();
    }

    void Write(const FindRecord& r) override {
        Swatch(VisibleColour(r.entry));
        AppendDecimal(o_, static_cast<std::uint64_t>(r.entry.catalogue));
        o_.push_back('\t');
        AppendUtf8(o_, r.entry.item);
        out_.EndLine();
    }

    void Write(const NearestRecord& r) override {
        Swatch(r.swatch);
        AppendDecimal(o_, static_cast<std::uint64_t>(r.name.catalogue));
        o_.push_back('\t');
        AppendUtf8(o_, r.name.name);
        o_.push_back('\t');
        AppendUtf8(o_, r.name.value);
        o_.push_back('\t');
        // This tests whether a distance is present, not whether it is zero: an exact match prints
        // "0.00", and only a missing distance prints "-".
        if (r.name.deltaE)
            AppendFixed(o_, *r.name.deltaE, 2);
        else
            o_.push_back('-');
        out_.EndLine();
    }

    void Write(const ScanRecord& r) override {
        // The location first, so editors and terminals can follow it.
        Location(r.path, r.line, r.column);
        o_.push_back('\t');
        // A transparent hit passes clNone, as VisibleColour does for catalogue entries. The hex
        // columns after it still print the value as found and its TColor.
        Swatch(r.transparent ? clNone : r.colour);
        o_ += r.text;
        o_.push_back('\t');
        AppendHex8(o_, r.value);
        o_.push_back('\t');
        AppendHex8(o_, AsUnsigned(r.colour));
        o_.push_back('\t');
        Names(r.names);
        out_.EndLine();
    }

    // A header line, a line a member, and with -v a line a location beneath its member.
    void Write(const PaletteRecord& r) override {
        // A cluster must have at least one member, since front() on an empty span is undefined.
        // The leader is taken by place, so the caller has to put it first.
        const PaletteMemberRecord& leader = r.members.front();
        o_ += "cluster ";
        AppendDecimal(o_, r.number);
        o_.push_back('\t');
        AppendCount(o_, r.uses, "use");
        o_.push_back('\t');
        AppendCount(o_, r.members.size(), "colour");
        o_ += "\tleader ";
        AppendHex8(o_, AsUnsigned(leader.colour));
        // The header mentions alpha only when the leader is not opaque: 128 adds " alpha 128", and
        // 255 adds nothing.
        if (leader.alpha != 255) {
            o_ += " alpha ";
            AppendDecimal(o_, leader.alpha);
        }
        out_.EndLine();
        for (const PaletteMemberRecord& m : r.members) {
            o_.push_back('\t');
            Swatch(m.alpha == 0 ? clNone : m.colour);
            AppendHex8(o_, AsUnsigned(m.colour));
            o_.push_back('\t');
            AppendMemberRgb(o_, m.colour, m.alpha);
            o_.push_back('\t');
            AppendDecimal(o_, m.uses);
            o_.push_back('\t');
            if (m.deltaE)
                AppendFixed(o_, *m.deltaE, 2);
            else
                o_.push_back('-');
            o_.push_back('\t');
            Names(m.names);
            out_.EndLine();
            if (!r.locations) continue;
            for (const PaletteLocationRecord& at : m.locations) {
                o_ += "\t\t";
                Location(at.path, at.line, at.column);
                o_.push_back('\t');
                o_ += at.text;
                out_.EndLine();
            }
        }
    }

    // location, name, class, text as written, its RGB, background as written, its RGB, ratio,
    // threshold, size, note. A colour not written on the control says where it comes from.
    void Write(const AuditRecord& r) override {
        // The check's object pointer is followed without a test, here and in the JSON sink, so a
        // record must come with its control.
        const ContrastCheck& c = r.check;
        Location(r.path, c.object->line, c.object->column);
        o_.push_back('\t');
        AppendEscaped(o_, c.object->name.empty() ? std::string_view("-") : c.object->name);
        o_.push_back('\t');
        AppendEscaped(o_, c.object->className);
        // Text first and then background, each giving two columns: the colour as written with its
        // origin, and the resolved RGB.
        for (const ColourOrigin* origin : {&c.text, &c.background}) {
            o_.push_back('\t');
            AppendEscaped(o_, origin->written);
            // A colour written on the control itself gets no suffix. The control's own default
            // gives "(default)", a colour taken from Panel1 gives "(Panel1)", and Panel1's default
            // gives "(default of Panel1)". An origin without a name shows as "-". Origins are
            // compared by name, not by object.
            if (origin->isDefault || origin->from != c.object->name) {
                o_ += " (";
                if (origin->isDefault) o_ += "default";
                if (origin->from != c.object->name) {
                    if (origin->isDefault) o_ += " of ";
                    AppendEscaped(o_, origin->from.empty() ? std::string_view("-") : origin->from);
                }
                o_.push_back(')');
            }
            o_.push_back('\t');
            Swatch(origin->rgb);
            AppendCssRgb(o_, origin->rgb);
        }
        o_.push_back('\t');
        AppendFixed(o_, c.ratio, 2);
        o_.push_back('\t');
        AppendFixed(o_, c.threshold, 2);
        o_.push_back('\t');
        AppendSize(o_, c);
        o_.push_back('\t');
        if (r.note.empty())
            o_.push_back('-');
        else
            AppendEscaped(o_, r.note);
        out_.EndLine();
    }

    // The totals go to stderr as a line of text; stdout keeps only failing controls.
    void Write(const AuditSummaryRecord&) override {}

private:
    void Swatch(TColor colour) {
        if (swatches_) AppendSwatch(o_, colour);
    }

    // A file's records come together: its name is escaped once.
    const std::string& Path(std::string_view path) {
        if (path != path_) {
            // Kept as a copy, because the record's path is only a view and may not outlive the
            // call.
            path_ = path;
            escapedPath_.clear();
            AppendEscaped(escapedPath_, path);
        }
        return escapedPath_;
    }
    std::string path_, escapedPath_;

    // "path:line:column", as editors and terminals follow it.
    void Location(std::string_view path, std::size_t line, std::size_t column) {
        o_ += Path(path);
        o_.push_back(':');
        AppendDecimal(o_, line);
        o_.push_back(':');
        AppendDecimal(o_, column);
    }

    void AppendEscapedUtf16(std::u16string_view text) {
        std::string utf8;
        AppendUtf8(utf8, text);
        AppendEscaped(o_, utf8);
    }

    // "kind<TAB>names": catalogue number, ":", name; identifier-table names have no number; nearest
    // names end in their dE00.
    void Names(const ColourNames& names) {
        // Empty means not rendered yet; the rendered text has at least the kind and a tab, so it
        // is never mistaken for that. Changes to the names after the first print do not show. The
        // cache is written through a const reference, so two threads must not print the same
        // ColourNames at once.
        if (names.printed.empty()) {
            std::string& p = names.printed;
            p += KindWord(names.kind);
            p.push_back('\t');
            if (names.names.empty()) p.push_back('-');
            for (std::size_t i = 0; i < names.names.size(); ++i) {
                const NameRecord& name = names.names[i];
                if (i > 0) p += ", ";
                // An exact colour with two names comes out as "exact", a tab and "3:Red, clRed". A
                // name found in neither a catalogue nor the table is rendered on the spot.
                const std::string* prefix = PrefixOf(Prefixes().text, name);
                p += prefix != nullptr ? *prefix : TextPrefix(name);
                if (names.kind == ColourKind::Nearest) {
                    p.push_back(' ');
                    // The distance is read without a test, so with kind Nearest every name must
                    // carry one.
                    AppendFixed(p, *name.deltaE, 2);
                }
            }
        }
        o_ += names.printed;
    }

    Output& out_;
    std::string& o_;
    bool swatches_;
};

// Members appear in the order of the calls. Inner objects and arrays append to the same line, so
// each is ended before its parent goes on.
class JsonSink final : public Sink {
public:
    explicit JsonSink(Output& out) : out_(out), o_(out.Raw()) {}

    void Write(const ConvertRecord& r) override {
        JsonObject record(o_);
        // "tcolor" and "decimal" spell the same 32 bits twice: red is 000000FF in one and 255 in
        // the other.
        record.String("input", r.input)
            .String("result", r.result)
            .String("name", r.name)
            .Number("number", r.number)
            .Hex8("tcolor", AsUnsigned(r.colour))
            .Number("decimal", AsUnsigned(r.colour))
            .CssRgb("rgb", r.colour)
            .Fmx("fmx", r.colour);
        Names(record, r.names);
        record.End();
        out_.EndLine();
    }

    void Write(const FindRecord& r) override {
        // The unnamed object lives until the end of the full expression, so the whole chain, End
        // included, runs on it before EndLine.
        JsonObject(o_)
            .Number("catalogue", static_cast<std::uint64_t>(r.entry.catalogue))
            .Number("position", static_cast<std::uint64_t>(r.entry.position))
            .String("item", r.entry.item)
            .String("value", r.entry.value)
            .String("name", r.entry.name)
            .End();
        out_.EndLine();
    }

    void Write(const NearestRecord& r) override {
        JsonObject record(o_);
        record.String("query", r.query).String("kind", KindWord(r.kind));
        NameMembers(record, r.name);
        record.End();
        out_.EndLine();
    }

    void Write(const ScanRecord& r) override {
        JsonObject record(o_);
        LocationMembers(record, r.path, r.line, r.column, r.text);
        // Any notation other than Fmx is reported as "vcl", so a new ScanNotation value would need
        // its own case here.
        record.String("notation", r.notation == ScanNotation::Fmx ? "fmx" : "vcl")
            .Hex8("value", r.value)
            .Hex8("tcolor", AsUnsigned(r.colour));
        Names(record, r.names);
        record.End();
        out_.EndLine();
    }

    void Write(const PaletteRecord& r) override {
        const PaletteMemberRecord& leader = r.members.front();
        JsonObject record(o_);
        // The leader's alpha is written even when it is 255, unlike in the text header, so readers
        // find the key in every cluster.
        record.Number("cluster", r.number)
            .Number("uses", r.uses)
            .Number("colours", r.members.size())
            .Hex8("leader", AsUnsigned(leader.colour))
            .Number("alpha", leader.alpha);
        JsonArray members = record.Array("members");
        for (const PaletteMemberRecord& m : r.members) {
            JsonObject member = members.Object();
            // Distances carry four decimals in JSON, where the text sink prints two. The optional
            // is handed on whole, so no test for a missing distance is needed here.
            member.Hex8("tcolor", AsUnsigned(m.colour))
                .CssRgb("rgb", m.colour)
                .Number("alpha", m.alpha)
                .Number("uses", m.uses)
                .Fixed("de00", m.deltaE, 4);
            Names(member, m.names);
            // Without -v the key is left out altogether. With it, a member without locations still
            // gets the array, so an absent key means that locations were not asked for.
            if (r.locations) {
                JsonArray locations = member.Array("locations");
                for (const PaletteLocationRecord& at : m.locations) {
                    JsonObject location = locations.Object();
                    LocationMembers(location, at.path, at.line, at.column, at.text);
                    location.End();
                }
                locations.End();
            }
            member.End();
        }
        members.End();
        record.End();
        out_.EndLine();
    }

    void Write(const AuditRecord& r) override {
        const ContrastCheck& c = r.check;
        JsonObject record(o_);
        record.Path("path", r.path)
            .Number("line", c.object->line)
            .Number("column", c.object->column)
            .String("name", c.object->name)
            .String("class", c.object->className);
        Origin(record, "text", c.text);
        Origin(record, "background", c.background);
        record.Fixed("ratio", c.ratio, 2)
            .Fixed("threshold", c.threshold, 2)
            .Fixed("points", c.points, 2)
            .Bool("bold", c.bold)
            .Bool("large", c.large);
        // The key is written either way, so a reader can tell a form resolved as written by its
        // null.
        if (r.note.empty())
            record.Null("note");
        else
            record.String("note", r.note);
        record.End();
        out_.EndLine();
    }

    void Write(const AuditSummaryRecord& r) override {
        // The "summary" member sets this line apart from the controls before it. "unchecked" adds
        // up the four reasons that follow it: 3, 1, 0 and 2 give 6. Unread forms are counted apart
        // and are not part of that sum.
        JsonObject(o_)
            .Bool("summary", true)
            .Number("forms", r.forms)
            .Number("unread", r.unread)
            .Number("checked", r.checked)
            .Number("passed", r.passed)
            .Number("failed", r.failed)
            .Number("unchecked", r.unknownColour + r.unknownClass + r.styleBackground + r.ancestorNotFound)
            .Number("unknown_colour", r.unknownColour)
            .Number("unknown_class", r.unknownClass)
            .Number("style_background", r.styleBackground)
            .Number("ancestor_not_found", r.ancestorNotFound)
            .End();
        out_.EndLine();
    }

private:
    // "path", "line", "column" and "text" members of a place in a file.
    void LocationMembers(JsonObject& object, std::string_view path, std::size_t line, std::size_t column,
                         std::string_view text) {
        if (path != path_) {
            // A file's records come together: its name is rendered once.
            path_ = path;
            jsonPath_.clear();
            AppendJsonPath(jsonPath_, path);
        }
        // The path goes in through Json because it is already rendered; String would treat it as
        // plain text and escape it again.
        object.Json("path", jsonPath_).Number("line", line).Number("column", column).String("text", text);
    }

    // "<key>": as written, "<key>_from", "<key>_default", "<key>_tcolor", "<key>_rgb".
    static void Origin(JsonObject& object, std::string_view key, const ColourOrigin& origin) {
        // Copied to a string so that the suffixes can be joined on with +. The joined keys are
        // temporaries that last until the chained call is over.
        const std::string k(key);
        object.String(k, origin.written)
            .String(k + "_from", origin.from)
            .Bool(k + "_default", origin.isDefault)
            .Hex8(k + "_tcolor", AsUnsigned(origin.rgb))
            .CssRgb(k + "_rgb", origin.rgb); // resolved, so never null
    }

    // The members of a name object: catalogue, position, name, value, de00.
    static void NameMembers(JsonObject& object, const NameRecord& name) {
        if (const std::string* prefix = PrefixOf(Prefixes().json, name))
            object.Members(*prefix);
        else
            object.Members(JsonPrefix(name));
        // Added after the shared prefix because the distance belongs to the colour being reported,
        // while the other members are the same wherever the name appears.
        object.Fixed("de00", name.deltaE, 4);
    }

    // "kind" and "names" members, rendered once for each colour kept by the namer.
    static void Names(JsonObject& object, const ColourNames& names) {
        // The same cache as in the text sink, filled here with a complete JSON object. The list
        // and then the object must be ended before the text is used, and Members then adds its
        // contents to the record.
        if (names.printed.empty()) {
            JsonObject members(names.printed);
            members.String("kind", KindWord(names.kind));
            JsonArray list = members.Array("names");
            for (const NameRecord& name : names.names) {
                JsonObject item = list.Object();
                NameMembers(item, name);
                item.End();
            }
            list.End();
            members.End();
        }
        object.Members(names.printed);
    }

    Output& out_;
    std::string& o_;
    std::string path_, jsonPath_;
};

} // namespace

// Both kinds of sink keep references to the output and its raw string, so the output must outlive
// the sink and stay where it is.
std::unique_ptr<Sink> MakeTextSink(Output& out, bool swatches) {
    return std::make_unique<TextSink>(out, swatches);
}
std::unique_ptr<Sink> MakeJsonSink(Output& out) { return std::make_unique<JsonSink>(out); }

} // namespace tintlore::cli
