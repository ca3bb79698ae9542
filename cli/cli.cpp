#include "cli/cli.h"

#include "cli/audit.h"
#include "cli/go_run.h"
#include "cli/lsp/run.h"
#include "cli/options.h"
#include "cli/ordered_jobs.h"
#include "cli/output.h"
#include "cli/palette.h"
#include "cli/platform.h"
#include "cli/records.h"
#include "cli/scan_text.h"
#include "core/catalogues.h"
#include "core/colour_scan.h"
#include "core/idents.h"
#include "core/nearest.h"
#include "core/notation.h"
#include "core/search_match.h"
#include "core/text.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#ifndef TINTLORE_VERSION
#define TINTLORE_VERSION "unknown"
#endif

namespace fs = std::filesystem;

namespace tintlore::cli {

namespace {

constexpr std::string_view Program = "tintlore-cli";
constexpr std::string_view Hint = " (see 'tintlore-cli --help')";
constexpr std::string_view StdinName = "<stdin>";

// No colour text is longer; a longer one is refused before any of it is echoed back.
constexpr std::size_t MaxTextBytes = 64;

// "$" and the hex-8 value of each row of the identifier table, as its names show their value.
std::u16string_view IdentValueText(std::size_t row) {
    static const std::vector<std::u16string> texts = [] {
        std::vector<std::u16string> all;
        for (const ColorIdent& ident : ColorIdentTable())
            all.push_back(u"$" + FormatHex8(AsUnsigned(ident.value)));
        return all;
    }();
    return texts[row];
}

// The names of a colour. Scans and long inputs repeat colours, so recent ones are kept in a small
// table of slots, each reused in place: a stream of colours that never repeat costs no allocation.
// A colour may sit in any of the few slots of its set, so two frequent colours whose hashes meet
// do not evict each other on every hit and search again and again.
class Namer {
public:
    Namer(std::size_t k, int catalogue) : k_(k), catalogue_(catalogue), slots_(SlotCount) {}

    // `transparent`: an FMX value with alpha 0, which shows nothing whatever its RGB. The answer stays
    // valid until the next call.
    const ColourNames& Describe(TColor colour, bool transparent = false) {
        const std::uint64_t key = AsUnsigned(colour) | (transparent ? std::uint64_t{1} << 32 : 0);
        Slot* set = &slots_[((key * 0x9E3779B97F4A7C15u) >> (64 - SetBits)) * Ways];
        Slot* slot = set;
        for (int way = 0; way < Ways; ++way) {
            if (set[way].key == key) {
                set[way].used = ++clock_;
                return set[way].names;
            }
            if (set[way].used < slot->used) slot = &set[way];
        }
        // The least recently used slot of the set takes the new colour.
        slot->key = key;
        slot->used = ++clock_;
        Fill(slot->names, colour, transparent);
        return slot->names;
    }

private:
    static constexpr int SetBits = 10, Ways = 4;
    static constexpr std::size_t SlotCount = (std::size_t{1} << SetBits) * Ways;

    struct Slot {
        std::uint64_t key = ~std::uint64_t{0};
        std::uint64_t used = 0; // clock_ at the last use
        ColourNames names;
    };

    void Fill(ColourNames& result, TColor colour, bool transparent) const {
        result.names.clear();
        result.printed.clear();
        if (transparent) {
            // Only the catalogues' own transparent items (Null, claNull) name such a value.
            result.kind = ColourKind::Transparent;
            for (const CatalogueEntry& entry : CatalogueEntries())
                if (entry.alpha == 0 && entry.colour == colour &&
                    (catalogue_ == 0 || entry.catalogue == catalogue_))
                    result.names.push_back(
                        {entry.catalogue, entry.position, entry.name, entry.value, std::nullopt});
            return;
        }
        Naming& naming = naming_;
        NameColour(colour, k_, catalogue_, naming);
        result.kind = naming.kind == NamingKind::Exact         ? ColourKind::Exact
                      : naming.kind == NamingKind::Approximate ? ColourKind::Nearest
                                                               : ColourKind::Unmeasurable;
        // The identifier table names a value exactly or not at all, and only when all catalogues count.
        if (catalogue_ == 0 && naming.kind != NamingKind::Approximate) {
            const auto table = ColorIdentTable();
            for (std::size_t row = 0; row < table.size(); ++row) {
                if (table[row].value != colour) continue;
                result.names.push_back(
                    {0, static_cast<int>(row + 1), table[row].name, IdentValueText(row),
                     naming.kind == NamingKind::Exact ? std::optional<double>(0.0) : std::nullopt});
                break;
            }
        }
        for (const NamedMatch& match : naming.matches)
            result.names.push_back({match.entry.catalogue, match.entry.position, match.entry.name,
                                    match.entry.value, match.deltaE});
    }

