#pragma once
// The main window's fonts at one DPI: one per declared font, and the bold label font of a source label.

#include <windows.h>

#include <array>

#include "ui/common/main_frm_declaration.h"

namespace tintlore {

class WindowFonts {
public:
    explicit WindowFonts(int dpi);
    ~WindowFonts();
    WindowFonts(const WindowFonts&) = delete;
    WindowFonts& operator=(const WindowFonts&) = delete;

    HFONT operator[](declaration::Font id) const { return fonts_[static_cast<std::size_t>(id)]; }
    HFONT boldLabel() const { return boldLabel_; }

private:
    std::array<HFONT, 8> fonts_{};
    HFONT boldLabel_ = nullptr;
};

} // namespace tintlore
