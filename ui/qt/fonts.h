#pragma once

class QFont;

namespace tintlore {

// Makes the declared faces (Tahoma, Arial, Lucida Sans Typewriter, Segoe UI) resolve to metrically
// close installed faces where the real ones are missing, so the declared names stay in the code.
void RegisterFontSubstitutes();

// Makes `font` the application font. Widgets take it until their own font is set (a line edit lays
// out its empty text as it is made), so with the window's font they load no other face. Windows of
// their own that show the system font (menus, hints, dialogs) keep the font they had.
void SetApplicationFont(const QFont& font);

} // namespace tintlore
