#include "core/colour_scan.h"

#include "core/idents.h"
#include "core/nearest.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace tintlore {

namespace {

// Byte classes of the lexer. Bytes from $80 up continue identifiers: Delphi allows Unicode letters
// there, and "clRedÄ" must not be taken for clRed.
enum Class : std::uint8_t { Other, Letter, Digit, Newline, Special };

constexpr std::array<std::uint8_t, 256> MakeClasses() {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80)
            t[c] = Letter;
        else if (c >= '0' && c <= '9')
            t[c] = Digit;
    }
    t['\n'] = Newline;
    for (char c : {'$', '\'', '{', '(', '/'}) t[static_cast<unsigned char>(c)] = Special;
    return t;
}
constexpr std::array<std::uint8_t, 256> Classes = MakeClasses();

constexpr bool IsIdentChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80 ||
           (c >= '0' && c <= '9');
}
constexpr int HexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c |= 0x20;
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}
constexpr unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c | 0x20 : c; }

// What a name stands for. Kind says how the scanner goes on after it.
enum class NameKind : std::uint8_t { Colour, Members, Cast };

struct NameRow {
    std::string key; // lower case
    NameKind kind;
    ScanNotation notation;
    std::uint32_t value;
};

// An open-addressing table of lower-case names; built once, probed with a case-folding hash of the
// identifier bytes, so no identifier is ever copied.
class NameTable {
public:
    void Add(std::string_view name, NameKind kind, ScanNotation notation, std::uint32_t value) {
        std::string key;
        for (char c : name) key.push_back(static_cast<char>(Fold(static_cast<unsigned char>(c))));
        if (Find(key)) return; // the first spelling wins
        rows_.push_back({key, kind, notation, value});
        maxLength_ = std::max(maxLength_, key.size());
        minLength_ = std::min(minLength_, key.size());
    }
    void Seal() {
        slots_.assign(1024, -1);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            std::size_t slot = Hash(rows_[i].key) & (slots_.size() - 1);
            while (slots_[slot] >= 0) slot = (slot + 1) & (slots_.size() - 1);
            slots_[slot] = static_cast<int>(i);
        }
    }
    const NameRow* Find(std::string_view identifier) const {
        if (slots_.empty() || identifier.size() > maxLength_ || identifier.size() < minLength_)
            return nullptr;
        std::size_t slot = Hash(identifier) & (slots_.size() - 1);
        for (; slots_[slot] >= 0; slot = (slot + 1) & (slots_.size() - 1)) {
            const NameRow& row = rows_[static_cast<std::size_t>(slots_[slot])];
            if (row.key.size() == identifier.size() &&
                std::equal(row.key.begin(), row.key.end(), identifier.begin(), [](char k, char c) {
                    return k == static_cast<char>(Fold(static_cast<unsigned char>(c)));
                }))
                return &row;
        }
        return nullptr;
    }

private:
    static std::size_t Hash(std::string_view text) {
        std::uint32_t h = 2166136261u;
        for (char c : text) h = (h ^ Fold(static_cast<unsigned char>(c))) * 16777619u;
        return h ^ (h >> 15);
    }
    std::vector<NameRow> rows_;
    std::vector<int> slots_;
    std::size_t maxLength_ = 0, minLength_ = SIZE_MAX;
};

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

std::uint32_t AlphaColourOf(const CatalogueEntry& e) {
    return std::uint32_t{e.alpha} << 24 | std::uint32_t{RedOf(e.colour)} << 16 |
           std::uint32_t{GreenOf(e.colour)} << 8 | BlueOf(e.colour);
}

struct Names {
    NameTable words;   // names that stand alone, and the type names that introduce a member or a cast
    NameTable members; // TAlphaColors.Xxx and TAlphaColorRec.Xxx
};

const Names& NameTables() {
    static const Names names = [] {
        Names n;
        for (const ColorIdent& row : ColorIdentTable())
            n.words.Add(Narrow(row.name), NameKind::Colour, ScanNotation::Vcl, AsUnsigned(row.value));
        for (const CatalogueEntry& e : CatalogueEntries()) {
            if (e.catalogue == 2)
                n.words.Add(Narrow(e.name), NameKind::Colour, ScanNotation::Vcl, AsUnsigned(e.colour));
            if (e.catalogue == 4)
                n.words.Add(Narrow(e.name), NameKind::Colour, ScanNotation::Fmx, AlphaColourOf(e));
            if (e.catalogue == 3)
                n.members.Add(Narrow(e.name), NameKind::Colour, ScanNotation::Fmx, AlphaColourOf(e));
        }
        n.words.Add("TAlphaColors", NameKind::Members, ScanNotation::Fmx, 0);
        n.words.Add("TAlphaColorRec", NameKind::Members, ScanNotation::Fmx, 0);
        n.words.Add("TColor", NameKind::Cast, ScanNotation::Vcl, 0);
        n.words.Add("TAlphaColor", NameKind::Cast, ScanNotation::Fmx, 0);
        n.words.Seal();
        n.members.Seal();
        return n;
    }();
    return names;
}

