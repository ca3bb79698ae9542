#include "core/colour_scan.h"

#include "core/catalogues.h"
#include "core/idents.h"
#include "core/nearest.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TINTLORE_SCAN_SSE2 1
// With GCC and Clang the blocks are classified with AVX2 where the processor has it, chosen as the
// program runs; the build itself stays for any x86-64.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(__AVX2__) &&                                       \
    (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define TINTLORE_SCAN_AVX2 1
#define TINTLORE_AVX2 [[gnu::target("avx2")]]
#endif
#endif
#ifdef TINTLORE_SCAN_AVX2
// Each classifier's copy of the block loop is compiled into its caller, with its instruction set.
#define TINTLORE_BLOCK_LOOP [[gnu::always_inline]] inline
#else
#define TINTLORE_BLOCK_LOOP inline
#endif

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
    t['\r'] = Newline;
    for (char c : {'$', '\'', '{', '(', '/', ';'}) t[static_cast<unsigned char>(c)] = Special;
    return t;
}
constexpr std::array<std::uint8_t, 256> Classes = MakeClasses();

constexpr bool IsIdentChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80 ||
           (c >= '0' && c <= '9');
}
constexpr std::array<bool, 256> IdentChars = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = IsIdentChar(static_cast<unsigned char>(c));
    return t;
}();
constexpr int HexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c |= 0x20;
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}
constexpr unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c | 0x20 : c; }

// What a name stands for. Kind says how the scanner goes on after it.
enum class NameKind : std::uint8_t { Colour, AlphaMembers, VclMembers, Cast };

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
        if (key.size() >= 2) starts_[Pair(key)] = true;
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

    // Whether every name begins with one of these two-letter pairs (lower case), case ignored.
    bool AllStartWithOneOf(std::initializer_list<std::string_view> pairs) const {
        return std::all_of(rows_.begin(), rows_.end(), [&](const NameRow& row) {
            return std::any_of(pairs.begin(), pairs.end(),
                               [&](std::string_view pair) { return row.key.starts_with(pair); });
        });
    }
    // Whether some name begins with the identifier's first two bytes, case ignored.
    bool MayStartWith(std::string_view identifier) const {
        return identifier.size() >= std::max<std::size_t>(minLength_, 2) && starts_[Pair(identifier)];
    }
    // The same test on an identifier's first two bytes alone.
    bool MayStartWith(char first, char second) const {
        return starts_[std::size_t{Fold(static_cast<unsigned char>(first))} << 8 |
                       Fold(static_cast<unsigned char>(second))];
    }

private:
    static std::size_t Pair(std::string_view text) {
        return std::size_t{Fold(static_cast<unsigned char>(text[0]))} << 8 |
               Fold(static_cast<unsigned char>(text[1]));
    }
    static std::size_t Hash(std::string_view text) {
        std::uint32_t h = 2166136261u;
        for (char c : text) h = (h ^ Fold(static_cast<unsigned char>(c))) * 16777619u;
        return h ^ (h >> 15);
    }
    std::vector<NameRow> rows_;
    std::vector<int> slots_;
    std::vector<bool> starts_ = std::vector<bool>(1 << 16); // first two bytes, folded
    std::size_t maxLength_ = 0, minLength_ = SIZE_MAX;
};

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

std::uint32_t AlphaColourOf(const CatalogueEntry& e) { return WithAlpha(e.colour, e.alpha).value; }

struct Names {
    NameTable words;        // names that stand alone, and the type names that introduce a member or a cast
    bool wordPairsKnown;    // every word begins with "cl", "ta" or "tc", which blocks test for themselves
    NameTable alphaMembers; // TAlphaColors.Xxx and TAlphaColorRec.Xxx
    NameTable vclMembers;   // TColors.Xxx and TColorRec.Xxx
};

// A VCL name as a TColors member: clRed -> Red, clWebAliceBlue -> AliceBlue, clBtnFace -> SysBtnFace.
std::string MemberName(std::u16string_view name, TColor value) {
    if (name.starts_with(u"clWeb")) return Narrow(name.substr(5));
    std::string member = Narrow(name.substr(2));
    if (TopByteOf(value) != 0) member.insert(0, "Sys");
    return member;
}