    std::size_t k_;
    int catalogue_;
    std::vector<Slot> slots_;
    std::uint64_t clock_ = 0;
    mutable Naming naming_; // Fill's search answer, kept for its room
};

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

class Runner {
public:
    Runner(const Options& options, std::istream& in, std::ostream& out, std::ostream& err,
           const Terminal& terminal, bool swatches)
        : options_(options), in_(in), out_(out), err_(err), terminal_(terminal), swatches_(swatches),
          sink_(options.json ? MakeJsonSink(out_) : MakeTextSink(out_, swatches)) {}

    int Run() {
        switch (options_.command) {
        case Command::Convert: Convert(); break;
        case Command::Find: Find(); break;
        case Command::Nearest: Nearest(); break;
        case Command::Scan: Scan(); break;
        case Command::Palette: Palette(); break;
        case Command::Audit:
            if (RunAudit(options_, *sink_, out_,
                         {in_, [this](std::string_view cause) { Fail(cause); },
                          [this](std::string_view line) { Warn(line); }}))
                status_ = ExitSomeInputFailed;
            break;
        case Command::Lsp:
        case Command::None: break;
        }
        out_.Flush();
        if (out_.Failed()) {
            err_ << Program << ": cannot write the output"
                 << (out_.FailureCause().empty() ? "" : ": " + out_.FailureCause()) << '\n';
            err_.flush();
            return ExitUsage;
        }
        return status_;
    }

private:
    // One line on stderr that does not change the exit status.
    void Warn(std::string_view line) {
        out_.Flush();
        err_ << Program << ": " << line << '\n';
        err_.flush();
    }

    // One line of cause on stderr; what went to stdout before it is shown first.
    void Fail(std::string_view cause) {
        out_.Flush();
        err_ << Program << ": " << cause << '\n';
        err_.flush();
        status_ = ExitSomeInputFailed;
    }

    // ---- reading a colour text, for convert and nearest

    // `where`: "" for an argument, "<stdin>:N: " for a line of standard input.
    // GO's answer, valid until the next call, or nothing when the text is refused.
    const GoOutcome* ReadText(std::string_view input, const std::string& where) {
        auto refuse = [&](std::string_view why) -> const GoOutcome* {
            Fail(where + Quoted(input) + ": " + std::string(why));
            return nullptr;
        };
        const std::string_view text = TrimBlanks(input);
        if (text.empty()) {
            Fail(where + "empty text: give $RRGGBB, #RRGGBB, a number or a name");
            return nullptr;
        }
        if (text.size() > MaxTextBytes)
            return refuse("too long for a colour text (" + std::to_string(text.size()) + " bytes)");

        std::string goText(text);
        bool alpha = options_.alpha;
        int source = options_.source.value_or(0);
        if (text[0] == '#') {
            if (text.size() != 7 || !std::all_of(text.begin() + 1, text.end(), IsHexDigit))
                return refuse("#RRGGBB needs six hex digits");
            if (source != 0) return refuse("not an item or value of catalogue " + std::to_string(source));
            // CSS order is the window's $RRGGBB.
            goText[0] = '$';
            alpha = false;
        } else if (const auto named = ByName(FromUtf8(text), source)) {
            // A colour's name: the text the window would be given for it.
            goText = ToUtf8(named->text);
            source = named->source;
            alpha = false;
        } else if (source != 0) {
            if (!InCatalogue(FromUtf8(text), source))
                return refuse("not an item or value of catalogue " + std::to_string(source) +
                              " ('tintlore-cli find' lists them)");
        } else if (const auto why = OutOfRange(text)) {
            return refuse(*why);
        }

        GoOutcome& outcome = outcome_;
        RunGo(FromUtf8(goText), alpha, source, outcome);
        if (!outcome.Refused()) {
            // Digits beyond $RRGGBB ($AARRGGBB) are dropped by the conversion; the record stays true
            // only when its name comes from the whole number (clNone's "$1FFFFFFF").
            if (source == 0 && DropsDigits(text, alpha)) {
                const auto named = IdentToColor(outcome.name);
                if (!named || AsUnsigned(*named) != outcome.number)
                    return refuse(std::to_string(text.size() - 1) + " hex digits; GO reads " +
                                  (alpha ? "$AARRGGBB, eight," : "$RRGGBB, six (--alpha for $AARRGGBB),") +
                                  " and would drop the rest");
            }
            return &outcome;
        }
        for (const GoReport& report : outcome.reports) {
            std::string cause = where + Quoted(input) + ": ";
            switch (report.kind) {
            case GoReport::Kind::MessageDialog:
                cause += Escaped(ToUtf8(report.title) + " " + OneLine(report.text));
                break;
            case GoReport::Kind::ErrorBox: cause += Escaped(OneLine(report.text)); break;
            case GoReport::Kind::Beep:
                cause += "(beep) with Use Alpha the text needs \"$\" and eight hex digits";
                break;
            }
            Fail(cause);
        }
        return nullptr;
    }

