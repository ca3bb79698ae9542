/*
 * Turns the declaration of a control into a live Windows control whose events call handlers on
 * `frm`. MakeControl finds the declared kind in one table and runs its factory, which copies the
 * shared site arguments, adds what its kind takes from the declaration and constructs the control.
 * Event callbacks are set after construction, so whatever a control reports while it is being
 * created finds no handler. The bound handler calls run inside RunGuarded, so that an error ends
 * there and not in a window procedure.
 */
#include "ui/win32/control_factory.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/catalogues.h"
#include "ui/common/handlers.h"
#include "ui/common/main_frm_declaration.h"
#include "ui/win32/controls/check_box.h"
#include "ui/win32/controls/edit_box.h"
#include "ui/win32/controls/faces.h"
#include "ui/win32/controls/flat_button.h"
#include "ui/win32/controls/glow_button.h"
#include "ui/win32/controls/gradient_button.h"
#include "ui/win32/controls/link_label.h"
#include "ui/win32/controls/search_box.h"
#include "ui/win32/controls/speed_button.h"
#include "ui/win32/controls/surface.h"
#include "ui/win32/error_box.h"
#include "window/key_press.h"

namespace tintlore {

namespace decl = declaration;

namespace {

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// The kind's arguments with what every control shares filled in.
template <class Args> Args ArgsOn(const ControlSite& site) {
    Args args;
    // Assigns just the shared base part; the fields the kind adds keep their defaults until its
    // factory sets them.
    static_cast<win32::ControlArgs&>(args) = site.args;
    return args;
}

// The arguments of a system control that shows the window's colour around its text.
template <class Args> Args OnWindowColour(const ControlSite& site) {
    Args args = ArgsOn<Args>(site);
    args.background = site.windowColour;
    return args;
}

// Calls the declared handler, inside the guard that turns an escaped error into the error box.
auto Calling(const decl::Control& d, const ControlSite& site) {
    // Captures the pointer and the handler by value: the callback outlives this call and must not
    // refer back to `d` or `site`. The object behind `frm` has to outlive the control.
    return
        [frm = site.frm, handler = d.handler] { RunGuarded([frm, handler] { CallHandler(*frm, handler); }); };
}

// A kind made from its arguments, its clicks bound to `onClick`.
template <class Kind, class Args> std::unique_ptr<win32::Control> Bound(const Args& args, auto onClick) {
    auto button = std::make_unique<Kind>(args);
    button->onClick = std::move(onClick);
    return button;
}

// A character typed (`unit`, which the result points into), as the handlers know key presses.
KeyPress KeyPressOf(const char16_t& unit) {
    KeyPress::Key key = KeyPress::Key::Other;
    // Backspace, Tab and Enter (8, 9, 13) lie within 1 to 26, so without cases of their own they
    // would count as letters. Ctrl+A arrives as 1 and becomes Letter, while Ctrl+H arrives as 8
    // and is the same as Backspace here.
    switch (unit) {
    case 8: key = KeyPress::Key::Backspace; break;
    case 13: key = KeyPress::Key::Enter; break;
    case 27: key = KeyPress::Key::Escape; break;
    case 9: key = KeyPress::Key::Tab; break;
    default:
        // Ctrl with a letter arrives as its control character 1 to 26.
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= 1 && unit <= 26))
            key = KeyPress::Key::Letter;
        break;
    }
    // GetKeyState sets the high bit while a key is down, which makes its signed result negative.
    return KeyPress{key, GetKeyState(VK_CONTROL) < 0, std::u16string_view(&unit, 1)};
}

std::unique_ptr<win32::Control> MakeSurface(const decl::Control& d, const ControlSite& site) {
    auto args = ArgsOn<win32::SurfaceArgs>(site);
    args.ink = ToColorRef(decl::FontOf(d.font).colour);
    // clNone means no colour of its own, so the surface takes the window's and blends in.
    args.back = d.colour == clNone ? site.windowColour : ToColorRef(d.colour);
    if (d.rightAligned || d.sizing == decl::Sizing::KeepRightEdge)
        args.format = DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    // Comes after the alignment test on purpose: a colour panel is centred even if it is declared
    // right-aligned.
    if (d.kind == decl::Kind::ColourPanel) {
        args.format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        args.bevel = true;
    }
    args.container = d.kind == decl::Kind::Panel;
    return std::make_unique<win32::Surface>(args);
}

std::unique_ptr<win32::Control> MakeSearchBox(const decl::Control& d, const ControlSite& site) {
    auto args = ArgsOn<win32::SearchBoxArgs>(site);
    // The items and the cue text are copied into strings the arguments own, in catalogue order.
    for (std::u16string_view item : Catalogue(d.catalogue)) args.items.push_back(Wide(item));
    args.cueBanner = Wide(d.placeholder);
    return std::make_unique<win32::SearchBox>(args);
}