const Names& NameTables() {
    static const Names names = [] {
        Names n;
        // The VCL's constants that the identifier table leaves out.
        struct Extra {
            std::string_view word, member;
            std::uint32_t value;
        };
        constexpr Extra Extras[] = {{"clDkGray", "DkGray", 0x00808080},
                                    {"clLtGray", "LtGray", 0x00C0C0C0},
                                    {"", "LegacySkyBlue", 0x00F0CAA6}};

        for (const ColorIdent& row : ColorIdentTable())
            n.words.Add(Narrow(row.name), NameKind::Colour, ScanNotation::Vcl, AsUnsigned(row.value));
        for (const Extra& extra : Extras)
            if (!extra.word.empty())
                n.words.Add(extra.word, NameKind::Colour, ScanNotation::Vcl, extra.value);
        for (const CatalogueEntry& e : CatalogueEntries()) {
            const CatalogueInfo& info = *CatalogueInfoOf(e.catalogue);
            switch (info.scanVocabulary) {
            case ScanVocabulary::Words:
                n.words.Add(Narrow(e.name), NameKind::Colour, ScanNotation::Vcl, AsUnsigned(e.colour));
                n.vclMembers.Add(MemberName(e.name, e.colour), NameKind::Colour, ScanNotation::Vcl,
                                 AsUnsigned(e.colour));
                break;
            case ScanVocabulary::AlphaWords:
                n.words.Add(Narrow(e.name), NameKind::Colour, ScanNotation::Fmx, AlphaColourOf(e));
                break;
            case ScanVocabulary::AlphaMembers:
                n.alphaMembers.Add(Narrow(e.name), NameKind::Colour, ScanNotation::Fmx, AlphaColourOf(e));
                break;
            case ScanVocabulary::None: break;
            }
        }
        // After the web names, so TColors.SkyBlue is the web colour, as LegacySkyBlue's name says.
        if (CatalogueInfoOf(0)->scanVocabulary == ScanVocabulary::Words)
            for (const ColorIdent& row : ColorIdentTable())
                n.vclMembers.Add(MemberName(row.name, row.value), NameKind::Colour, ScanNotation::Vcl,
                                 AsUnsigned(row.value));
        for (const Extra& extra : Extras)
            n.vclMembers.Add(extra.member, NameKind::Colour, ScanNotation::Vcl, extra.value);

        n.words.Add("TAlphaColors", NameKind::AlphaMembers, ScanNotation::Fmx, 0);
        n.words.Add("TAlphaColorRec", NameKind::AlphaMembers, ScanNotation::Fmx, 0);
        n.words.Add("TColors", NameKind::VclMembers, ScanNotation::Vcl, 0);
        n.words.Add("TColorRec", NameKind::VclMembers, ScanNotation::Vcl, 0);
        n.words.Add("TColor", NameKind::Cast, ScanNotation::Vcl, 0);
        n.words.Add("TAlphaColor", NameKind::Cast, ScanNotation::Fmx, 0);
        n.words.Seal();
        n.wordPairsKnown = n.words.AllStartWithOneOf({"cl", "ta", "tc"});
        n.alphaMembers.Seal();
        n.vclMembers.Seal();
        return n;
    }();
    return names;
}

bool EqualsFolded(std::string_view word, std::string_view lower) {
    return word.size() == lower.size() &&
           std::equal(word.begin(), word.end(), lower.begin(),
                      [](char c, char l) { return Fold(static_cast<unsigned char>(c)) == l; });
}

// The scanner mostly passes over text that can hold nothing, so it looks at a block of bytes at a
// time for the few that may begin something: one bit a byte of the block for each kind below.
constexpr std::size_t BlockSize = 32;
struct BlockBits {
    std::uint32_t ident, dollar;
    std::uint32_t starters;  // the first two letters of an identifier that matters (the first's bit)
    std::uint32_t opens;     // { ' (* // (and ; in a uses clause): the byte after the block is read too
    std::uint32_t colorEnds; // the r of "color", either case; near the block's start an r alone
};
struct BlockWants {
    bool semicolon, u, f; // whether ';', and identifiers beginning with u and f, matter now
    bool pairs;           // the words begin with "cl", "ta" or "tc" only (else with c or t)
};