    struct NamedText {
        std::u16string text; // what GO is given
        int source;          // the catalogue it is copied down from; 0: typed
    };

    // A name of the identifier table (clRed, clBtnFace) or of a catalogue (Red, clWebTomato, Tomato,
    // claTomato; so the CSS names too), case ignored; only catalogue `source` when one is given. Its
    // GO text is a catalogue item, copied down, or a value typed, whichever GO names with that very
    // name: "$RRGGBB" for an ordinary colour, the decimal for a system colour, "$" and eight digits
    // for clNone and clDefault.
    std::optional<NamedText> ByName(std::u16string_view text, int source) {
        if (text.empty() || !((text[0] | 0x20) >= u'a' && (text[0] | 0x20) <= u'z')) return std::nullopt;
        if (source == 0) {
            if (const auto value = IdentToColor(text)) {
                const std::uint32_t bits = AsUnsigned(*value);
                std::vector<std::u16string> candidates;
                if (TopByteOf(*value) == 0) {
                    std::u16string hex = FormatHex8(bits); // 00BBGGRR
                    candidates.push_back(u"$" + hex.substr(6, 2) + hex.substr(4, 2) + hex.substr(2, 2));
                }
                candidates.push_back(FromUtf8(std::to_string(bits)));
                candidates.push_back(u"$" + FormatHex8(bits));
                for (const std::u16string& candidate : candidates) {
                    RunGo(candidate, false, 0, outcome_);
                    if (!outcome_.Refused() && outcome_.panelColour == *value &&
                        EqualsIgnoringAsciiCase(outcome_.name, text))
                        return NamedText{candidate, 0};
                }
            }
        }
        for (int n = 1; n <= CatalogueCount; ++n) {
            if (source != 0 && n != source) continue;
            for (std::u16string_view item : Catalogue(n))
                if (EqualsIgnoringAsciiCase(SplitLookupItem(item).name, text))
                    return NamedText{std::u16string(item), n};
        }
        return std::nullopt;
    }

    static bool InCatalogue(std::u16string_view text, int source) {
        const bool item = text.find(u',') != std::u16string_view::npos;
        for (std::u16string_view entry : Catalogue(source))
            if (EqualsIgnoringAsciiCase(item ? entry : SplitLookupItem(entry).value, text)) return true;
        return false;
    }

    // "$" and more hex digits than the notation has.
    static bool DropsDigits(std::string_view text, bool alpha) {
        return text[0] == '$' && text.size() - 1 > (alpha ? 8u : 6u) &&
               std::all_of(text.begin() + 1, text.end(), IsHexDigit);
    }

