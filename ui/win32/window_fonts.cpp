/*
 * Creates the GDI fonts once for a given DPI and owns them until destruction, so a DPI change
 * needs a new object, and no control should still use a font when its owner goes.
 */
#include "ui/win32/window_fonts.h"

#include <string>

#include "ui/win32/dpi.h"

namespace tintlore {

namespace decl = declaration;

namespace {

HFONT Make(const decl::FontSettings& settings, int dpi, bool bold) {
    const std::wstring face(settings.face.begin(), settings.face.end());
    // Where a face is missing, the font mapper takes one of the same pitch and family.
    const bool fixed = settings.pitch == decl::Pitch::Fixed;
    // The minus sign makes the size the character height, without internal leading.
    return CreateFontW(-Scale(settings.pixelHeight, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       fixed ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS), face.c_str());
}

} // namespace

WindowFonts::WindowFonts(int dpi) {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        // The slot number doubles as the enum value, which is how operator[] finds the font again.
        const decl::FontSettings settings = decl::FontOf(static_cast<decl::Font>(i));
        fonts_[i] = Make(settings, dpi, settings.bold);
    }
    boldLabel_ = Make(decl::FontOf(decl::Font::Label), dpi, true);
}

WindowFonts::~WindowFonts() {
    for (HFONT f : fonts_) DeleteObject(f);
    DeleteObject(boldLabel_);
}

} // namespace tintlore