// From the bits of c, o, l and r (either case), the r of each "color" whose five letters are in the
// block; the first bytes of the block cannot show theirs, so each r there counts.
constexpr std::uint32_t ColorEnds(std::uint32_t c, std::uint32_t o, std::uint32_t l, std::uint32_t r) {
    return r & (o << 1 | 0x1) & (l << 2 | 0x3) & (o << 3 | 0x7) & (c << 4 | 0xF);
}

#ifdef TINTLORE_SCAN_SSE2
BlockBits Classify(const char* block, BlockWants wants) {
    auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    auto is = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    // In [low, low + span], as unsigned bytes.
    auto within = [](__m128i v, char low, char span) {
        const __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8(low));
        return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(span)), offset);
    };
    const __m128i none = _mm_setzero_si128(), all = _mm_cmpeq_epi8(none, none);
    BlockBits b{};
    std::uint32_t c = 0, o = 0, l = 0, r = 0;
    for (int half = 0; half < 2; ++half) {
        const __m128i v = load(block + 16 * half), next = load(block + 16 * half + 1);
        // Lower case for letters; no other byte becomes one of the letters compared below.
        const __m128i f = _mm_or_si128(v, _mm_set1_epi8(0x20)), fn = _mm_or_si128(next, _mm_set1_epi8(0x20));
        const __m128i ident = _mm_or_si128(_mm_or_si128(within(f, 'a', 25), within(v, '0', 9)),
                                           _mm_or_si128(is(v, '_'), _mm_cmplt_epi8(v, none)));
        const __m128i isC = is(f, 'c');
        const __m128i starters = _mm_or_si128(
            _mm_or_si128(
                _mm_and_si128(isC, wants.pairs ? is(fn, 'l') : all),
                _mm_and_si128(is(f, 't'), wants.pairs ? _mm_or_si128(is(fn, 'a'), is(fn, 'c')) : all)),
            _mm_or_si128(wants.u ? _mm_and_si128(is(f, 'u'), is(fn, 's')) : none,
                         wants.f ? _mm_and_si128(is(f, 'f'), is(fn, 'm')) : none));
        const __m128i opens = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(is(v, '{'), is(v, '\'')), wants.semicolon ? is(v, ';') : none),
            _mm_or_si128(_mm_and_si128(is(v, '('), is(next, '*')), _mm_and_si128(is(v, '/'), is(next, '/'))));
        auto bits = [&](__m128i test) {
            return static_cast<std::uint32_t>(_mm_movemask_epi8(test)) << 16 * half;
        };
        b.ident |= bits(ident);
        b.dollar |= bits(is(v, '$'));
        b.starters |= bits(starters);
        b.opens |= bits(opens);
        c |= bits(isC);
        o |= bits(is(f, 'o'));
        l |= bits(is(f, 'l'));
        r |= bits(is(f, 'r'));
    }
    b.colorEnds = ColorEnds(c, o, l, r);
    return b;
}
#else
BlockBits Classify(const char* block, BlockWants wants) {
    BlockBits b{};
    std::uint32_t cs = 0, os = 0, ls = 0, rs = 0;
    for (std::size_t j = 0; j < BlockSize; ++j) {
        const auto c = static_cast<unsigned char>(block[j]);
        const char next = block[j + 1];
        const unsigned char f = Fold(c), fn = Fold(static_cast<unsigned char>(next));
        const std::uint32_t bit = std::uint32_t{1} << j;
        auto set = [&](std::uint32_t& bits, bool on) { bits |= on ? bit : 0; };
        set(b.ident, IdentChars[c]);
        set(b.dollar, c == '$');
        set(b.starters, (f == 'c' && (!wants.pairs || fn == 'l')) ||
                            (f == 't' && (!wants.pairs || fn == 'a' || fn == 'c')) ||
                            (wants.u && f == 'u' && fn == 's') || (wants.f && f == 'f' && fn == 'm'));
        set(b.opens, c == '{' || c == '\'' || (wants.semicolon && c == ';') || (c == '(' && next == '*') ||
                         (c == '/' && next == '/'));
        set(cs, f == 'c');
        set(os, f == 'o');
        set(ls, f == 'l');
        set(rs, f == 'r');
    }
    b.colorEnds = ColorEnds(cs, os, ls, rs);
    return b;
}
#endif

