// The integer reader against the standard library's reader on the same texts, and the other hot
// paths of GO and the copy-down buttons.
#include "core/catalogues.h"
#include "core/colour_scan.h"
#include "core/form_audit.h"
#include "core/form_text.h"
#include "core/idents.h"
#include "core/nearest.h"
#include "core/notation.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace tintlore;

// Times the core conversions one call at a time, and the colour scan, form parse and audit over
// texts of about 16 MB. Input builders fill a function-local static on their first call, which
// comes before the timing loop, so generating data is not measured. Their random generators have
// fixed seeds, so each run works on the same data. Shared Run functions take a prepared input set
// or a catalogue number, and thin BM functions choose it. Results go through DoNotOptimize,
// because otherwise the compiler could drop work whose outcome nobody reads.
struct Inputs {
    std::vector<std::u16string> wide; // as the window hands them over
    std::vector<std::string> narrow;  // the same digits for std::from_chars
};

// Copies one char to one char16_t with no decoding, so it is right for ASCII only; the decimal
// digits passed here are.
std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Colour numbers as users type them: 1 to 10 digits, the whole 32-bit range.
const Inputs& DecimalInputs() {
    static const Inputs inputs = [] {
        Inputs in;
        std::mt19937 random(2022);
        for (int i = 0; i < 1024; ++i) {
            // A plain 32-bit draw would have nine or ten digits nearly every time. The second draw
            // shifts it right by 0 to 31 bits, which spreads the lengths: 4294967295 stays ten
            // digits with shift 0, becomes 4095 with shift 20 and 1 with shift 31.
            const std::uint32_t value = random() >> (random() % 32);
            const std::string text = std::to_string(value);
            in.narrow.push_back(text);
            // Both vectors get the same number at the same index, so the two readers are timed on
            // equal work in equal order.
            in.wide.push_back(Widen(text));
        }
        return in;
    }();
    return inputs;
}

// Eight hex digits; TextToInt64 gets the "$" prefix that from_chars cannot read.
const Inputs& HexInputs() {
    static const Inputs inputs = [] {
        Inputs in;
        std::mt19937 random(2022);
        for (int i = 0; i < 1024; ++i) {
            const std::u16string digits = FormatHex8(static_cast<std::uint32_t>(random()));
            // Narrows each char16_t to a char, which loses nothing because hex digits are ASCII.
            in.narrow.emplace_back(digits.begin(), digits.end());
            in.wide.push_back(u"$" + digits);
        }
        return in;
    }();
    return inputs;
}

// The reference argument forces the input set to be built before this function is entered, so even
// the first benchmark that uses a set does not time its construction.
void RunTextToInt64(benchmark::State& state, const Inputs& inputs) {
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index from 1023 back to 0 and works only because both builders store
        // exactly 1024 texts, a power of two. With fewer texts it would read past the end; with
        // more, the rest would never be used.
        benchmark::DoNotOptimize(TextToInt64(inputs.wide[i++ & 1023]));
    }
    state.SetItemsProcessed(state.iterations());
}