class Scanner {
public:
    Scanner(std::string_view bytes, const std::function<void(const ScanHit&)>& onHit)
        : p_(bytes.data()), n_(bytes.size()), onHit_(onHit), names_(NameTables()) {}

    void Run() {
        std::size_t i = 0;
        while (i < n_) {
            const auto c = static_cast<unsigned char>(p_[i]);
            switch (Classes[c]) {
            case Other: ++i; break;
            case Newline:
                ++line_;
                lineStart_ = ++i;
                break;
            case Digit:
                i = IdentEnd(i + 1); // a number and whatever sticks to it (1e5, 10px)
                break;
            case Letter: i = Identifier(i); break;
            default: i = Special(i); break;
            }
        }
    }

private:
    std::size_t IdentEnd(std::size_t i) const {
        while (i < n_ && IsIdentChar(static_cast<unsigned char>(p_[i]))) ++i;
        return i;
    }
    std::size_t SkipBlanks(std::size_t i) const {
        while (i < n_ && (p_[i] == ' ' || p_[i] == '\t')) ++i;
        return i;
    }
    // Moves past the bytes [from, to), counting the lines they end.
    std::size_t Skip(std::size_t from, std::size_t to) {
        for (const char* q = p_ + from;
             (q = static_cast<const char*>(std::memchr(q, '\n', p_ + to - q))) != nullptr;) {
            ++line_;
            lineStart_ = static_cast<std::size_t>(++q - p_);
        }
        return to;
    }
    std::size_t Find(std::size_t from, std::string_view what) const {
        const std::size_t at = std::string_view(p_, n_).find(what, from);
        return at == std::string_view::npos ? n_ : at;
    }

    std::size_t Special(std::size_t i) {
        switch (p_[i]) {
        case '$': return IdentEnd(i + 1);
        case '\'': { // a string ends at its quote or at the end of the line
            if (i + 3 < n_ && p_[i + 1] == '\'' && p_[i + 2] == '\'' &&
                (p_[i + 3] == '\n' || p_[i + 3] == '\r'))
                return Skip(i, std::min(n_, Find(i + 3, "'''") + 3)); // a multi-line string
            std::size_t j = i + 1;
            while (j < n_ && p_[j] != '\'' && p_[j] != '\n') ++j;
            return j < n_ && p_[j] == '\'' ? j + 1 : j;
        }
        case '{': // a comment, or a form's binary data
            return Skip(i, std::min(n_, Find(i + 1, "}") + 1));
        case '(':
            if (i + 1 < n_ && p_[i + 1] == '*') return Skip(i, std::min(n_, Find(i + 2, "*)") + 2));
            return i + 1;
        case '/':
            if (i + 1 < n_ && p_[i + 1] == '/') return std::min(n_, Find(i + 2, "\n"));
            return i + 1;
        default: return i + 1;
        }
    }

    // An identifier that may name a colour or introduce one; returns where scanning goes on.
    std::size_t Identifier(std::size_t start) {
        const std::size_t end = IdentEnd(start + 1);
        const std::string_view word(p_ + start, end - start);
        if (word.size() >= 5 && EndsWithColor(word)) {
            if (const std::size_t after = PropertyValue(end)) return after;
        }
        // Every name of the tables begins with "cl" or "T".
        const unsigned char first = Fold(static_cast<unsigned char>(p_[start]));
        if (first != 'c' && first != 't') return end;
        const NameRow* row = names_.words.Find(word);
        if (row == nullptr) return end;
        switch (row->kind) {
        case NameKind::Colour: Emit(start, end, row->notation, row->value); return end;
        case NameKind::Members: {
            std::size_t j = SkipBlanks(end);
            if (j >= n_ || p_[j] != '.') return end;
            j = SkipBlanks(j + 1);
            if (j >= n_ || Classes[static_cast<unsigned char>(p_[j])] == Digit ||
                !IsIdentChar(static_cast<unsigned char>(p_[j])))
                return end;
            const std::size_t memberEnd = IdentEnd(j);
            const NameRow* member = names_.members.Find(std::string_view(p_ + j, memberEnd - j));
            if (member == nullptr) return end;
            Emit(start, memberEnd, member->notation, member->value);
            return memberEnd;
        }
        case NameKind::Cast: {
            std::size_t j = SkipBlanks(end);
            if (j >= n_ || p_[j] != '(') return end;
            j = SkipBlanks(j + 1);
            std::uint32_t value = 0;
            const std::size_t numberEnd = Number(j, value, false);
            if (numberEnd == 0) return end;
            j = SkipBlanks(numberEnd);
            if (j >= n_ || p_[j] != ')') return end;
            Emit(start, j + 1, row->notation, value);
            return j + 1;
        }
        }
        return end;
    }

