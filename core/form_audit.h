#pragma once
// Text colour against the colour behind it, for each control of a form that shows text, resolved as
// the framework does at run time, and measured as WCAG 2.2 measures contrast.

#include "core/colour.h"
#include "core/form_text.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintlore {

enum class FormDialect {
    Vcl,     // .dfm
    Lazarus, // .lfm: the same syntax; clDefault is the class's default, labels are transparent
    Fmx      // .fmx: only the pairs the form declares; styles decide the rest
};

// WCAG 2.2 relative luminance of an ordinary colour's sRGB, 0 (black) to 1 (white).
double RelativeLuminance(TColor rgb);
// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter: 1 to 21.
double ContrastRatio(TColor a, TColor b);

// Where one colour of a pair came from.
struct ColourOrigin {
    std::string written;   // the value as the form writes it, or the default's name
    std::string_view from; // the object that wrote it (or whose default it is); empty: the control
    bool isDefault = false;
    TColor value = 0; // as written: a TColor ($00BBGGRR, a system colour...)
    TColor rgb = 0;   // resolved: an ordinary $00BBGGRR colour
};

struct ContrastCheck {
    const FormObject* object = nullptr;
    ColourOrigin text, background;
    double points = 0; // the text's size
    bool bold = false;
    bool large = false; // 18 pt and up, or 14 pt and up when bold
    double ratio = 0;
    double threshold = 0;
    bool Passes() const { return ratio >= threshold; }
};

// Why a control that shows text was not measured.
enum class UncheckedReason {
    UnknownColour,   // a colour it reaches is one this program cannot read (a constant of the project's)
    UnknownClass,    // a class not known here that writes a caption or text
    StyleBackground, // FMX: the style paints what lies behind the text
    AncestorNotFound // an inherited control of a form whose ancestor form is not known
};

struct AuditSettings {
    FormDialect dialect = FormDialect::Vcl;
    std::optional<double> minRatio; // one bar for all text instead of 4.5 and 3
    // The root is inherited from a form not at hand: its inherited controls keep properties (the
    // caption, colours) that cannot be known, so they are reported unchecked rather than judged.
    bool ancestorMissing = false;
    // Called for each listed control that shows text but is not measured, in form order.
    std::function<void(const FormObject&, UncheckedReason)> unchecked;
};

// Every control of the tree that shows text and whose colours resolve, in form order. Objects with
// line 0 (taken unchanged from an ancestor form by MergeInherited) are resolved but not listed.
void AuditForm(const FormObject& root, const AuditSettings& settings,
               const std::function<void(const ContrastCheck&)>& each);
std::vector<ContrastCheck> AuditForm(const FormObject& root, const AuditSettings& settings);

// The form a descendant's inherited form shows: the ancestor's tree with the descendant's properties
// after the ancestor's, its inherited objects merged into theirs by name and its new objects added.
// Objects that only the ancestor has get line 0. The result views into both texts.
FormObject MergeInherited(const FormObject& ancestor, const FormObject& descendant);

} // namespace tintlore