    // A number GO would wrap to 32 bits; nothing when GO reads the text as written or refuses it by
    // itself.
    static std::optional<std::string> OutOfRange(std::string_view text) {
        if (text.find('$') != std::string_view::npos) return std::nullopt;
        std::int64_t number = 0;
        try {
            number = TextToInt64(FromUtf8(text));
        } catch (const EConvertError&) {
            return std::nullopt; // GO says so in its own words
        }
        if (number < -2147483648LL || number > 4294967295LL)
            return std::string("out of range: a colour number has 32 bits (-2147483648 to 4294967295)");
        return std::nullopt;
    }

    // ---- convert

    void Convert() {
        Namer namer(static_cast<std::size_t>(options_.k.value_or(3)), options_.catalogue.value_or(0));
        for (const std::string& operand : options_.operands) {
            if (out_.Failed()) return;
            if (operand != "-") {
                ConvertOne(operand, "", namer);
                continue;
            }
            if (terminal_.stdinIsFolder) {
                Fail(std::string(StdinName) + ": standard input is a folder");
                continue;
            }
            std::string line, where; // kept from line to line: no allocation per text
            std::size_t number = 0;
            bool any = false;
            while (!out_.Failed() && std::getline(in_, line)) {
                // One text a line; lines end at LF, CR LF or a lone CR (old Mac files, some pipes).
                std::string_view rest = line;
                if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
                for (;;) {
                    const std::size_t cr = rest.find('\r');
                    const std::string_view text = rest.substr(0, cr);
                    ++number;
                    if (!TrimBlanks(text).empty()) {
                        any = true;
                        where.assign(StdinName).append(":").append(std::to_string(number)).append(": ");
                        ConvertOne(text, where, namer);
                    }
                    if (cr == std::string_view::npos || out_.Failed()) break;
                    rest.remove_prefix(cr + 1);
                }
            }
            if (!any) Fail("no texts on standard input");
        }
    }

    void ConvertOne(std::string_view input, const std::string& where, Namer& namer) {
        const auto outcome = ReadText(input, where);
        if (!outcome) return;
        sink_->Write(ConvertRecord{input, outcome->resultLine, outcome->name, outcome->number,
                                   outcome->panelColour, namer.Describe(outcome->panelColour)});
    }

    // ---- find

    void Find() {
        const std::u16string needle = UpperForSearch(FromUtf8(options_.operands.front()));
        const int only = options_.catalogue.value_or(0);
        bool found = false;
        for (const CatalogueEntry& entry : CatalogueEntries()) {
            if (only != 0 && entry.catalogue != only) continue;
            if (!SearchBoxMatches(entry.item, needle)) continue;
            found = true;
            sink_->Write(FindRecord{entry});
        }
        // As grep: nothing found is a status of its own, with nothing said.
        if (!found) status_ = ExitSomeInputFailed;
    }

    // ---- nearest

    void Nearest() {
        const std::string& input = options_.operands.front();
        const auto outcome = ReadText(input, "");
        if (!outcome) return;
        const TColor colour = outcome->panelColour;
        const int catalogue = options_.catalogue.value_or(0);
        const Naming naming = NameColour(colour, static_cast<std::size_t>(options_.k.value_or(5)), catalogue);

        const std::u16string tableValue = u"$" + FormatHex8(AsUnsigned(colour));
        if (naming.kind == NamingKind::Unmeasurable) {
            const auto ident = catalogue == 0 ? ColorToIdent(colour) : std::nullopt;
            if (!ident) {
                Fail(Quoted(input) + ": " + ToUtf8(tableValue) + " has no RGB to measure and no name");
                return;
            }
            const NameRecord name{0, IdentRow(*ident), *ident, tableValue, std::nullopt};
            sink_->Write(NearestRecord{input, ColourKind::Unmeasurable, name, colour});
            return;
        }
        const ColourKind kind = naming.kind == NamingKind::Exact ? ColourKind::Exact : ColourKind::Nearest;
        if (naming.kind == NamingKind::Exact && catalogue == 0) {
            if (const auto ident = ColorToIdent(colour)) {
                const NameRecord name{0, IdentRow(*ident), *ident, tableValue, 0.0};
                sink_->Write(NearestRecord{input, kind, name, colour});
            }
        }
        for (const NamedMatch& match : naming.matches) {
            const NameRecord name{match.entry.catalogue, match.entry.position, match.entry.name,
                                  match.entry.value, match.deltaE};
            sink_->Write(
                NearestRecord{input, kind, name, match.entry.alpha == 0 ? clNone : match.entry.colour});
        }
    }