// The base must match the input set: 10 for DecimalInputs, 16 for HexInputs. Read in base 10, a
// hex text would stop at its first letter and the timing would cover a part of the digits.
void RunFromChars(benchmark::State& state, const Inputs& inputs, int base) {
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = inputs.narrow[i++ & 1023];
        // 64 bits wide, so the upper half of the 32-bit range fits: FFFFFFFF reads as 4294967295,
        // where a 32-bit signed value would end in an out-of-range error.
        std::int64_t value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
        benchmark::DoNotOptimize(value);
        // The end pointer is kept as well as the value, so the compiler cannot leave out the work
        // of finding where the number stops.
        benchmark::DoNotOptimize(result.ptr);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TextToInt64_Decimal(benchmark::State& state) { RunTextToInt64(state, DecimalInputs()); }
void BM_FromChars_Decimal(benchmark::State& state) { RunFromChars(state, DecimalInputs(), 10); }
void BM_TextToInt64_Hex(benchmark::State& state) { RunTextToInt64(state, HexInputs()); }
void BM_FromChars_Hex(benchmark::State& state) { RunFromChars(state, HexInputs(), 16); }
BENCHMARK(BM_TextToInt64_Decimal);
BENCHMARK(BM_FromChars_Decimal);
BENCHMARK(BM_TextToInt64_Hex);
BENCHMARK(BM_FromChars_Hex);

// HexToDelphi needs somewhere to report to. Empty overrides keep sounds and dialogs out of the
// timing.
class SilentReports : public ConversionReports {
public:
    void Beep() override {}
    void ShowMessageDialog(std::u16string_view, std::u16string_view) override {}
};

void BM_HexToDelphi(benchmark::State& state) {
    SilentReports reports;
    const std::u16string texts[] = {u"$F0F8FF", u"$FFF0F8FF"};
    const bool useAlpha = state.range(0) != 0;
    for (auto _ : state) {
        // The flag doubles as the index: false picks the six-digit text and true the eight-digit
        // one, so the text's length agrees with the alpha setting.
        benchmark::DoNotOptimize(HexToDelphi(texts[useAlpha], useAlpha, reports));
    }
}
BENCHMARK(BM_HexToDelphi)->Arg(0)->Arg(1)->ArgName("alpha");

void BM_ColorToString(benchmark::State& state) {
    // A named system colour near the table's end, and a value that is in no row (full scan).
    const TColor value = state.range(0) != 0 ? FromUnsigned(0xFF000008) : FromUnsigned(0x00FFF8F0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ColorToString(value));
    }
}
BENCHMARK(BM_ColorToString)->Arg(1)->Arg(0)->ArgName("named");

void BM_SplitLookupItem(benchmark::State& state) {
    const auto catalogue = Catalogue(3);
    std::size_t i = 0;
    for (auto _ : state) {
        // The modulo wraps at whatever size the catalogue has, so the time is an average over its
        // rows rather than the cost of one.
        benchmark::DoNotOptimize(SplitLookupItem(catalogue[i++ % catalogue.size()]));
    }
}
BENCHMARK(BM_SplitLookupItem);

// Nearest names for random colours (none of them exact, almost surely): k names, all catalogues or one.
const std::vector<TColor>& RandomColours() {
    static const std::vector<TColor> colours = [] {
        std::vector<TColor> c;
        std::mt19937 random(13);
        // The mask clears the top byte, leaving values from 0 to $FFFFFF; system colours such as
        // $FF000008 therefore never occur among the queries.
        for (int i = 0; i < 4096; ++i) c.push_back(static_cast<TColor>(random() & 0xFFFFFF));
        return c;
    }();
    return colours;
}

void RunNearest(benchmark::State& state, int catalogue) {
    const auto& colours = RandomColours();
    const auto k = static_cast<std::size_t>(state.range(0));
    NameColour(0, k, catalogue); // the catalogue tables are built on first use, not timed
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NameColour(colours[i++ % colours.size()], k, catalogue));
    }
}
void BM_NearestAll(benchmark::State& state) { RunNearest(state, 0); }
void BM_NearestVclWeb(benchmark::State& state) { RunNearest(state, 2); }
BENCHMARK(BM_NearestAll)->Arg(1)->Arg(5)->Arg(20)->ArgName("k")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestVclWeb)->Arg(5)->ArgName("k")->Unit(benchmark::kMicrosecond);

