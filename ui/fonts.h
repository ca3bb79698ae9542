#pragma once

namespace tintlore {

// Makes the declared faces (Tahoma, Arial, Lucida Sans Typewriter, Segoe UI) resolve to metrically
// close installed faces where the real ones are missing, so the declared names stay in the code.
void RegisterFontSubstitutes();

} // namespace tintlore
