#pragma once
// What the language server says about colours: the colours of a document, the texts a picked colour
// can be written as, a hover's names and notations, and a form's contrast warnings. Answers are JSON
// values of the protocol's shapes.

#include "cli/lsp/document.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace tintlore::cli::lsp {

struct Rgba {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
};

// textDocument/documentColor's result, written straight as JSON text: a big unit holds tens of
// thousands of colours, and building a tree for each would cost more than finding them.
std::string DocumentColoursJson(const Document& document, PositionEncoding encoding);

// textDocument/colorPresentation's result: first the text in the notation written at `range`, then
// the catalogue names of exactly that colour that the same place accepts.
nlohmann::json ColourPresentations(const Document& document, PositionEncoding encoding, const Range& range,
                                   Rgba picked);

// textDocument/hover's result for the colour at `position`, or null when there is none.
nlohmann::json ColourHover(const Document& document, PositionEncoding encoding, Position position);

// The contrast audit's failures of a form as diagnostics (an empty array for anything else, or a
// form that does not parse as it stands).
nlohmann::json ContrastDiagnostics(const Document& document, PositionEncoding encoding);

} // namespace tintlore::cli::lsp