// Form and source text as Delphi writes it: mostly positions, captions, events and code, with a
// colour every few lines. About 16 MB, so the caches do not hold it.
const std::string& GeneratedSources() {
    static const std::string text = [] {
        // A pattern here or in codeLines may hold at most one conversion, %d or %06X, because the
        // snprintf below passes a single int. Patterns without one ignore it, and a literal
        // percent sign must be doubled, as in '%%d records'.
        static const char* const formLines[] = {
            "  object Panel%d: TPanel\r\n",
            "    Left = %d\r\n",
            "    Top = %d\r\n",
            "    Width = 185\r\n",
            "    Caption = 'Customer details, page %d'\r\n",
            "    Color = clBtnFace\r\n",
            "    Font.Color = clWindowText\r\n",
            "    Font.Height = -11\r\n",
            "    Font.Name = 'Tahoma'\r\n",
            "    Color = $00%06X\r\n",
            "    BorderColor = %d\r\n",
            "    Fill.Color = xFF%06X\r\n",
            "    Stroke.Color = claSteelblue\r\n",
            "    OnClick = Panel%dClick\r\n",
            "    TabOrder = %d\r\n",
            "      07544269746D61703E0E0000424D3E0E00000000000036000000280000002E000000%06X\r\n",
            "  end\r\n",
        };
        static const char* const codeLines[] = {
            "procedure TForm1.Button%dClick(Sender: TObject);\r\n",
            "begin\r\n",
            "  Canvas.Brush.Color := clWebAliceBlue;\r\n",
            "  for I := 0 to Items.Count - %d do // walk the list\r\n",
            "    Total := Total + Items[I].Amount * Rate;\r\n",
            "  Fill.Color := TAlphaColors.Cornflowerblue;\r\n",
            "  Label%d.Caption := Format('%%d records', [Count]);\r\n",
            "  Pen.Color := TColor($%06X);\r\n",
            "  { keep the old layout until the next release }\r\n",
            "  if Assigned(FOnChange) then FOnChange(Self);\r\n",
            "end;\r\n",
        };
        std::mt19937 random(2022);
        std::string out;
        // Must hold the longest pattern with its number filled in. snprintf would cut a longer
        // line short and lose its line break, joining it to the next one.
        char line[160];
        // 16u << 20 is 16777216 bytes. The size is tested before each line is added, so the text
        // ends less than one line beyond that.
        while (out.size() < 16u << 20) {
            // Form and code lines are drawn independently, about half of each, so the result has
            // no valid nesting. It suits the line scan, while the form parser gets GeneratedForm
            // instead.
            const bool form = random() % 2 == 0;
            const char* pattern = form ? formLines[random() % std::size(formLines)]
                                       : codeLines[random() % std::size(codeLines)];
            // One number serves either conversion: 65280 prints as 65280 with %d and as 00FF00
            // with %06X. The mask keeps it non-negative and within six hex digits, so a text such
            // as $00%06X always has eight.
            std::snprintf(line, sizeof line, pattern, static_cast<int>(random() & 0xFFFFFF));
            out += line;
        }
        return out;
    }();
    return text;
}

void BM_ScanColours(benchmark::State& state) {
    const std::string& text = GeneratedSources();
    std::size_t hits = 0;
    for (auto _ : state) {
        ScanColours(text, [&](const ScanHit&) { ++hits; });
    }
    benchmark::DoNotOptimize(hits);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    // The hits add up over all iterations, so they are divided by the iteration count and then by
    // the size in millions of bytes. With 3 iterations and 300000 hits in 16.78 MB, that gives
    // about 5960 per MB.
    state.counters["hits/MB"] = static_cast<double>(hits) / state.iterations() / (text.size() / 1e6);
}
BENCHMARK(BM_ScanColours)->Unit(benchmark::kMillisecond);