    static int IdentRow(std::u16string_view name) {
        const auto table = ColorIdentTable();
        for (std::size_t row = 0; row < table.size(); ++row)
            if (table[row].name == name) return static_cast<int>(row + 1);
        return 0;
    }

    // ---- scan

    static bool IsSourceFile(const fs::path& path) {
        std::string extension = PathText(path.extension());
        for (char& c : extension) c = static_cast<char>(FoldAsciiLetter(static_cast<char16_t>(c)));
        return extension == ".pas" || extension == ".dpr" || extension == ".inc" || extension == ".dfm" ||
               extension == ".fmx" || extension == ".lfm" || extension == ".pp" || extension == ".lpr";
    }

    // One thing to report, in command-line and walk order: a file or standard input to scan, or a
    // path that could not be read.
    struct ScanJob {
        enum class Kind { File, Stdin, Error } kind;
        fs::path path;
        std::string message;
    };

    // What a job found, kept until every job before it has been written.
    struct ScanResult {
        bool done = false;
        bool found = false;
        std::string out;
        std::string error; // one line of cause, or empty
    };

    // Hands each job to `add` as the walk finds it, so that scanning need not wait for the whole walk.
    void ScanJobs(const std::function<void(ScanJob)>& add) {
        auto error = [&](std::string message) { add({ScanJob::Kind::Error, {}, std::move(message)}); };
        // A file named on the command line is scanned whatever its extension.
        OperandFiles files(
            options_.hidden, IsSourceFile,
            [&](const fs::path& path) {
                add({ScanJob::Kind::File, path, {}});
            },
            error);
        for (const std::string& operand : options_.operands) {
            if (operand == "-") {
                if (terminal_.stdinIsFolder)
                    error(std::string(StdinName) + ": standard input is a folder");
                else
                    add({ScanJob::Kind::Stdin, {}, {}});
                continue;
            }
            files.Add(operand);
        }
    }

