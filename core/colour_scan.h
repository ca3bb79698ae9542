#pragma once
// Finds colour constants and colour property values in Delphi sources and text form files
// (.pas, .dpr, .inc, .dfm, .fmx, .lfm). Bytes in: ASCII, UTF-8 or an ANSI code page all work, since
// every construct recognised is ASCII.

#include "colour.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <variant>

namespace tintlore {

enum class ScanNotation {
    Vcl, // the value is a TColor ($00BBGGRR, system colours, clNone, clDefault)
    Fmx  // the value is $AARRGGBB
};

struct ScanHit {
    std::size_t line, column;               // 1-based; the column counts bytes
    std::string_view text;                  // the exact span in the scanned bytes
    std::variant<TColor, AlphaColor> value; // Vcl: a TColor; Fmx: an $AARRGGBB alpha colour

    ScanNotation Notation() const { return value.index() == 0 ? ScanNotation::Vcl : ScanNotation::Fmx; }
    // The value's 32 bits in its own layout.
    std::uint32_t Bits() const {
        return value.index() == 0 ? AsUnsigned(std::get<TColor>(value)) : std::get<AlphaColor>(value).value;
    }
};

// A binary form file begins with "TPF0".
bool IsBinaryForm(std::string_view bytes);

// Calls onHit for every colour found, in order of position. Recognised: names of the colour
// identifier table (clBtnFace...) and the VCL's other colour constants (clDkGray, clLtGray), clWeb
// names, cla names (Vcl, Vcl and Fmx), TColors.Xxx and TColorRec.Xxx (Vcl: the VCL names without
// "cl" or "clWeb", system colours as SysXxx, LegacySkyBlue), TAlphaColors.Xxx and TAlphaColorRec.Xxx
// (Fmx), TColor($..) and TAlphaColor($..) casts (the whole cast is the span), and the number after a
// property or constant whose name ends in "Color" and "=" or ":=" ($hex or decimal, negative decimals
// too: Vcl, or Fmx in a unit whose uses clause names an FMX unit, where a Color is a TAlphaColor;
// xAARRGGBB as FMX forms write it: Fmx; only the number is the span). Names are whole words compared
// without case; strings (multi-line ''' ones too) and comments ({ }, (* *), //, and so a form's
// binary { } data) are skipped. Lines end at LF, CR LF or a lone CR.
void ScanColours(std::string_view bytes, const std::function<void(const ScanHit&)>& onHit);

// ScanColours over text that arrives in pieces, so a file of any size is scanned in bounded memory.
// Feed returns how many leading bytes of `piece` it has used; the caller keeps the rest and passes
// it again, with more behind it, in the next piece. A comment or multi-line string may span pieces;
// anything else is taken whole, so the unused rest is at most one line's worth of a construct.
// `last`: nothing follows. `force`: take everything now even though more follows (the caller's
// buffer is full); a construct cut there may be missed, never misread.
class ColourScanner {
public:
    // `fmxForm`: the text is an .fmx form, whose colour numbers are alpha colours ($AARRGGBB).
    explicit ColourScanner(std::function<void(const ScanHit&)> onHit, bool fmxForm = false)
        : onHit_(std::move(onHit)), fmxUnit_(fmxForm) {}
    std::size_t Feed(std::string_view piece, bool last, bool force = false);

private:
    friend class ScanPass;
    std::function<void(const ScanHit&)> onHit_;
    std::size_t line_ = 1;
    std::ptrdiff_t lineStart_ = 0; // where the current line began, relative to the next piece
    std::string_view closer_;      // the end of the comment or string the last piece stopped in
    bool inUses_ = false;          // between "uses" and its ";"
    bool fmxUnit_ = false;         // the uses clause named an FMX unit
};

// The colour as a TColor: Fmx $AARRGGBB becomes $00BBGGRR, a Vcl value is unchanged. The alpha is
// dropped, so a caller that must tell transparent (claNull, x00......) from black looks at the
// AlphaColor itself.
TColor VisibleColourOf(const ScanHit& hit);

} // namespace tintlore