// One form as the IDE writes it, about 16 MB: a few hundred panels, each with labels, edits and
// buttons carrying positions, anchors, captions, fonts, colours, events, string lists and image data.
const std::string& GeneratedForm() {
    static const std::string text = [] {
        std::mt19937 random(2026);
        std::string out =
            "object Form1: TForm1\r\n  Left = 0\r\n  Top = 0\r\n  Caption = 'Orders'\r\n"
            "  Color = clBtnFace\r\n  Font.Charset = DEFAULT_CHARSET\r\n  Font.Color = clWindowText\r\n"
            "  Font.Height = -11\r\n  Font.Name = 'Tahoma'\r\n  Font.Style = []\r\n"
            "  PixelsPerInch = 96\r\n  TextHeight = 13\r\n";
        char block[2048];
        // The counter only numbers the components, which keeps their names distinct between
        // panels; the length of the text ends the loop.
        for (int i = 0; out.size() < 16u << 20; ++i) {
            const unsigned colour = static_cast<unsigned>(random() & 0xFFFFFF);
            // The arguments follow the order of the conversions in the format, so a new one needs
            // its argument at the same place. For panel 700, Left is 700 % 640 = 60 and Top is 700
            // % 480 = 220. The block must also fit its buffer, since a cut would drop closing
            // "end" lines and upset the nesting of all that follows.
            std::snprintf(
                block, sizeof block,
                "  object Panel%d: TPanel\r\n    Left = %d\r\n    Top = %d\r\n    Width = 385\r\n"
                "    Height = 141\r\n    Anchors = [akLeft, akTop, akRight]\r\n"
                "    Caption = 'Customer '#39'details'#39', page %d'\r\n    Color = $00%06X\r\n"
                "    ParentBackground = False\r\n    TabOrder = %d\r\n"
                "    object Label%d: TLabel\r\n      Left = 8\r\n      Top = 8\r\n      Width = 60\r\n"
                "      Caption = 'Name of the customer'\r\n      Font.Charset = DEFAULT_CHARSET\r\n"
                "      Font.Color = clGrayText\r\n      Font.Height = -13\r\n      Font.Name = 'Segoe UI'\r\n"
                "      Font.Style = [fsBold]\r\n      ParentFont = False\r\n    end\r\n"
                "    object Edit%d: TEdit\r\n      Left = 80\r\n      Top = 5\r\n      Width = 121\r\n"
                "      Height = 21\r\n      TabOrder = 0\r\n      Text = 'Edit%d'\r\n"
                "      OnChange = EditChange\r\n    end\r\n"
                "    object Memo%d: TMemo\r\n      Left = 8\r\n      Top = 40\r\n      Lines.Strings = (\r\n"
                "        'First line of the notes'\r\n        'Second line, a little longer than the first' +\r\n"
                "          ' and continued')\r\n      TabOrder = 1\r\n    end\r\n"
                "    object Image%d: TImage\r\n      Picture.Data = {\r\n"
                "        07544269746D61703E0E0000424D3E0E00000000000036000000280000002E00\r\n"
                "        0000180000000100180000000000080E0000000000000000000000000000}\r\n    end\r\n"
                "    object Grid%d: TDBGrid\r\n      Columns = <\r\n        item\r\n"
                "          FieldName = 'NAME'\r\n          Width = 120\r\n          Visible = True\r\n"
                "        end\r\n        item\r\n          FieldName = 'TOTAL'\r\n"
                "          Title.Font.Color = clHighlight\r\n        end>\r\n    end\r\n  end\r\n",
                i, i % 640, i % 480, i, colour, i, i, i, i, i, i, i);
            out += block;
        }
        // Closes Form1, which the header opened; the panels in between close themselves.
        out += "end\r\n";
        return out;
    }();
    return text;
}

void BM_ParseForm(benchmark::State& state) {
    const std::string& text = GeneratedForm();
    for (auto _ : state) {
        // Declared inside the loop, so freeing the parsed tree is timed along with building it.
        FormParse parse = ParseForm(text);
        benchmark::DoNotOptimize(parse);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseForm)->Unit(benchmark::kMillisecond);

// Parse and resolve: what audit does with a form once it is read.
void BM_AuditForm(benchmark::State& state) {
    const std::string& text = GeneratedForm();
    std::size_t checks = 0;
    for (auto _ : state) {
        const FormParse parse = ParseForm(text);
        // The audit works on the tree that parse owns, so parse has to live until the call is
        // over. Summing the sizes gives the results a use that outlasts the loop.
        checks += AuditForm(*parse.root, {}).size();
    }
    benchmark::DoNotOptimize(checks);
    // Counts the same bytes as BM_ParseForm on the same text, so the difference in time per
    // iteration between the two is roughly the cost of the audit step.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AuditForm)->Unit(benchmark::kMillisecond);

} // namespace