#ifdef TINTLORE_SCAN_AVX2
// The same bits as Classify, the whole block in one pass. No lambdas: they would not carry the target.
TINTLORE_AVX2 inline __m256i Is(__m256i v, char c) { return _mm256_cmpeq_epi8(v, _mm256_set1_epi8(c)); }
// In [low, low + span], as unsigned bytes.
TINTLORE_AVX2 inline __m256i Within(__m256i v, char low, char span) {
    const __m256i offset = _mm256_sub_epi8(v, _mm256_set1_epi8(low));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(offset, _mm256_set1_epi8(span)), offset);
}
TINTLORE_AVX2 inline std::uint32_t Bits(__m256i test) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(test));
}
TINTLORE_AVX2 inline BlockBits ClassifyAvx2(const char* block, BlockWants wants) {
    static_assert(BlockSize == 32);
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 1));
    const __m256i none = _mm256_setzero_si256(), all = _mm256_cmpeq_epi8(none, none);
    // Lower case for letters; no other byte becomes one of the letters compared below.
    const __m256i f = _mm256_or_si256(v, _mm256_set1_epi8(0x20));
    const __m256i fn = _mm256_or_si256(next, _mm256_set1_epi8(0x20));
    const __m256i ident = _mm256_or_si256(_mm256_or_si256(Within(f, 'a', 25), Within(v, '0', 9)),
                                          _mm256_or_si256(Is(v, '_'), _mm256_cmpgt_epi8(none, v)));
    const __m256i isC = Is(f, 'c');
    const __m256i starters = _mm256_or_si256(
        _mm256_or_si256(
            _mm256_and_si256(isC, wants.pairs ? Is(fn, 'l') : all),
            _mm256_and_si256(Is(f, 't'), wants.pairs ? _mm256_or_si256(Is(fn, 'a'), Is(fn, 'c')) : all)),
        _mm256_or_si256(wants.u ? _mm256_and_si256(Is(f, 'u'), Is(fn, 's')) : none,
                        wants.f ? _mm256_and_si256(Is(f, 'f'), Is(fn, 'm')) : none));
    const __m256i opens = _mm256_or_si256(
        _mm256_or_si256(_mm256_or_si256(Is(v, '{'), Is(v, '\'')), wants.semicolon ? Is(v, ';') : none),
        _mm256_or_si256(_mm256_and_si256(Is(v, '('), Is(next, '*')),
                        _mm256_and_si256(Is(v, '/'), Is(next, '/'))));
    return {Bits(ident), Bits(Is(v, '$')), Bits(starters), Bits(opens),
            ColorEnds(Bits(isC), Bits(Is(f, 'o')), Bits(Is(f, 'l')), Bits(Is(f, 'r')))};
}

// TINTLORE_NO_AVX2 in the environment keeps to SSE2, so the tests cover that path on any machine.
bool HaveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2") && std::getenv("TINTLORE_NO_AVX2") == nullptr;
    return have;
}
#endif

// The first CR or LF in [from, to), or `to`.
std::size_t FindLineByte(const char* p, std::size_t from, std::size_t to) {
#ifdef TINTLORE_SCAN_SSE2
    for (; from + 16 <= to; from += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
        const int found = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))));
        if (found != 0)
            return from + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(found)));
    }
#endif
    for (; from < to; ++from)
        if (p[from] == '\n' || p[from] == '\r') return from;
    return to;
}

} // namespace

// One Feed: the scanner's state and one piece of text.
class ScanPass {
public:
    ScanPass(ColourScanner& state, std::string_view piece, bool last, bool force)
        : s_(state), p_(piece.data()), n_(piece.size()), mayStarve_(!last && !force), last_(last),
          names_(NameTables()) {}

