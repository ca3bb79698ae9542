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
// identifier table (clBtnFace...), clWeb names, cla names, TAlphaColors.Xxx and TAlphaColorRec.Xxx,
// TColor($..) and the values of form properties whose name ends in "Color" (Color = $00BBGGRR,
// Color = 15794160, Font.Color = clWindowText). Names are whole words, compared without case.
void ScanColours(std::string_view bytes, const std::function<void(const ScanHit&)>& onHit);

// The colour as a TColor: Fmx $AARRGGBB becomes $00BBGGRR, a Vcl value is unchanged.
TColor VisibleColourOf(const ScanHit& hit);

} // namespace tintlore