    // Files are scanned on every core while the walk goes on; records come out in job order all the
    // same. A job's records
    // wait in memory only while jobs before it are unfinished, and only up to StreamAfter: beyond
    // that the job waits for its turn and then writes as it goes.
    void Scan() {
        // Under the mutex: the walk appends to jobs and results (a deque keeps its elements in place).
        std::deque<ScanJob> jobs;
        std::deque<ScanResult> results;
        bool walked = false; // no more jobs will come
        std::mutex mutex;
        std::condition_variable turn;   // a job was written, or the walk added one or ended
        std::size_t head = 0;           // the first job not yet written
        std::size_t next = 0;           // the next job to take
        std::atomic<bool> stop{false};  // the output failed: no job is taken any more
        std::vector<std::string> spare; // written jobs' buffers, to be filled again: no fresh pages
        constexpr std::size_t StreamAfter = 1 << 20;

        // Under the lock: writes every finished job from the head on.
        auto writeDone = [&] {
            for (; head < results.size() && results[head].done; ++head) {
                ScanResult& result = results[head];
                out_.Write(result.out);
                if (!result.error.empty()) Fail(result.error);
                found_ = found_ || result.found;
                if (result.out.capacity() > 0 && spare.size() < 64) {
                    result.out.clear();
                    spare.push_back(std::move(result.out));
                }
                std::string().swap(result.out);
            }
            if (out_.Failed()) stop = true;
            turn.notify_all();
        };

        auto work = [&] {
            Namer namer(static_cast<std::size_t>(options_.k.value_or(1)), options_.catalogue.value_or(0));
            Output collected;
            const std::unique_ptr<Sink> sink =
                options_.json ? MakeJsonSink(collected) : MakeTextSink(collected, swatches_);
            // A job once taken is always finished, so no later job waits for its turn in vain.
            for (;;) {
                std::size_t i = 0;
                const ScanJob* taken = nullptr;
                {
                    std::unique_lock lock(mutex);
                    turn.wait(lock, [&] { return stop || next < jobs.size() || walked; });
                    if (stop || next == jobs.size()) break;
                    i = next++;
                    taken = &jobs[i];
                }
                bool found = false;
                // A job with much to say writes it itself once it is at the head.
                auto drain = [&] {
                    if (collected.Raw().size() < StreamAfter) return;
                    std::unique_lock lock(mutex);
                    turn.wait(lock, [&] { return head == i; });
                    out_.Write(collected.Raw());
                    collected.Raw().clear();
                };
                std::string error;
                const ScanJob& job = *taken;
                if (job.kind == ScanJob::Kind::Error) {
                    error = job.message;
                } else {
                    const std::string where =
                        job.kind == ScanJob::Kind::Stdin ? std::string(StdinName) : PathText(job.path);
                    error = ScanOne(job, where, [&](const ScanHit& hit) {
                        found = true;
                        const TColor colour = VisibleColourOf(hit);
                        // FMX alpha 0 shows nothing: no swatch, no colour names.
                        const auto* alpha = std::get_if<AlphaColor>(&hit.value);
                        const bool transparent = alpha != nullptr && alpha->Alpha() == 0;
                        sink->Write(ScanRecord{where, hit.line, hit.column, hit.text, hit.Notation(),
                                               hit.Bits(), colour, transparent,
                                               namer.Describe(colour, transparent)});
                        drain();
                    });
                }
                std::lock_guard lock(mutex);
                if (head == i) {
                    // Its turn already: written from here, and the buffer kept for the next job.
                    out_.Write(collected.Raw());
                } else {
                    results[i].out.swap(collected.Raw());
                    if (!spare.empty()) {
                        collected.Raw().swap(spare.back());
                        spare.pop_back();
                    }
                }
                collected.Raw().clear();
                results[i].error = std::move(error);
                results[i].found = found;
                results[i].done = true;
                writeDone();
            }
        };

        auto walk = [&] {
            ScanJobs([&](ScanJob job) {
                std::lock_guard lock(mutex);
                jobs.push_back(std::move(job));
                results.emplace_back();
                turn.notify_all();
            });
        };
        WorkWhileFinding(work, walk, mutex, turn, walked);

        // As grep and find: no colour at all is a status of its own.
        if (!found_ && status_ == ExitOk) status_ = ExitSomeInputFailed;
    }

    // ---- palette

    // A file's hits until the files before it are taken; their texts are kept one after another in
    // `texts`, and each hit's text is pointed there when it is taken.
    struct PaletteFile {
        std::string where, error, texts;
        std::vector<ScanHit> hits;
    };

    // The same walk and reading as scan, on every core, the files taken in walk order; the clusters
    // come once all is read.
    void Palette() {
        PaletteCollector collector(options_.verbose);
        RunJobsInOrder<ScanJob, PaletteFile>(
            [&](const std::function<void(ScanJob)>& add) { ScanJobs(add); },
            [&](const ScanJob& job) {
                PaletteFile file;
                if (job.kind == ScanJob::Kind::Error) {
                    file.error = job.message;
                    return file;
                }
                file.where = job.kind == ScanJob::Kind::Stdin ? std::string(StdinName) : PathText(job.path);
                file.error = ScanOne(job, file.where, [&](const ScanHit& hit) {
                    file.texts += hit.text;
                    file.hits.push_back(hit);
                });
                return file;
            },
            [&](PaletteFile& file) {
                std::size_t at = 0;
                for (ScanHit& hit : file.hits) {
                    hit.text = std::string_view(file.texts).substr(at, hit.text.size());
                    at += hit.text.size();
                    collector.Add(file.where, hit);
                }
                if (!file.error.empty()) Fail(file.error);
            });
        const std::vector<PaletteColour>& colours = collector.Colours();
        const std::vector<PaletteCluster> clusters =
            ClusterPalette(colours, options_.within.value_or(DefaultWithin));

        Namer namer(static_cast<std::size_t>(options_.k.value_or(1)), options_.catalogue.value_or(0));
        std::vector<ColourNames> names;
        std::vector<PaletteLocationRecord> locations;
        std::vector<PaletteMemberRecord> members;
        for (std::size_t c = 0; c < clusters.size() && !out_.Failed(); ++c) {
            const PaletteCluster& cluster = clusters[c];
            // Filled first and then pointed into, so that no vector moves under a record.
            names.clear();
            locations.clear();
            for (const PaletteMember& member : cluster.members) {
                const PaletteColour& colour = colours[member.colour];
                names.push_back(namer.Describe(colour.key.colour, colour.key.Transparent()));
                for (const PaletteLocation& at : colour.locations)
                    locations.push_back({collector.Files()[at.file], at.line, at.column, at.text});
            }
            members.clear();
            std::size_t first = 0;
            for (std::size_t m = 0; m < cluster.members.size(); ++m) {
                const PaletteColour& colour = colours[cluster.members[m].colour];
                members.push_back({colour.key.colour, colour.key.alpha, colour.uses,
                                   cluster.members[m].deltaE, names[m],
                                   std::span(locations).subspan(first, colour.locations.size())});
                first += colour.locations.size();
            }
            sink_->Write(PaletteRecord{c + 1, cluster.uses, members, options_.verbose});
        }
        // As scan: no colour at all is a status of its own.
        if (colours.empty() && status_ == ExitOk) status_ = ExitSomeInputFailed;
    }