    // How many bytes were used.
    std::size_t Run() {
        const std::size_t used = Lex();
        // After the last piece no hit is left to need them.
        if (!last_) CountLines(used);
        return used;
    }

private:
    std::size_t Lex() {
        std::size_t i = 0;
        if (!s_.closer_.empty()) {
            i = Close(0, s_.closer_);
            if (!s_.closer_.empty()) return i;
        }
        while (i < n_) {
            if (i >= 1 && n_ - i >= BlockAhead) i = NextEvent(i);
            const std::size_t start = i;
            const auto c = static_cast<unsigned char>(p_[i]);
            switch (Classes[c]) {
            case Other:
                // Blanks and punctuation come in runs.
                do ++i;
                while (i < n_ && Classes[static_cast<unsigned char>(p_[i])] == Other);
                break;
            case Newline: i = LineEnd(i); break;
            case Digit:
                i = IdentEnd(i + 1); // a number and whatever sticks to it (1e5, 10px)
                break;
            case Letter: {
                // Most identifiers can name nothing: only names beginning with c or t, the words
                // uses and FMX (u, f), and words ending in "Color" matter. Those are skipped here,
                // without the full look.
                const std::size_t end = IdentEnd(i + 1);
                const unsigned char first = Fold(c), last = Fold(static_cast<unsigned char>(p_[end - 1]));
                if (first != 'c' && first != 't' && first != 'u' && first != 'f' && last != 'r') {
                    i = end;
                    break;
                }
                i = Identifier(i);
                break;
            }
            default: i = Special(i); break;
            }
            if (starved_) return start;        // taken again, whole, with the next piece
            if (!s_.closer_.empty()) return i; // the piece ended inside a comment or string
        }
        return n_;
    }

    // Blocks are read from the byte before the first one they report on, and report BlockStep bytes,
    // so the bytes on either side of each are in the block too (and the byte after it is read).
    static constexpr std::size_t BlockStep = BlockSize - 2, BlockAhead = BlockSize;
    static constexpr std::uint32_t Reported = ((std::uint32_t{1} << BlockStep) - 1) << 1;

    // From `from`, where a token begins, to the next byte that may begin a construct (or the first
    // byte of its identifier), passing over whole blocks of text that cannot; near the piece's end,
    // to where a token begins, for the byte-wise loop to finish.
    std::size_t NextEvent(std::size_t from) {
#ifdef TINTLORE_SCAN_AVX2
        if (avx2_) return NextEventAvx2(from);
#endif
        return NextEventWith<Classify>(from);
    }
#ifdef TINTLORE_SCAN_AVX2
    TINTLORE_AVX2 std::size_t NextEventAvx2(std::size_t from) { return NextEventWith<ClassifyAvx2>(from); }
#endif
    template <BlockBits (*ClassifyBlock)(const char*, BlockWants)>
    TINTLORE_BLOCK_LOOP std::size_t NextEventWith(std::size_t from) {
        const BlockWants wants{s_.inUses_, !s_.fmxUnit_, s_.inUses_ && !s_.fmxUnit_, names_.wordPairsKnown};
        std::size_t at = from;
        for (; n_ - at >= BlockAhead; at += BlockStep) {
            const BlockBits b = ClassifyBlock(p_ + at - 1, wants);
            const std::uint32_t starts = b.starters & ~(b.ident << 1) & ~(b.dollar << 1);
            const std::uint32_t rEnds = b.colorEnds & ~(b.ident >> 1);
            std::uint32_t events = (starts | rEnds | b.opens) & Reported;
            for (; events != 0; events &= events - 1) {
                const int bit = std::countr_zero(events);
                const std::size_t k = at - 1 + static_cast<std::size_t>(bit);
                if (rEnds >> bit & 1) {
                    // A word ending in "Color", unless a $ number's digits.
                    if (k < 4 || !EndsWithColor(std::string_view(p_ + k - 4, 5))) continue;
                    const std::size_t word = WordStart(from, k);
                    if (word == from || p_[word - 1] != '$') return word;
                    continue;
                }
                if (starts >> bit & 1) {
                    const unsigned char first = Fold(static_cast<unsigned char>(p_[k]));
                    if ((first == 'c' || first == 't') &&
                        !(IdentChars[static_cast<unsigned char>(p_[k + 1])] &&
                          names_.words.MayStartWith(p_[k], p_[k + 1])))
                        continue; // no name begins so
                }
                return k;
            }
        }
        // The identifier or $number that runs on at `at`, if any, is taken whole.
        const std::size_t word = WordStart(from, at);
        return word > from && p_[word - 1] == '$' ? word - 1 : word;
    }
    // Where the identifier that holds the byte before `to` begins, not before `from`.
    std::size_t WordStart(std::size_t from, std::size_t to) const {
        while (to > from && IdentChars[static_cast<unsigned char>(p_[to - 1])]) --to;
        return to;
    }

