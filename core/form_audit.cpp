#include "core/form_audit.h"

#include "core/colour_scan.h"
#include "core/system_colours.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace tintlore {

namespace {

// What a class paints behind its text when its Color is not written.
enum class Behind {
    Parent, // ParentColor is True by default: the parent's colour (labels; and classes not known here)
    Face,   // clBtnFace
    Window  // clWindow
};

enum class Shows {
    Never,   // no text of its own in the client area, or a class not known here
    Caption, // its Caption, when there is one (or Items, for the radio and check groups)
    Always   // text the user types or the program fills in: edits, lists, grids
};

struct ClassRule {
    std::string_view name;
    Behind behind;
    Shows shows;
    bool label = false;     // Transparent shows the parent's colour
    bool lclParent = false; // the LCL's constructor leaves ParentColor True: the parent's colour shows
};

// The common classes of the VCL and the LCL, with their defaults for Color and ParentColor.
constexpr std::array<ClassRule, 52> Rules{{
    {"TLabel", Behind::Parent, Shows::Caption, true},
    {"TDBText", Behind::Parent, Shows::Always, true},
    {"TBoundLabel", Behind::Parent, Shows::Caption, true},
    {"TStaticText", Behind::Face, Shows::Caption, false, true},
    {"TPanel", Behind::Face, Shows::Caption, false, true},
    {"TGroupBox", Behind::Face, Shows::Caption, false, true},
    {"TRadioGroup", Behind::Face, Shows::Caption, false, true},
    {"TCheckGroup", Behind::Face, Shows::Caption, false, true},
    {"TDBRadioGroup", Behind::Face, Shows::Caption, false, true},
    {"TButton", Behind::Face, Shows::Caption},
    {"TBitBtn", Behind::Face, Shows::Caption},
    {"TSpeedButton", Behind::Face, Shows::Caption},
    {"TToggleBox", Behind::Face, Shows::Caption},
    {"TCheckBox", Behind::Face, Shows::Caption, false, true},
    {"TDBCheckBox", Behind::Face, Shows::Caption, false, true},
    {"TRadioButton", Behind::Face, Shows::Caption, false, true},
    {"TEdit", Behind::Window, Shows::Always},
    {"TMemo", Behind::Window, Shows::Always},
    {"TListBox", Behind::Window, Shows::Always},
    {"TComboBox", Behind::Window, Shows::Always},
    {"TListView", Behind::Window, Shows::Always},
    {"TTreeView", Behind::Window, Shows::Always},
    {"TRichEdit", Behind::Window, Shows::Always},
    {"TMaskEdit", Behind::Window, Shows::Always},
    {"TSpinEdit", Behind::Window, Shows::Always},
    {"TFloatSpinEdit", Behind::Window, Shows::Always},
    {"TStringGrid", Behind::Window, Shows::Always},
    {"TDrawGrid", Behind::Window, Shows::Always},
    {"TLabeledEdit", Behind::Window, Shows::Always},
    {"TCheckListBox", Behind::Window, Shows::Always},
    {"TColorBox", Behind::Window, Shows::Always},
    {"TColorListBox", Behind::Window, Shows::Always},
    {"TComboBoxEx", Behind::Window, Shows::Always},
    {"TDateTimePicker", Behind::Window, Shows::Always},
    {"TDateEdit", Behind::Window, Shows::Always},
    {"TTimeEdit", Behind::Window, Shows::Always},
    {"TEditButton", Behind::Window, Shows::Always},
    {"TFileNameEdit", Behind::Window, Shows::Always},
    {"TDirectoryEdit", Behind::Window, Shows::Always},
    {"TValueListEditor", Behind::Window, Shows::Always},
    {"TButtonedEdit", Behind::Window, Shows::Always},
    {"TSpinEditEx", Behind::Window, Shows::Always},
    {"TFloatSpinEditEx", Behind::Window, Shows::Always},
    {"TShellTreeView", Behind::Window, Shows::Always},
    {"TShellListView", Behind::Window, Shows::Always},
    {"TDBEdit", Behind::Window, Shows::Always},
    {"TDBMemo", Behind::Window, Shows::Always},
    {"TDBGrid", Behind::Window, Shows::Always},
    {"TDBComboBox", Behind::Window, Shows::Always},
    {"TDBListBox", Behind::Window, Shows::Always},
    {"TDBLookupComboBox", Behind::Window, Shows::Always},
    {"TDBLookupListBox", Behind::Window, Shows::Always},
}};

constexpr ClassRule Unknown{"", Behind::Parent, Shows::Never};
constexpr ClassRule FormRule{"TForm", Behind::Face, Shows::Never};

const ClassRule& RuleOf(std::string_view className) {
    // "Vcl.StdCtrls.TLabel": the class is the last part.
    if (const auto dot = className.rfind('.'); dot != std::string_view::npos)
        className.remove_prefix(dot + 1);
    for (const ClassRule& rule : Rules)
        if (EqualsAsciiNoCase(rule.name, className)) return rule;
    return Unknown;
}

std::string_view DefaultName(Behind behind) { return behind == Behind::Window ? "clWindow" : "clBtnFace"; }
TColor DefaultValue(Behind behind) { return behind == Behind::Window ? clWindow : clBtnFace; }

bool IsTrue(const FormValue& value) {
    return value.kind == FormValueKind::Identifier && EqualsAsciiNoCase(value.text, "True");
}

// A colour value as written: a TColor, or for FMX an alpha colour.
struct WrittenColour {
    TColor tcolor = 0;
    std::optional<AlphaColor> alpha;
};

std::optional<WrittenColour> ColourOf(const FormValue& value, bool fmx) {
    if (value.kind == FormValueKind::Integer) {
        // Beyond 32 bits the framework would wrap it into some other colour: not a colour to judge.
        if (value.integer < -2147483648LL || value.integer > 4294967295LL) return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(value.integer);
        if (fmx) return WrittenColour{RgbOf(AlphaColor{bits}), AlphaColor{bits}};
        return WrittenColour{FromUnsigned(bits), std::nullopt};
    }
    if (value.kind != FormValueKind::Identifier) return std::nullopt;
    const std::string_view text = value.text;
    // FMX forms write alpha colours as xAARRGGBB.
    if (text.size() == 9 && (text[0] == 'x' || text[0] == 'X') &&
        std::all_of(text.begin() + 1, text.end(),
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        const AlphaColor alpha{
            static_cast<std::uint32_t>(std::stoul(std::string(text.substr(1)), nullptr, 16))};
        return WrittenColour{RgbOf(alpha), alpha};
    }
    // The LCL's form colour is the button face.
    if (EqualsAsciiNoCase(text, "clForm")) return WrittenColour{clBtnFace, std::nullopt};
    // Names as the scanner knows them: one home for every colour name.
    std::optional<WrittenColour> found;
    ScanColours(text, [&](const ScanHit& hit) {
        if (found || hit.text.size() != text.size()) return;
        if (const auto* alpha = std::get_if<AlphaColor>(&hit.value))
            found = WrittenColour{RgbOf(*alpha), *alpha};
        else
            found = WrittenColour{std::get<TColor>(hit.value), std::nullopt};
    });
    return found;
}

// The RGB a TColor shows; nothing for clNone, clDefault and system indices beyond the table.
std::optional<TColor> RgbOfTColor(TColor colour) {
    if (colour == clNone || colour == clDefault) return std::nullopt;
    if (IsSystemColor(colour)) return DefaultLightSystemColour(colour);
    // Palette-relative values ($02BBGGRR) show their RGB.
    return FromUnsigned(AsUnsigned(colour) & 0x00FFFFFFu);
}

struct Font {
    ColourOrigin colour;
    bool known = true; // false: its colour is one this program cannot read (a constant of the project's)
    double points = 8;
    bool bold = false;
};

double NumberOf(const FormValue& value) {
    return value.kind == FormValueKind::Float ? value.number : static_cast<double>(value.integer);
}

bool IsNumber(const FormValue& value) {
    return value.kind == FormValueKind::Integer || value.kind == FormValueKind::Float;
}

bool HasMember(const FormValue& value, std::string_view member) {
    return std::any_of(value.Members().begin(), value.Members().end(),
                       [&](std::string_view m) { return EqualsAsciiNoCase(m, member); });
}

bool NonEmptyString(const FormProperty* property) {
    if (property == nullptr) return false;
    const FormValue& value = property->value;
    if (value.kind == FormValueKind::String) return !value.Characters().empty();
    if (value.kind == FormValueKind::List) return !value.Items().empty();
    return true;
}

class Auditor {
public:
    Auditor(const AuditSettings& settings, const std::function<void(const ContrastCheck&)>& each)
        : settings_(settings), each_(each) {}

    void Root(const FormObject& root) {
        for (const char* name : {"PixelsPerInch", "DesignTimePPI"})
            if (const FormProperty* ppi = root.Find(name);
                ppi != nullptr && IsNumber(ppi->value) && NumberOf(ppi->value) > 0)
                ppi_ = NumberOf(ppi->value);
        if (settings_.dialect == FormDialect::Fmx) {
            Fmx(root, std::nullopt);
            return;
        }
        Font font;
        font.colour = Default("clWindowText", clWindowText, root.name);
        ColourOrigin behind = Default("clBtnFace", clBtnFace, root.name);
        // The form's own caption is the title bar's: not checked, whether its colours resolve or not.
        bool behindKnown = true;
        Apply(root, font, behind, behindKnown, FormRule);
        for (const FormObject& child : root.children) Vcl(child, font, behind, behindKnown);
    }

private:
    ColourOrigin Default(std::string_view name, TColor value, std::string_view from) const {
        ColourOrigin origin;
        origin.written = name;
        origin.from = from;
        origin.isDefault = true;
        origin.value = value;
        origin.rgb = *RgbOfTColor(value);
        return origin;
    }

    // A TFont as the LCL creates it: clDefault, which paints as the window text, at the default size.
    Font LclDefaultFont(std::string_view objectName) const {
        Font font;
        font.colour = Default("clWindowText", clWindowText, objectName);
        return font;
    }

    // The object's own font and background, from its parent's and its properties in streaming order.
    // A colour that cannot be read leaves the font or the background unknown, for its children too.
    void Apply(const FormObject& object, Font& font, ColourOrigin& behind, bool& behindKnown,
               const ClassRule& rule) {
        const bool lazarus = settings_.dialect == FormDialect::Lazarus;
        const Behind classBehind = rule.behind;
        const bool label = rule.label;
        bool parentColour = classBehind == Behind::Parent || (lazarus && rule.lclParent);
        bool transparent = label && lazarus; // the LCL's labels are transparent by default
        std::optional<ColourOrigin> own;
        bool ownKnown = true;
        const Font parentFont = font;
        // The LCL never copies the parent's font while a form loads: a control whose font properties
        // are streamed keeps its own default font under them, and takes the parent's only at the end,
        // if ParentFont is True then.
        bool parentFontFlag = true;
        if (lazarus) font = LclDefaultFont(object.name);
        for (const FormProperty& property : object.properties) {
            const std::string_view name = property.name;
            const FormValue& value = property.value;
            if (name.size() > 5 && EqualsAsciiNoCase(name.substr(0, 5), "Font.")) parentFontFlag = false;
            if (EqualsAsciiNoCase(name, "Font.Color")) {
                const auto colour = ColourOf(value, false);
                const auto rgb = colour ? RgbOfTColor(colour->tcolor) : std::nullopt;
                font.known = true;
                if (colour && (colour->tcolor == clDefault || colour->tcolor == clNone)) {
                    font.colour = Default("clWindowText", clWindowText, object.name);
                    font.colour.written = std::string(value.text);
                } else if (rgb) {
                    font.colour =
                        ColourOrigin{std::string(value.text), object.name, false, colour->tcolor, *rgb};
                } else {
                    font.known = false;
                }
            } else if (EqualsAsciiNoCase(name, "Font.Size") && IsNumber(value)) {
                if (NumberOf(value) != 0) font.points = std::abs(NumberOf(value));
            } else if (EqualsAsciiNoCase(name, "Font.Height") && IsNumber(value)) {
                // Negative: the character height in pixels; positive: the cell height, internal
                // leading included, taken as the same (a slight overestimate of the size).
                if (NumberOf(value) != 0) font.points = std::abs(NumberOf(value)) * 72.0 / ppi_;
            } else if (EqualsAsciiNoCase(name, "Font.Style") && value.kind == FormValueKind::Set) {
                font.bold = HasMember(value, "fsBold");
            } else if (EqualsAsciiNoCase(name, "Color")) {
                const auto colour = ColourOf(value, false);
                const auto rgb = colour ? RgbOfTColor(colour->tcolor) : std::nullopt;
                parentColour = false;
                own.reset();
                ownKnown = true;
                if (colour && (colour->tcolor == clDefault || colour->tcolor == clNone))
                    parentColour = classBehind == Behind::Parent; // the class's default
                else if (rgb)
                    own = ColourOrigin{std::string(value.text), object.name, false, colour->tcolor, *rgb};
                else
                    ownKnown = false;
            } else if (EqualsAsciiNoCase(name, "ParentFont")) {
                // True takes the parent's font again, over what was streamed before it.
                parentFontFlag = IsTrue(value);
                if (!lazarus && IsTrue(value)) font = parentFont;
            } else if (EqualsAsciiNoCase(name, "ParentColor")) {
                parentColour = IsTrue(value);
            } else if (EqualsAsciiNoCase(name, "Transparent")) {
                transparent = IsTrue(value);
            }
        }
        if (lazarus && parentFontFlag) font = parentFont;
        if ((label && transparent) || parentColour) return; // the parent's colour shows through
        if (own) {
            behind = *own;
            behindKnown = true;
        } else if (!ownKnown) {
            behindKnown = false;
        } else if (classBehind != Behind::Parent) {
            behind = Default(DefaultName(classBehind), DefaultValue(classBehind), object.name);
            behindKnown = true;
        }
    }

    void Vcl(const FormObject& object, Font font, ColourOrigin behind, bool behindKnown) {
        const ClassRule& rule = RuleOf(object.className);
        Apply(object, font, behind, behindKnown, rule);
        if (object.line != 0 && settings_.ancestorMissing && object.kind == FormObjectKind::Inherited) {
            if (rule.shows != Shows::Never) Unchecked(object, UncheckedReason::AncestorNotFound);
        } else if (object.line != 0) {
            if (Shows(object, rule)) {
                if (font.known && behindKnown)
                    Check(object, font, behind);
                else
                    Unchecked(object, UncheckedReason::UnknownColour);
            } else if (&rule == &Unknown && WritesText(object)) {
                Unchecked(object, UncheckedReason::UnknownClass);
            }
        }
        for (const FormObject& child : object.children) Vcl(child, font, behind, behindKnown);
    }

    static bool Shows(const FormObject& object, const ClassRule& rule) {
        switch (rule.shows) {
        case Shows::Always: return true;
        case Shows::Caption:
            return NonEmptyString(object.Find("Caption")) || NonEmptyString(object.Find("Items.Strings"));
        default: return false;
        }
    }

    // A caption or text of its own: a control of a class not known here that may show text. Menu items
    // and actions write captions too but no place on the form, which every control streams.
    static bool WritesText(const FormObject& object) {
        if (object.Find("Left") == nullptr && object.Find("Top") == nullptr &&
            object.Find("Width") == nullptr && object.Find("Height") == nullptr &&
            object.Find("Align") == nullptr)
            return false;
        for (const char* name : {"Caption", "Text", "Lines.Strings", "Items.Strings"})
            if (const FormProperty* p = object.Find(name);
                p != nullptr && p->value.kind == FormValueKind::String && NonEmptyString(p))
                return true;
        return false;
    }

    void Unchecked(const FormObject& object, UncheckedReason reason) const {
        if (settings_.unchecked) settings_.unchecked(object, reason);
    }

    void Check(const FormObject& object, const Font& font, const ColourOrigin& behind) {
        ContrastCheck check;
        check.object = &object;
        check.text = font.colour;
        check.background = behind;
        check.points = font.points;
        check.bold = font.bold;
        // Sizes are compared as rounded to a hundredth of a point, so -24 at 96 DPI is 18 pt.
        const double points = std::round(font.points * 100) / 100;
        check.large = points >= 18 || (font.bold && points >= 14);
        check.ratio = ContrastRatio(font.colour.rgb, behind.rgb);
        check.threshold = settings_.minRatio ? *settings_.minRatio : (check.large ? 3.0 : 4.5);
        each_(check);
    }

    // ---- FMX: explicit pairs only

    // The fill an FMX object paints, if it paints one that can be known from the form.
    std::optional<ColourOrigin> FmxFill(const FormObject& object) const {
        static constexpr std::array<std::string_view, 6> Shapes{
            "TRectangle", "TRoundRect", "TCalloutRectangle", "TEllipse", "TCircle", "TPie"};
        std::string_view className = object.className;
        if (const auto dot = className.rfind('.'); dot != std::string_view::npos)
            className.remove_prefix(dot + 1);
        const bool shape = std::any_of(Shapes.begin(), Shapes.end(),
                                       [&](std::string_view s) { return EqualsAsciiNoCase(s, className); });
        const FormProperty* kind = object.Find("Fill.Kind");
        if (kind != nullptr ? !EqualsAsciiNoCase(kind->value.text, "Solid") : !shape) return std::nullopt;
        const FormProperty* colour = object.Find("Fill.Color");
        ColourOrigin origin;
        origin.from = object.name;
        if (colour == nullptr) {
            // A shape's brush is light grey until the form says otherwise.
            origin.written = "xFFE0E0E0";
            origin.isDefault = true;
            origin.value = FromRgb(0xE0, 0xE0, 0xE0);
            origin.rgb = origin.value;
            return origin;
        }
        const auto written = ColourOf(colour->value, true);
        if (!written || (written->alpha && written->alpha->Alpha() == 0)) return std::nullopt;
        origin.written = std::string(colour->value.text);
        origin.value = written->alpha ? static_cast<TColor>(written->alpha->value) : written->tcolor;
        const auto rgb =
            written->alpha ? std::optional<TColor>(written->tcolor) : RgbOfTColor(written->tcolor);
        if (!rgb) return std::nullopt;
        origin.rgb = *rgb;
        return origin;
    }

    // FMX controls whose style paints the box their text stands in (an edit's field, a button's face):
    // the fill of their container is not behind their text.
    static bool StyleFilled(std::string_view className) {
        static constexpr std::array<std::string_view, 30> Classes{
            "TEdit",         "TMemo",          "TComboBox",     "TComboEdit", "TComboColorBox",
            "TSpinBox",      "TNumberBox",     "TClearingEdit", "TSearchBox", "TDateEdit",
            "TTimeEdit",     "TListBox",       "TListBoxItem",  "TListView",  "TTreeView",
            "TTreeViewItem", "TGrid",          "TStringGrid",   "TButton",    "TSpeedButton",
            "TCornerButton", "TTabControl",    "TTabItem",      "TCalendar",  "TColorComboBox",
            "TPopupBox",     "TComboTrackBar", "TMenuBar",      "TMenuItem",  "TToolBar"};
        if (const auto dot = className.rfind('.'); dot != std::string_view::npos)
            className.remove_prefix(dot + 1);
        return std::any_of(Classes.begin(), Classes.end(),
                           [&](std::string_view c) { return EqualsAsciiNoCase(c, className); });
    }

    void Fmx(const FormObject& object, std::optional<ColourOrigin> behind) {
        auto fill = FmxFill(object);
        if (fill) behind = fill;
        const FormProperty* colour = object.Find("TextSettings.FontColor");
        if (colour == nullptr) colour = object.Find("FontColor");
        const FormProperty* styled = object.Find("StyledSettings");
        const bool styleDecides = styled != nullptr && styled->value.kind == FormValueKind::Set &&
                                  HasMember(styled->value, "FontColor");
        if (colour != nullptr && !styleDecides && object.line != 0 &&
            (!behind || (!fill && StyleFilled(object.className)))) {
            Unchecked(object, UncheckedReason::StyleBackground);
        } else if (colour != nullptr && !styleDecides && object.line != 0) {
            const auto written = ColourOf(colour->value, true);
            if (!written) Unchecked(object, UncheckedReason::UnknownColour);
            if (written && !(written->alpha && written->alpha->Alpha() == 0)) {
                Font font;
                font.colour.written = std::string(colour->value.text);
                font.colour.from = object.name;
                font.colour.value =
                    written->alpha ? static_cast<TColor>(written->alpha->value) : written->tcolor;
                font.colour.rgb = written->tcolor;
                // FMX sizes are device-independent pixels: 12 is 9 pt.
                font.points = 9;
                for (const char* name : {"TextSettings.Font.Size", "Font.Size"})
                    if (const FormProperty* size = object.Find(name);
                        size != nullptr && IsNumber(size->value)) {
                        font.points = NumberOf(size->value) * 72.0 / 96.0;
                        break;
                    }
                for (const char* name : {"TextSettings.Font.Style", "Font.Style"})
                    if (const FormProperty* style = object.Find(name);
                        style != nullptr && style->value.kind == FormValueKind::Set) {
                        font.bold = HasMember(style->value, "fsBold");
                        break;
                    }
                Check(object, font, *behind);
            }
        }
        for (const FormObject& child : object.children) Fmx(child, behind);
    }

    const AuditSettings& settings_;
    const std::function<void(const ContrastCheck&)>& each_;
    double ppi_ = 96;
};

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

FormObject* ChildNamed(FormObject& parent, std::string_view name) {
    for (FormObject& child : parent.children)
        if (!name.empty() && EqualsAsciiNoCase(child.name, name)) return &child;
    return nullptr;
}

void MarkAncestorOnly(FormObject& object) {
    object.line = 0;
    object.column = 0;
    for (FormObject& child : object.children) MarkAncestorOnly(child);
}

void MergeInto(FormObject& result, const FormObject& descendant) {
    result.kind = descendant.kind;
    result.line = descendant.line;
    result.column = descendant.column;
    if (!descendant.name.empty()) result.name = descendant.name;
    if (!descendant.className.empty()) result.className = descendant.className;
    result.properties.insert(result.properties.end(), descendant.properties.begin(),
                             descendant.properties.end());
    for (const FormObject& child : descendant.children) {
        FormObject* match = child.kind == FormObjectKind::Object ? nullptr : ChildNamed(result, child.name);
        if (match != nullptr)
            MergeInto(*match, child);
        else
            result.children.push_back(child);
    }
}

} // namespace

double RelativeLuminance(TColor rgb) {
    return 0.2126 * Linear(RedOf(rgb)) + 0.7152 * Linear(GreenOf(rgb)) + 0.0722 * Linear(BlueOf(rgb));
}

double ContrastRatio(TColor a, TColor b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void AuditForm(const FormObject& root, const AuditSettings& settings,
               const std::function<void(const ContrastCheck&)>& each) {
    Auditor(settings, each).Root(root);
}

std::vector<ContrastCheck> AuditForm(const FormObject& root, const AuditSettings& settings) {
    std::vector<ContrastCheck> checks;
    AuditForm(root, settings, [&](const ContrastCheck& check) { checks.push_back(check); });
    return checks;
}

FormObject MergeInherited(const FormObject& ancestor, const FormObject& descendant) {
    FormObject result = ancestor;
    MarkAncestorOnly(result);
    MergeInto(result, descendant);
    return result;
}

} // namespace tintlore
