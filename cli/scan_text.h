#pragma once
// Feeds the colour scanner from a file or standard input, a piece at a time, in whatever encoding the
// text was saved: UTF-8 (its byte-order mark dropped, so columns do not shift), UTF-16 LE or BE with
// a byte-order mark or told by its NUL bytes (read as UTF-8), or an ANSI code page (bytes as they are).

#include "core/colour_scan.h"

#include <cstddef>
#include <functional>
#include <istream>
#include <string>

namespace tintlore::cli {

// Up to `size` bytes into `into`; 0 at the end; -1 with the cause in `error`.
using ReadPiece = std::function<std::ptrdiff_t(char* into, std::size_t size, std::string& error)>;

// Standard input (`in`) read a piece at a time.
ReadPiece StdinPieces(std::istream& in);

enum class ScanTextResult { Scanned, BinaryForm, ReadError };

// Memory stays bounded whatever the size: a piece of the input and the rest of one construct.
// `fmxForm`: an .fmx form, whose colour numbers are alpha colours.
ScanTextResult ScanText(const ReadPiece& read, const std::function<void(const ScanHit&)>& onHit,
                        std::string& error, bool fmxForm = false);

enum class ReadTextResult { Read, BinaryForm, ReadError, TooLarge };

// A whole text at once, for readers that need all of it (the form parser): in UTF-8 as ScanText
// sees it (a UTF-8 byte-order mark dropped, UTF-16 decoded), refused beyond `limit` bytes as read.
ReadTextResult ReadWholeText(const ReadPiece& read, std::size_t limit, std::string& text, std::string& error);

} // namespace tintlore::cli
