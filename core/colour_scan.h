#pragma once
// Finds colour constants and colour property values in Delphi sources and text form files
// (.pas, .dpr, .inc, .dfm, .fmx, .lfm). Bytes in: ASCII, UTF-8 or an ANSI code page all work, since
// every construct recognised is ASCII.

#include "colour.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace tintlore {

enum class ScanNotation {
    Vcl, // the value is a TColor ($00BBGGRR, system colours, clNone, clDefault)
    Fmx  // the value is $AARRGGBB
};

struct ScanHit {
    std::size_t line, column; // 1-based; the column counts bytes
    std::string_view text;    // the exact span in the scanned bytes
    ScanNotation notation;
    std::uint32_t value;
};

// A binary form file begins with "TPF0".
bool IsBinaryForm(std::string_view bytes);

// Calls onHit for every colour found, in order of position. Recognised: names of the colour
// identifier table (clBtnFace...), clWeb names, cla names (Vcl, Vcl and Fmx), TAlphaColors.Xxx and
// TAlphaColorRec.Xxx (Fmx), TColor($..) and TAlphaColor($..) casts (the whole cast is the span), and
// the number after a property or constant whose name ends in "Color" and "=" or ":=" ($hex or
// decimal, negative decimals too: Vcl; xAARRGGBB as FMX forms write it: Fmx; only the number is the
// span). Names are whole words compared without case; strings (multi-line ''' ones too) and comments ({ }, (*
// *), //, and so a form's binary { } data) are skipped. Lines end at line feeds.
void ScanColours(std::string_view bytes, const std::function<void(const ScanHit&)>& onHit);

// The colour as a TColor: Fmx $AARRGGBB becomes $00BBGGRR, a Vcl value is unchanged. The alpha is
// dropped, so a caller that must tell transparent (claNull, x00......) from black looks at the top
// byte of an Fmx value itself.
TColor VisibleColourOf(const ScanHit& hit);

} // namespace tintlore