    // Scans one file or standard input; the one line of cause when it cannot be read.
    std::string ScanOne(const ScanJob& job, const std::string& where,
                        const std::function<void(const ScanHit&)>& onHit) {
        std::string error;
        ScanTextResult result;
        if (job.kind == ScanJob::Kind::Stdin) {
            result = ScanText(
                [&](char* into, std::size_t size, std::string& e) -> std::ptrdiff_t {
                    in_.read(into, static_cast<std::streamsize>(size));
                    if (in_.bad()) {
                        e = "cannot read standard input";
                        return -1;
                    }
                    return static_cast<std::ptrdiff_t>(in_.gcount());
                },
                onHit, error);
        } else {
            InputFile file;
            if (!file.Open(job.path, error)) return Escaped(where) + ": " + error;
            std::string extension = PathText(job.path.extension());
            for (char& c : extension) c = static_cast<char>(FoldAsciiLetter(static_cast<char16_t>(c)));
            result = ScanText(
                [&](char* into, std::size_t size, std::string& e) { return file.Read(into, size, e); }, onHit,
                error, extension == ".fmx");
        }
        if (result == ScanTextResult::BinaryForm)
            return Escaped(where) +
                   ": binary form file (it begins with TPF0); save it as text (Text DFM) to scan it";
        if (result == ScanTextResult::ReadError) return Escaped(where) + ": " + error;
        return {};
    }

    const Options& options_;
    std::istream& in_;
    Output out_;
    std::ostream& err_;
    const Terminal& terminal_;
    bool swatches_;
    GoOutcome outcome_; // ReadText's answer, kept from text to text
    std::unique_ptr<Sink> sink_;
    int status_ = ExitOk;
    bool found_ = false;
};

} // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const Terminal& terminal) {
    Options options;
    auto usage = [&](const std::string& message) {
        err << Program << ": " << message << Hint << '\n';
        return ExitUsage;
    };
    if (const auto error = ParseArguments(args, options)) return usage(error->message);
    auto write = [&](const std::string& text) {
        out << text;
        out.flush();
        if (!out) {
            err << Program << ": cannot write the output\n";
            return ExitUsage;
        }
        return ExitOk;
    };
    if (options.help) return write(HelpText(options.command));
    if (options.version) return write(std::string(Program) + " " + TINTLORE_VERSION + "\n");
    if (options.command == Command::None) return usage("no command given");
    if (const auto error = CheckOptionsFit(options)) return usage(error->message);
    if (options.command == Command::Lsp) return RunLsp(in, out);

    // An explicit --color outranks the environment (no-color.org); auto asks the terminal and it.
    const bool automatic = terminal.stdoutIsTerminal && !terminal.noColor && !terminal.dumb;
    const bool swatches =
        !options.json && (options.colorGiven ? options.color == ColorWhen::Always ||
                                                   (options.color == ColorWhen::Auto && automatic)
                                             : automatic);
    Runner runner(options, in, out, err, terminal, swatches);
    return runner.Run();
}

} // namespace tintlore::cli