    // Lines are counted only as far as a hit or the end of what was used: most text holds none.
    // A line ends at an LF, and at a CR that no LF follows.
    void CountLines(std::size_t to) {
        std::size_t k = counted_;
#ifdef TINTLORE_SCAN_SSE2
        // 16 bytes at a time, and the one after them for the LF of a CR LF.
        for (; k + 16 <= to && k + 17 <= n_; k += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_ + k));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_ + k + 1));
            const __m128i lf = _mm_set1_epi8('\n');
            const auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
                _mm_cmpeq_epi8(v, lf),
                _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))))));
            if (ends == 0) continue;
            for (unsigned e = ends; e != 0; e &= e - 1) ++s_.line_;
            s_.lineStart_ = static_cast<std::ptrdiff_t>(k + static_cast<std::size_t>(std::bit_width(ends)));
        }
#endif
        for (; (k = FindLineByte(p_, k, to)) < to; ++k) {
            if (p_[k] == '\n' || k + 1 >= n_ || p_[k + 1] != '\n') NewLine(k + 1);
        }
        counted_ = to;
    }

    // The byte at i, or -1 past the piece; running past a piece that more text follows means the
    // construct must be taken again with it.
    int At(std::size_t i) {
        if (i < n_) return static_cast<unsigned char>(p_[i]);
        if (mayStarve_) starved_ = true;
        return -1;
    }

    void NewLine(std::size_t next) {
        ++s_.line_;
        s_.lineStart_ = static_cast<std::ptrdiff_t>(next);
    }

    // A CR or LF at i; returns what follows it. A CR that ends the piece may have its LF in the next.
    std::size_t LineEnd(std::size_t i) {
        if (p_[i] == '\r' && i + 1 == n_ && mayStarve_) starved_ = true;
        return i + 1;
    }

    std::size_t IdentEnd(std::size_t i) {
        // Sources are mostly identifiers: this loop is the scanner's hottest, so it reads the piece
        // directly and minds its end once.
        while (i < n_ && IdentChars[static_cast<unsigned char>(p_[i])]) ++i;
        if (i >= n_ && mayStarve_) starved_ = true;
        return i;
    }
    std::size_t SkipBlanks(std::size_t i) {
        int c;
        while ((c = At(i)) == ' ' || c == '\t') ++i;
        return i;
    }
    std::size_t FindText(std::size_t from, std::string_view what) const {
        const std::size_t at = std::string_view(p_, n_).find(what, from);
        return at == std::string_view::npos ? n_ : at;
    }
    std::size_t FindLineEnd(std::size_t from) const { return FindLineByte(p_, from, n_); }

    // Inside a comment or multi-line string from `from`: past its closer, or, when the piece ends
    // first, to the piece's end with the closer kept for the next piece. A line comment's closer is
    // the line end, which stays for the main loop to count.
    std::size_t Close(std::size_t from, std::string_view closer) {
        s_.closer_ = {};
        if (closer == "\n") {
            const std::size_t end = FindLineEnd(from);
            if (end < n_ || last_) return end;
            s_.closer_ = closer;
            return n_;
        }
        const std::size_t at = FindText(from, closer);
        if (at < n_ || last_) return std::min(n_, at + closer.size());
        // Keep what could be the start of the closer, or a CR whose LF is still to come.
        std::size_t keep = std::min(n_ - from, closer.size() - 1);
        if (n_ - keep > from && p_[n_ - keep - 1] == '\r') ++keep;
        s_.closer_ = closer;
        return n_ - keep;
    }

    std::size_t Special(std::size_t i) {
        switch (p_[i]) {
        case '$': return IdentEnd(i + 1);
        case ';': s_.inUses_ = false; return i + 1;
        case '\'': { // a string ends at its quote or at the end of the line
            if (At(i + 1) == '\'' && At(i + 2) == '\'') {
                const int after = At(i + 3);
                if (after == '\n' || after == '\r') return Close(i + 3, "'''"); // a multi-line string
            }
            if (starved_) return i;
            std::size_t j = i + 1;
            int c;
            while ((c = At(j)) >= 0 && c != '\'' && c != '\n' && c != '\r') ++j;
            return c == '\'' ? j + 1 : j;
        }
        case '{': // a comment, or a form's binary data
            return Close(i + 1, "}");
        case '(':
            if (At(i + 1) == '*') return Close(i + 2, "*)");
            return i + 1;
        case '/':
            if (At(i + 1) == '/') return Close(i + 2, "\n");
            return i + 1;
        default: return i + 1;
        }
    }

    // An identifier that may name a colour or introduce one; returns where scanning goes on.
    std::size_t Identifier(std::size_t start) {
        const std::size_t end = IdentEnd(start + 1);
        // A word cut by the piece's end is read again, whole, with the next piece: nothing is
        // decided (or remembered, such as a uses clause) on its first part.
        if (starved_) return end;
        const std::string_view word(p_ + start, end - start);
        if (word.size() >= 5 && EndsWithColor(word)) {
            if (const std::size_t after = PropertyValue(end)) return after;
        }
        const unsigned char first = Fold(static_cast<unsigned char>(p_[start]));
        if (!s_.fmxUnit_ && (first == 'u' || first == 'f')) {
            // "uses ..., FMX.Graphics, ...": the unit is FMX code.
            if (EqualsFolded(word, "uses")) {
                s_.inUses_ = true;
            } else if (s_.inUses_ && EqualsFolded(word, "fmx") && At(end) == '.') {
                s_.fmxUnit_ = true;
            }
            return end;
        }
        // Every name of the tables begins with "cl" or "T"; most identifiers of a source are ruled out
        // by their first two letters before any lookup.
        if (first != 'c' && first != 't') return end;
        if (!names_.words.MayStartWith(word)) return end;
        const NameRow* row = names_.words.Find(word);
        if (row == nullptr) return end;
        switch (row->kind) {
        case NameKind::Colour: Emit(start, end, row->notation, row->value); return end;
        case NameKind::AlphaMembers:
        case NameKind::VclMembers: {
            std::size_t j = SkipBlanks(end);
            if (At(j) != '.') return end;
            j = SkipBlanks(j + 1);
            const int c = At(j);
            if (c < 0 || Classes[static_cast<unsigned char>(c)] == Digit ||
                !IsIdentChar(static_cast<unsigned char>(c)))
                return end;
            const std::size_t memberEnd = IdentEnd(j);
            const NameTable& members =
                row->kind == NameKind::AlphaMembers ? names_.alphaMembers : names_.vclMembers;
            const NameRow* member = members.Find(std::string_view(p_ + j, memberEnd - j));
            if (member == nullptr) return end;
            Emit(start, memberEnd, member->notation, member->value);
            return memberEnd;
        }
        case NameKind::Cast: {
            std::size_t j = SkipBlanks(end);
            if (At(j) != '(') return end;
            j = SkipBlanks(j + 1);
            std::uint32_t value = 0;
            const std::size_t numberEnd = Number(j, value, false);
            if (numberEnd == 0) return end;
            j = SkipBlanks(numberEnd);
            if (At(j) != ')') return end;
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
        if (At(i) == ':') ++i;
        if (At(i) != '=') return 0;
        i = SkipBlanks(i + 1);
        const int first = At(i);
        if (first < 0) return 0;
        std::uint32_t value = 0;
        if (first == 'x' || first == 'X') {
            std::size_t j = i + 1;
            int d;
            for (; j < i + 9 && (d = At(j)) >= 0 && HexDigit(static_cast<unsigned char>(d)) >= 0; ++j)
                value = value << 4 | static_cast<std::uint32_t>(HexDigit(static_cast<unsigned char>(d)));
            if (j != i + 9) return 0;
            const int after = At(j);
            if (after >= 0 && IsIdentChar(static_cast<unsigned char>(after))) return 0;
            Emit(i, j, ScanNotation::Fmx, value);
            return j;
        }
        const std::size_t end = Number(i, value, true);
        if (end == 0) return 0;
        // In FMX code a Color property is a TAlphaColor.
        Emit(i, end, s_.fmxUnit_ ? ScanNotation::Fmx : ScanNotation::Vcl, value);
        return end;
    }

    // A $hex or decimal number of 32 bits at i (a negative decimal if allowed); its end, or 0.
    std::size_t Number(std::size_t i, std::uint32_t& value, bool allowMinus) {
        std::uint64_t v = 0;
        std::size_t j = i;
        int c = At(j);
        if (c == '$') {
            ++j;
            const std::size_t first = j;
            for (int d; (c = At(j)) >= 0 && (d = HexDigit(static_cast<unsigned char>(c))) >= 0; ++j) {
                v = v << 4 | static_cast<std::uint64_t>(d);
                if (v > 0xFFFFFFFFu) return 0;
            }
            if (j == first) return 0;
        } else {
            const bool negative = allowMinus && c == '-';
            if (negative) ++j;
            const std::size_t first = j;
            for (; (c = At(j)) >= '0' && c <= '9'; ++j) {
                v = v * 10 + static_cast<std::uint64_t>(c - '0');
                if (v > (negative ? 0x80000000u : 0xFFFFFFFFu)) return 0;
            }
            if (j == first) return 0;
            if (c == '.') {
                const int next = At(j + 1);
                if (next >= '0' && next <= '9') return 0; // a real number
            }
            if (negative) v = (~v + 1) & 0xFFFFFFFFu;
        }
        c = At(j);
        if (c >= 0 && IsIdentChar(static_cast<unsigned char>(c))) return 0;
        value = static_cast<std::uint32_t>(v);
        return j;
    }

    void Emit(std::size_t start, std::size_t end, ScanNotation notation, std::uint32_t value) {
        if (starved_) return; // the construct is taken again with more text
        CountLines(start);
        const auto column = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(start) - s_.lineStart_ + 1);
        const std::string_view text(p_ + start, end - start);
        if (notation == ScanNotation::Vcl)
            s_.onHit_(ScanHit{s_.line_, column, text, FromUnsigned(value)});
        else
            s_.onHit_(ScanHit{s_.line_, column, text, AlphaColor{value}});
    }

    ColourScanner& s_;
    const char* p_;
    std::size_t n_;
    bool mayStarve_, last_;
    bool starved_ = false;
    std::size_t counted_ = 0; // lines are counted up to here
    const Names& names_;
#ifdef TINTLORE_SCAN_AVX2
    const bool avx2_ = HaveAvx2();
#endif
};

std::size_t ColourScanner::Feed(std::string_view piece, bool last, bool force) {
    const std::size_t used = ScanPass(*this, piece, last, force).Run();
    lineStart_ -= static_cast<std::ptrdiff_t>(used);
    return used;
}

bool IsBinaryForm(std::string_view bytes) { return bytes.substr(0, 4) == "TPF0"; }

void ScanColours(std::string_view bytes, const std::function<void(const ScanHit&)>& onHit) {
    ColourScanner(onHit).Feed(bytes, true);
}

TColor VisibleColourOf(const ScanHit& hit) {
    if (const auto* alpha = std::get_if<AlphaColor>(&hit.value)) return RgbOf(*alpha);
    return std::get<TColor>(hit.value);
}

} // namespace tintlore
