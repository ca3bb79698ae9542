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
    std::string number;
    AppendFixed(number, check.points, 2);
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
    out += number;
    out += "pt";
    if (check.bold) out += " bold";
}

// Each name's fixed part, rendered once: the text sink's "N:name" and the JSON sink's members up to
// "de00":. Row 0 is the identifier table; positions count from 1.
struct NamePrefixes {
    std::vector<std::vector<std::string>> text, json;
};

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

std::string JsonPrefix(const NameRecord& name) {
    std::string p = "{\"catalogue\":";
    AppendDecimal(p, static_cast<std::uint64_t>(name.catalogue));
    p += ",\"position\":";
    AppendDecimal(p, static_cast<std::uint64_t>(name.position));
    p += ",\"name\":";
    AppendJsonString(p, name.name);
    p += ",\"value\":";
    AppendJsonString(p, name.value);
    p += ",\"de00\":";
    return p;
}

const NamePrefixes& Prefixes() {
    static const NamePrefixes prefixes = [] {
        NamePrefixes all;
        all.text.resize(CatalogueCount + 1);
        all.json.resize(CatalogueCount + 1);
        auto add = [&](const NameRecord& name) {
            auto& text = all.text[static_cast<std::size_t>(name.catalogue)];
            auto& json = all.json[static_cast<std::size_t>(name.catalogue)];
            const auto at = static_cast<std::size_t>(name.position);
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
    const auto at = static_cast<std::size_t>(name.position);
    return at < row.size() && !row[at].empty() ? &row[at] : nullptr;
}

// "#RRGGBB" of a member, "#RRGGBBAA" when it lets the background through, "-" when it has no RGB.
void AppendMemberRgb(std::string& out, TColor colour, std::uint8_t alpha) {
    if (TopByteOf(colour) != 0) {
        out.push_back('-');
        return;
    }
    AppendCssRgb(out, colour);
    if (alpha != 255) {
        constexpr std::string_view Digits = "0123456789ABCDEF";
        out.push_back(Digits[alpha >> 4]);
        out.push_back(Digits[alpha & 0xF]);
    }
}

// "N use"/"N uses", "N colour"/"N colours".
void AppendCount(std::string& out, std::size_t count, std::string_view noun) {
    AppendDecimal(out, count);
    out.push_back(' ');
    out += noun;
    if (count != 1) out.push_back('s');
}

// An entry's colour for its swatch; clNone's item and the transparent Null items have none.
TColor VisibleColour(const CatalogueEntry& entry) { return entry.alpha == 0 ? clNone : entry.colour; }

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
        const PaletteMemberRecord& leader = r.members.front();
        o_ += "cluster ";
        AppendDecimal(o_, r.number);
        o_.push_back('\t');
        AppendCount(o_, r.uses, "use");
        o_.push_back('\t');
        AppendCount(o_, r.members.size(), "colour");
        o_ += "\tleader ";
        AppendHex8(o_, AsUnsigned(leader.colour));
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
        const ContrastCheck& c = r.check;
        Location(r.path, c.object->line, c.object->column);
        o_.push_back('\t');
        AppendEscaped(o_, c.object->name.empty() ? std::string_view("-") : c.object->name);
        o_.push_back('\t');
        AppendEscaped(o_, c.object->className);
        for (const ColourOrigin* origin : {&c.text, &c.background}) {
            o_.push_back('\t');
            AppendEscaped(o_, origin->written);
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
        if (names.printed.empty()) {
            std::string& p = names.printed;
            p += KindWord(names.kind);
            p.push_back('\t');
            if (names.names.empty()) p.push_back('-');
            for (std::size_t i = 0; i < names.names.size(); ++i) {
                const NameRecord& name = names.names[i];
                if (i > 0) p += ", ";
                const std::string* prefix = PrefixOf(Prefixes().text, name);
                p += prefix != nullptr ? *prefix : TextPrefix(name);
                if (names.kind == ColourKind::Nearest) {
                    p.push_back(' ');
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

class JsonSink final : public Sink {
public:
    explicit JsonSink(Output& out) : out_(out), o_(out.Raw()) {}

    void Write(const ConvertRecord& r) override {
        o_ += "{\"input\":";
        AppendJsonString(o_, r.input);
        o_ += ",\"result\":";
        AppendJsonString(o_, r.result);
        o_ += ",\"name\":";
        AppendJsonString(o_, r.name);
        o_ += ",\"number\":";
        AppendDecimal(o_, r.number);
        o_ += ",\"tcolor\":\"";
        AppendHex8(o_, AsUnsigned(r.colour));
        o_ += "\",\"decimal\":";
        AppendDecimal(o_, AsUnsigned(r.colour));
        if (TopByteOf(r.colour) == 0) {
            o_ += ",\"rgb\":\"";
            AppendCssRgb(o_, r.colour);
            o_ += "\",\"fmx\":\"";
            AppendFmx(o_, r.colour);
            o_ += "\",";
        } else {
            o_ += ",\"rgb\":null,\"fmx\":null,";
        }
        Names(r.names);
        o_.push_back('}');
        out_.EndLine();
    }

    void Write(const FindRecord& r) override {
        o_ += "{\"catalogue\":";
        AppendDecimal(o_, static_cast<std::uint64_t>(r.entry.catalogue));
        o_ += ",\"position\":";
        AppendDecimal(o_, static_cast<std::uint64_t>(r.entry.position));
        o_ += ",\"item\":";
        AppendJsonString(o_, r.entry.item);
        o_ += ",\"value\":";
        AppendJsonString(o_, r.entry.value);
        o_ += ",\"name\":";
        AppendJsonString(o_, r.entry.name);
        o_.push_back('}');
        out_.EndLine();
    }

    void Write(const NearestRecord& r) override {
        o_ += "{\"query\":";
        AppendJsonString(o_, r.query);
        o_ += ",\"kind\":\"";
        o_ += KindWord(r.kind);
        o_ += "\",";
        NameMembers(o_, r.name);
        o_.push_back('}');
        out_.EndLine();
    }

    void Write(const ScanRecord& r) override {
        o_.push_back('{');
        LocationMembers(r.path, r.line, r.column, r.text);
        o_ += r.notation == ScanNotation::Fmx ? ",\"notation\":\"fmx\",\"value\":\""
                                              : ",\"notation\":\"vcl\",\"value\":\"";
        AppendHex8(o_, r.value);
        o_ += "\",\"tcolor\":\"";
        AppendHex8(o_, AsUnsigned(r.colour));
        o_ += "\",";
        Names(r.names);
        o_.push_back('}');
        out_.EndLine();
    }

    void Write(const PaletteRecord& r) override {
        const PaletteMemberRecord& leader = r.members.front();
        o_ += "{\"cluster\":";
        AppendDecimal(o_, r.number);
        o_ += ",\"uses\":";
        AppendDecimal(o_, r.uses);
        o_ += ",\"colours\":";
        AppendDecimal(o_, r.members.size());
        o_ += ",\"leader\":\"";
        AppendHex8(o_, AsUnsigned(leader.colour));
        o_ += "\",\"alpha\":";
        AppendDecimal(o_, leader.alpha);
        o_ += ",\"members\":[";
        for (std::size_t i = 0; i < r.members.size(); ++i) {
            const PaletteMemberRecord& m = r.members[i];
            o_ += i > 0 ? ",{\"tcolor\":\"" : "{\"tcolor\":\"";
            AppendHex8(o_, AsUnsigned(m.colour));
            if (TopByteOf(m.colour) == 0) {
                o_ += "\",\"rgb\":\"";
                AppendCssRgb(o_, m.colour);
                o_ += "\",\"alpha\":";
            } else {
                o_ += "\",\"rgb\":null,\"alpha\":";
            }
            AppendDecimal(o_, m.alpha);
            o_ += ",\"uses\":";
            AppendDecimal(o_, m.uses);
            o_ += ",\"de00\":";
            if (m.deltaE)
                AppendFixed(o_, *m.deltaE, 4);
            else
                o_ += "null";
            o_.push_back(',');
            Names(m.names);
            if (r.locations) {
                o_ += ",\"locations\":[";
                for (std::size_t j = 0; j < m.locations.size(); ++j) {
                    const PaletteLocationRecord& at = m.locations[j];
                    o_ += j > 0 ? ",{" : "{";
                    LocationMembers(at.path, at.line, at.column, at.text);
                    o_.push_back('}');
                }
                o_.push_back(']');
            }
            o_.push_back('}');
        }
        o_ += "]}";
        out_.EndLine();
    }

    void Write(const AuditRecord& r) override {
        const ContrastCheck& c = r.check;
        o_ += "{\"path\":";
        AppendJsonPath(o_, r.path);
        o_ += ",\"line\":";
        AppendDecimal(o_, c.object->line);
        o_ += ",\"column\":";
        AppendDecimal(o_, c.object->column);
        o_ += ",\"name\":";
        AppendJsonString(o_, c.object->name);
        o_ += ",\"class\":";
        AppendJsonString(o_, c.object->className);
        Origin("text", c.text);
        Origin("background", c.background);
        o_ += ",\"ratio\":";
        AppendFixed(o_, c.ratio, 2);
        o_ += ",\"threshold\":";
        AppendFixed(o_, c.threshold, 2);
        o_ += ",\"points\":";
        AppendFixed(o_, c.points, 2);
        o_ += c.bold ? ",\"bold\":true" : ",\"bold\":false";
        o_ += c.large ? ",\"large\":true" : ",\"large\":false";
        o_ += ",\"note\":";
        if (r.note.empty())
            o_ += "null";
        else
            AppendJsonString(o_, r.note);
        o_.push_back('}');
        out_.EndLine();
    }

    void Write(const AuditSummaryRecord& r) override {
        const std::pair<std::string_view, std::size_t> counts[] = {
            {"forms", r.forms},
            {"unread", r.unread},
            {"checked", r.checked},
            {"passed", r.passed},
            {"failed", r.failed},
            {"unchecked", r.unknownColour + r.unknownClass + r.styleBackground + r.ancestorNotFound},
            {"unknown_colour", r.unknownColour},
            {"unknown_class", r.unknownClass},
            {"style_background", r.styleBackground},
            {"ancestor_not_found", r.ancestorNotFound}};
        o_ += "{\"summary\":true";
        for (const auto& [name, count] : counts) {
            o_ += ",\"";
            o_ += name;
            o_ += "\":";
            AppendDecimal(o_, count);
        }
        o_.push_back('}');
        out_.EndLine();
    }

private:
    // "path", "line", "column" and "text" members of a place in a file.
    void LocationMembers(std::string_view path, std::size_t line, std::size_t column, std::string_view text) {
        o_ += "\"path\":";
        if (path != path_) {
            // A file's records come together: its name is rendered once.
            path_ = path;
            jsonPath_.clear();
            AppendJsonPath(jsonPath_, path);
        }
        o_ += jsonPath_;
        o_ += ",\"line\":";
        AppendDecimal(o_, line);
        o_ += ",\"column\":";
        AppendDecimal(o_, column);
        o_ += ",\"text\":";
        AppendJsonString(o_, text);
    }

    // "<key>": as written, "<key>_from", "<key>_default", "<key>_tcolor", "<key>_rgb".
    void Origin(std::string_view key, const ColourOrigin& origin) {
        o_ += ",\"";
        o_ += key;
        o_ += "\":";
        AppendJsonString(o_, origin.written);
        o_ += ",\"";
        o_ += key;
        o_ += "_from\":";
        AppendJsonString(o_, origin.from);
        o_ += ",\"";
        o_ += key;
        o_ += origin.isDefault ? "_default\":true" : "_default\":false";
        o_ += ",\"";
        o_ += key;
        o_ += "_tcolor\":\"";
        AppendHex8(o_, AsUnsigned(origin.rgb));
        o_ += "\",\"";
        o_ += key;
        o_ += "_rgb\":\"";
        AppendCssRgb(o_, origin.rgb);
        o_.push_back('"');
    }

    // The members of a name object: catalogue, position, name, value, de00.
    static void NameMembers(std::string& p, const NameRecord& name) {
        // The prefix without its "{", which the caller writes where the object begins.
        if (const std::string* prefix = PrefixOf(Prefixes().json, name))
            p.append(*prefix, 1);
        else
            p.append(JsonPrefix(name), 1);
        if (name.deltaE)
            AppendFixed(p, *name.deltaE, 4);
        else
            p += "null";
    }

    // "kind" and "names" members.
    void Names(const ColourNames& names) {
        if (names.printed.empty()) {
            std::string& p = names.printed;
            p += "\"kind\":\"";
            p += KindWord(names.kind);
            p += "\",\"names\":[";
            for (std::size_t i = 0; i < names.names.size(); ++i) {
                if (i > 0) p.push_back(',');
                p.push_back('{');
                NameMembers(p, names.names[i]);
                p.push_back('}');
            }
            p.push_back(']');
        }
        o_ += names.printed;
    }

    Output& out_;
    std::string& o_;
    std::string path_, jsonPath_;
};

} // namespace

std::unique_ptr<Sink> MakeTextSink(Output& out, bool swatches) {
    return std::make_unique<TextSink>(out, swatches);
}
std::unique_ptr<Sink> MakeJsonSink(Output& out) { return std::make_unique<JsonSink>(out); }

} // namespace tintlore::cli