std::unique_ptr<win32::Control> MakeFlatButton(const decl::Control& d, const ControlSite& site) {
    auto args = ArgsOn<win32::FlatButtonArgs>(site);
    args.glyph = d.glyph;
    args.groupIndex = d.groupIndex;
    return Bound<win32::FlatButton>(args, Calling(d, site));
}

std::unique_ptr<win32::Control> MakeSpeedButton(const decl::Control& d, const ControlSite& site) {
    auto args = ArgsOn<win32::SpeedButtonArgs>(site);
    args.glyph = d.glyph;
    return Bound<win32::SpeedButton>(args, Calling(d, site));
}

std::unique_ptr<win32::Control> MakeGradientButton(const decl::Control& d, const ControlSite& site) {
    auto args = ArgsOn<win32::GradientButtonArgs>(site);
    args.glyph = d.glyph;
    // Both ends of the gradient are passed on as declared, without the ToColorRef step that
    // MakeSurface applies.
    args.top = d.colour;
    args.bottom = d.colourTo;
    return Bound<win32::GradientButton>(args, Calling(d, site));
}

std::unique_ptr<win32::Control> MakeGlowButton(const decl::Control& d, const ControlSite& site) {
    auto args = ArgsOn<win32::GlowButtonArgs>(site);
    args.picture = d.glyph != Glyph::None ? d.glyph : d.image; // its picture, else its image
    return Bound<win32::GlowButton>(args, Calling(d, site));
}

std::unique_ptr<win32::Control> MakeEditBox(const decl::Control& d, const ControlSite& site) {
    auto args = ArgsOn<win32::EditBoxArgs>(site);
    // A box whose key presses have a handler keeps Enter and Escape: the window has no default or
    // cancel button for them, and they drop the source as any other key.
    args.typesEnterAndEscape = d.handler != decl::Handler::None;
    auto box = std::make_unique<win32::EditBox>(args);
    // Without a handler onChar stays empty and typing is not reported to `frm`.
    if (d.handler != decl::Handler::None) {
        box->onChar = [call = Calling(d, site)](wchar_t typed) {
            // Needs to be a named local: the KeyPress made from it holds a view of this very
            // character while ProducesCharacter looks at it. Keys that test false there do not
            // reach the handler.
            const auto unit = static_cast<char16_t>(typed);
            if (ProducesCharacter(KeyPressOf(unit))) call();
        };
    }
    return box;
}

std::unique_ptr<win32::Control> MakeCheckBox(const decl::Control& d, const ControlSite& site) {
    return Bound<win32::CheckBox>(OnWindowColour<win32::CheckBoxArgs>(site), Calling(d, site));
}

std::unique_ptr<win32::Control> MakeLinkLabel(const decl::Control& d, const ControlSite& site) {
    // Calling does not fit here, as this handler also needs the address of the link that was
    // clicked. The address is copied unit by unit from wide text to UTF-16.
    return Bound<win32::LinkLabel>(OnWindowColour<win32::LinkLabelArgs>(site),
                                   [frm = site.frm, handler = d.handler](const std::wstring& href) {
                                       const std::u16string address(href.begin(), href.end());
                                       RunGuarded([&] { CallHandler(*frm, handler, address); });
                                   });
}

using Factory = std::unique_ptr<win32::Control> (*)(const decl::Control&, const ControlSite&);

// Panel, Label and ColourPanel share one factory, which tells them apart again by `d.kind`. A new
// kind needs a row here, or MakeControl throws for it.
constexpr std::pair<decl::Kind, Factory> Factories[] = {
    {decl::Kind::Panel, MakeSurface},
    {decl::Kind::Label, MakeSurface},
    {decl::Kind::ColourPanel, MakeSurface},
    {decl::Kind::SearchBox, MakeSearchBox},
    {decl::Kind::FlatButton, MakeFlatButton},
    {decl::Kind::SpeedButton, MakeSpeedButton},
    {decl::Kind::GradientButton, MakeGradientButton},
    {decl::Kind::GlowButton, MakeGlowButton},
    {decl::Kind::Edit, MakeEditBox},
    {decl::Kind::CheckBox, MakeCheckBox},
    {decl::Kind::LinkLabel, MakeLinkLabel},
};

} // namespace

std::unique_ptr<win32::Control> MakeControl(const decl::Control& declared, const ControlSite& site) {
    for (const auto& [kind, factory] : Factories)
        if (kind == declared.kind) return factory(declared, site);
    // Reached when no row matches; the message names the control, so the declaration at fault can
    // be found.
    throw std::logic_error("no factory for the kind of control " +
                           std::string(decl::NameText(declared.name)));
}

} // namespace tintlore