    static bool EndsWithColor(std::string_view word) {
        const char* tail = word.data() + word.size() - 5;
        return Fold(tail[0]) == 'c' && Fold(tail[1]) == 'o' && Fold(tail[2]) == 'l' && Fold(tail[3]) == 'o' &&
               Fold(tail[4]) == 'r';
    }

    // "...Color = value" or "...Color := value" with a number as the value ($hex, decimal, or the
    // xAARRGGBB of FMX forms); reports the value and returns its end, or 0 when there is none.
    std::size_t PropertyValue(std::size_t i) {
        i = SkipBlanks(i);
        if (i < n_ && p_[i] == ':') ++i;
        if (i >= n_ || p_[i] != '=') return 0;
        i = SkipBlanks(i + 1);
        if (i >= n_) return 0;
        std::uint32_t value = 0;
        if ((p_[i] == 'x' || p_[i] == 'X') && i + 9 <= n_) {
            std::size_t j = i + 1;
            for (; j < i + 9 && HexDigit(static_cast<unsigned char>(p_[j])) >= 0; ++j)
                value = value << 4 | static_cast<std::uint32_t>(HexDigit(static_cast<unsigned char>(p_[j])));
            if (j != i + 9 || (j < n_ && IsIdentChar(static_cast<unsigned char>(p_[j])))) return 0;
            Emit(i, j, ScanNotation::Fmx, value);
            return j;
        }
        const std::size_t end = Number(i, value, true);
        if (end == 0) return 0;
        Emit(i, end, ScanNotation::Vcl, value);
        return end;
    }

    // A $hex or decimal number of 32 bits at i (a negative decimal if allowed); its end, or 0.
    std::size_t Number(std::size_t i, std::uint32_t& value, bool allowMinus) const {
        std::uint64_t v = 0;
        std::size_t j = i;
        if (j < n_ && p_[j] == '$') {
            ++j;
            const std::size_t first = j;
            for (int d; j < n_ && (d = HexDigit(static_cast<unsigned char>(p_[j]))) >= 0; ++j) {
                v = v << 4 | static_cast<std::uint64_t>(d);
                if (v > 0xFFFFFFFFu) return 0;
            }
            if (j == first) return 0;
        } else {
            const bool negative = allowMinus && j < n_ && p_[j] == '-';
            if (negative) ++j;
            const std::size_t first = j;
            for (; j < n_ && p_[j] >= '0' && p_[j] <= '9'; ++j) {
                v = v * 10 + static_cast<std::uint64_t>(p_[j] - '0');
                if (v > (negative ? 0x80000000u : 0xFFFFFFFFu)) return 0;
            }
            if (j == first) return 0;
            if (j + 1 < n_ && p_[j] == '.' && p_[j + 1] >= '0' && p_[j + 1] <= '9') return 0; // a real number
            if (negative) v = (~v + 1) & 0xFFFFFFFFu;
        }
        if (j < n_ && IsIdentChar(static_cast<unsigned char>(p_[j]))) return 0;
        value = static_cast<std::uint32_t>(v);
        return j;
    }

    void Emit(std::size_t start, std::size_t end, ScanNotation notation, std::uint32_t value) {
        onHit_(ScanHit{line_, start - lineStart_ + 1, std::string_view(p_ + start, end - start), notation,
                       value});
    }

    const char* p_;
    std::size_t n_;
    const std::function<void(const ScanHit&)>& onHit_;
    const Names& names_;
    std::size_t line_ = 1, lineStart_ = 0;
};

} // namespace

bool IsBinaryForm(std::string_view bytes) { return bytes.substr(0, 4) == "TPF0"; }

void ScanColours(std::string_view bytes, const std::function<void(const ScanHit&)>& onHit) {
    Scanner(bytes, onHit).Run();
}

TColor VisibleColourOf(const ScanHit& hit) {
    if (hit.notation == ScanNotation::Vcl) return FromUnsigned(hit.value);
    return FromRgb(static_cast<std::uint8_t>(hit.value >> 16), static_cast<std::uint8_t>(hit.value >> 8),
                   static_cast<std::uint8_t>(hit.value));
}

} // namespace tintlore
