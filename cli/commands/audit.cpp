// tintlore-cli audit: the contrast of each text-showing control in text forms.

#include "cli/commands.h"
#include "cli/ordered_jobs.h"
#include "cli/output.h"
#include "cli/platform.h"
#include "cli/records.h"
#include "cli/reporter.h"
#include "cli/scan_text.h"
#include "core/form_audit.h"
#include "core/form_text.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tintlore::cli {

namespace {

// A form is read whole, since its tree is; none comes near this.
constexpr std::size_t MaxFormBytes = std::size_t{64} << 20;
// Ancestors of ancestors, as deep as a real project goes, and no loop for ever.
constexpr int MaxAncestry = 16;

bool IsFormFile(std::string_view name) {
    const std::string extension = LowerExtension(name);
    return extension == ".dfm" || extension == ".lfm" || extension == ".fmx";
}

FormDialect DialectOf(const fs::path& path) {
    const std::string extension = LowerExtension(PathText(path));
    return extension == ".lfm"   ? FormDialect::Lazarus
           : extension == ".fmx" ? FormDialect::Fmx
                                 : FormDialect::Vcl;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// A form read and parsed; the tree views into `text`.
struct LoadedForm {
    std::string text;
    FormParse parse;
};

// The guess for a form on standard input, which has no extension: FMX forms and the LCL's write
// properties the VCL's never do.
FormDialect DialectOfText(std::string_view text) {
    const std::string_view head = text.substr(0, 1 << 16);
    if (head.find("DesignerMasterStyle") != std::string_view::npos ||
        head.find("TextSettings.") != std::string_view::npos ||
        head.find("FormFactor.") != std::string_view::npos)
        return FormDialect::Fmx;
    if (head.find("LCLVersion") != std::string_view::npos ||
        head.find("DesignTimePPI") != std::string_view::npos)
        return FormDialect::Lazarus;
    return FormDialect::Vcl;
}

// Reads and parses a form (standard input without a path); the one line of cause when that fails.
std::optional<std::string> Load(const std::optional<fs::path>& path, std::istream& in, LoadedForm& form) {
    const std::string where = path ? Escaped(PathText(*path)) : std::string(StdinName);
    std::string error;
    ReadTextResult result;
    if (path) {
        InputFile file;
        if (!file.Open(PathText(*path), error)) return where + ": " + error;
        result = ReadWholeText(
            [&](char* into, std::size_t size, std::string& e) { return file.Read(into, size, e); },
            MaxFormBytes, form.text, error);
    } else {
        result = ReadWholeText(StdinPieces(in), MaxFormBytes, form.text, error);
    }
    switch (result) {
    case ReadTextResult::BinaryForm:
        return where + ": binary form file (it begins with TPF0); save it as text (Text DFM) to audit it";
    case ReadTextResult::ReadError: return where + ": " + error;
    case ReadTextResult::TooLarge:
        return where + ": larger than " + std::to_string(MaxFormBytes >> 20) + " MB; not read as a form";
    case ReadTextResult::Read: break;
    }
    form.parse = ParseForm(form.text);
    if (form.parse.error)
        return where + ":" + std::to_string(form.parse.error->line) + ":" +
               std::to_string(form.parse.error->column) + ": not a text form: " + form.parse.error->cause;
    return std::nullopt;
}

// The forms of the run as ancestors and frames: which form shows a class, and each such form read
// once. Every thread asks; the answers are made under a lock and never change after.
class FormLibrary {
public:
    explicit FormLibrary(const std::vector<fs::path>& forms) : forms_(forms) {}

    // The form among those audited whose root object has this class.
    const fs::path* FormOfClass(const std::string& className) {
        std::lock_guard lock(mutex_);
        if (!rootClasses_) {
            rootClasses_.emplace();
            for (const fs::path& path : forms_) {
                // The root's header is on the form's first lines.
                InputFile file;
                std::string error;
                if (!file.Open(PathText(path), error)) continue;
                std::string head(4096, '\0');
                std::size_t length = 0;
                while (length < head.size()) {
                    const std::ptrdiff_t n = file.Read(head.data() + length, head.size() - length, error);
                    if (n <= 0) break;
                    length += static_cast<std::size_t>(n);
                }
                head.resize(length);
                if (head.starts_with("\xEF\xBB\xBF")) head.erase(0, 3);
                const std::size_t colon = head.find(':');
                const std::size_t lineEnd = head.find_first_of("\r\n");
                if (colon == std::string::npos || colon > lineEnd) continue;
                std::size_t start = colon + 1;
                while (start < lineEnd && head[start] == ' ') ++start;
                std::size_t end = start;
                while (end < lineEnd && head[end] != ' ' && head[end] != '[') ++end;
                rootClasses_->emplace(Lower(head.substr(start, end - start)), path);
            }
        }
        const auto found = rootClasses_->find(Lower(className));
        return found == rootClasses_->end() ? nullptr : &found->second;
    }

    // The form at `path` read and parsed, or null when it cannot be.
    const LoadedForm* Ancestor(const fs::path& path, std::istream& in) {
        std::lock_guard lock(mutex_);
        const std::string key = PathText(path);
        auto found = ancestors_.find(key);
        if (found == ancestors_.end()) {
            auto form = std::make_unique<LoadedForm>();
            if (Load(path, in, *form)) form.reset();
            found = ancestors_.emplace(key, std::move(form)).first;
        }
        return found->second.get();
    }

private:
    const std::vector<fs::path>& forms_;
    std::mutex mutex_;
    std::optional<std::map<std::string, fs::path>> rootClasses_;
    std::map<std::string, std::unique_ptr<LoadedForm>> ancestors_;
};

struct Totals {
    std::size_t forms = 0, unread = 0, passed = 0, failed = 0;
    std::array<std::size_t, 4> unchecked{}; // by UncheckedReason

    Totals& operator+=(const Totals& more) {
        forms += more.forms;
        unread += more.unread;
        passed += more.passed;
        failed += more.failed;
        for (std::size_t r = 0; r < unchecked.size(); ++r) unchecked[r] += more.unchecked[r];
        return *this;
    }
};

// What one form's audit came to, kept until every form before it has been written.
struct FormResult {
    std::vector<std::string> warnings; // lines for standard error, before the records
    std::string failure;               // the form could not be read: the one line of cause
    std::string out;                   // the failing controls' records
    Totals totals;
};

// One thread's auditing, with its own buffers and sink.
class FormAuditor {
public:
    FormAuditor(const Options& options, std::istream& in, const Reporter& reporter, FormLibrary& library)
        : options_(options), in_(in), library_(library), sink_(reporter.MakeSink(collected_)) {}

    // As a job of RunJobsInOrder.
    void operator()(const fs::path* path, FormResult& result, JobTurn&) { Audit(*path, result); }

    void Audit(const std::optional<fs::path>& path, FormResult& result) {
        // The sink writes straight into the result's buffer, whose room is reused from form to form.
        collected_.Raw().swap(result.out);
        AuditOne(path, result);
        collected_.Raw().swap(result.out);
    }

private:
    void AuditOne(const std::optional<fs::path>& path, FormResult& result) {
        if (auto error = Load(path, in_, current_)) {
            result.failure = std::move(*error);
            ++result.totals.unread;
            return;
        }
        Totals& totals = result.totals;
        ++totals.forms;
        const std::string where = path ? PathText(*path) : std::string(StdinName);
        if (const auto& trailing = current_.parse.trailing)
            result.warnings.push_back(Escaped(where) + ":" + std::to_string(trailing->line) + ":" +
                                      std::to_string(trailing->column) + ": " + trailing->cause);
        const FormObject& root = *current_.parse.root;
        const FormObject* tree = &root;
        FormObject resolved; // the tree with its ancestors and inline frames, when it has any
        std::string note;
        if (root.kind == FormObjectKind::Inherited && path) {
            if (const auto ancestor = Ancestry(*path, root.className, 0, note)) {
                resolved = MergeInherited(*ancestor, root);
                tree = &resolved;
            }
        } else if (root.kind == FormObjectKind::Inherited) {
            note = "ancestor of " + std::string(root.className) +
                   " not known on standard input; its properties are class defaults";
        }
        // Frames placed inline show their own form's controls and colours under what the host writes.
        if (HasInline(*tree)) {
            if (tree == &root) resolved = root;
            tree = &resolved;
            for (FormObject& child : resolved.children) ResolveInline(child, 0);
        }
        // Without its ancestor a pass proves nothing: what the ancestor writes may change both colours.
        const bool unresolved = !note.empty();
        if (unresolved) result.warnings.push_back(Escaped(where) + ": " + note);
        AuditSettings settings;
        settings.dialect = path ? DialectOf(*path) : DialectOfText(current_.text);
        settings.minRatio = options_.minRatio;
        settings.ancestorMissing = unresolved;
        settings.unchecked = [&](const FormObject&, UncheckedReason reason) {
            ++totals.unchecked[static_cast<std::size_t>(reason)];
        };
        AuditForm(*tree, settings, [&](const ContrastCheck& check) {
            if (check.Passes()) {
                if (unresolved)
                    ++totals.unchecked[static_cast<std::size_t>(UncheckedReason::AncestorNotFound)];
                else
                    ++totals.passed;
                return;
            }
            ++totals.failed;
            sink_->Write(AuditRecord{where, check, note});
        });
    }

    static bool HasInline(const FormObject& object) {
        return std::any_of(object.children.begin(), object.children.end(), [](const FormObject& child) {
            return child.kind == FormObjectKind::Inline || HasInline(child);
        });
    }

    // An inline frame whose own form is in the run takes that form's tree under what the host writes.
    void ResolveInline(FormObject& object, int depth) {
        if (object.kind == FormObjectKind::Inline && depth < MaxAncestry) {
            if (const fs::path* framePath = library_.FormOfClass(std::string(object.className))) {
                if (const LoadedForm* frame = library_.Ancestor(*framePath, in_)) {
                    const FormObject& frameRoot = *frame->parse.root;
                    std::string ignored;
                    std::optional<FormObject> base;
                    if (frameRoot.kind == FormObjectKind::Inherited)
                        if (auto further = Ancestry(*framePath, frameRoot.className, 0, ignored))
                            base = MergeInherited(*further, frameRoot);
                    object = MergeInherited(base ? *base : frameRoot, object);
                    ++depth;
                }
            }
        }
        for (FormObject& child : object.children) ResolveInline(child, depth);
    }

    // The form a class's ancestor form shows, its own ancestors merged in; nothing, with a note, when
    // the ancestor cannot be found.
    std::optional<FormObject> Ancestry(const fs::path& form, std::string_view className, int depth,
                                       std::string& note) {
        const auto ancestorClass = AncestorClass(form, className);
        if (!ancestorClass) {
            note =
                "no class declaration of " + std::string(className) + " beside the form; ancestor not used";
            return std::nullopt;
        }
        // The framework's own classes stream nothing: their defaults are the ancestor's properties.
        for (const char* framework : {"TForm", "TFrame", "TCustomForm", "TCustomFrame", "TDataModule"})
            if (EqualsAsciiNoCase(*ancestorClass, framework)) return std::nullopt;
        const fs::path* ancestorPath = library_.FormOfClass(*ancestorClass);
        if (ancestorPath == nullptr || depth >= MaxAncestry) {
            note = "ancestor form of " + *ancestorClass + " not found; its properties are class defaults";
            return std::nullopt;
        }
        const LoadedForm* ancestor = library_.Ancestor(*ancestorPath, in_);
        if (ancestor == nullptr) {
            note =
                "ancestor form " + PathText(*ancestorPath) + " not read; its properties are class defaults";
            return std::nullopt;
        }
        const FormObject& root = *ancestor->parse.root;
        if (root.kind != FormObjectKind::Inherited) return root;
        auto further = Ancestry(*ancestorPath, root.className, depth + 1, note);
        return further ? MergeInherited(*further, root) : root;
    }

    // The class named in "TForm2 = class(TForm1)" in the unit beside the form.
    std::optional<std::string> AncestorClass(const fs::path& form, std::string_view className) {
        for (const char* extension : {".pas", ".PAS", ".Pas", ".pp"}) {
            fs::path unit = form;
            unit.replace_extension(extension);
            InputFile file;
            std::string error, text;
            if (!file.Open(PathText(unit), error)) continue;
            if (ReadWholeText(
                    [&](char* into, std::size_t size, std::string& e) { return file.Read(into, size, e); },
                    MaxFormBytes, text, error) != ReadTextResult::Read)
                continue;
            const std::string lower = Lower(text), wanted = Lower(className);
            for (std::size_t at = lower.find(wanted); at != std::string::npos;
                 at = lower.find(wanted, at + 1)) {
                auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
                if (at > 0 && (word(lower[at - 1]) || lower[at - 1] == '.')) continue;
                std::size_t i = at + wanted.size();
                if (i < lower.size() && word(lower[i])) continue;
                auto blanks = [&] {
                    while (i < lower.size() && std::isspace(static_cast<unsigned char>(lower[i]))) ++i;
                };
                blanks();
                if (i >= lower.size() || lower[i] != '=') continue;
                ++i;
                blanks();
                if (lower.compare(i, 5, "class") != 0) continue;
                i += 5;
                blanks();
                if (i >= lower.size() || lower[i] != '(') continue;
                ++i;
                blanks();
                const std::size_t start = i;
                while (i < lower.size() && (word(lower[i]) || lower[i] == '.')) ++i;
                if (i == start) continue;
                std::string ancestor = text.substr(start, i - start);
                if (const auto dot = ancestor.rfind('.'); dot != std::string::npos)
                    ancestor.erase(0, dot + 1);
                return ancestor;
            }
        }
        return std::nullopt;
    }

    const Options& options_;
    std::istream& in_;
    FormLibrary& library_;
    LoadedForm current_; // its text buffer kept from form to form
    Output collected_;
    std::unique_ptr<Sink> sink_;
};

void Summary(Reporter& reporter, const Totals& totals) {
    std::size_t unchecked = 0;
    for (std::size_t n : totals.unchecked) unchecked += n;
    const std::size_t checked = totals.passed + totals.failed;
    if (totals.forms == 0 && totals.unread == 0) {
        reporter.Fail("no forms found (.dfm, .lfm, .fmx)");
        return;
    }
    // In the order of UncheckedReason.
    static constexpr std::array<std::string_view, 4> Reasons{
        "unknown colour", "unknown class", "style background not resolved", "ancestor not found"};
    const auto& byReason = totals.unchecked;
    auto count = [](std::size_t n, std::string_view what) {
        return std::to_string(n) + " " + std::string(what) + (n == 1 ? "" : "s");
    };
    std::string line = "audit: " + count(totals.forms, "form");
    if (totals.unread > 0) line += " (" + std::to_string(totals.unread) + " not read)";
    line += ", " + count(checked + unchecked, "control") + " with text: " + std::to_string(checked) +
            " checked (" + std::to_string(totals.passed) + " passed, " + std::to_string(totals.failed) +
            " failed), " + std::to_string(unchecked) + " unchecked";
    std::string reasons;
    for (std::size_t r = 0; r < Reasons.size(); ++r)
        if (byReason[r] > 0)
            reasons +=
                (reasons.empty() ? "" : ", ") + std::to_string(byReason[r]) + " " + std::string(Reasons[r]);
    if (!reasons.empty()) line += " (" + reasons + ")";
    reporter.Records().Write(AuditSummaryRecord{totals.forms, totals.unread, checked, totals.passed,
                                                totals.failed, byReason[0], byReason[1], byReason[2],
                                                byReason[3]});
    reporter.Out().Flush();
    reporter.Warn(line);
}

// Audits the forms under the operands, writing each failing control (and, with --json, the totals as
// a last record), in walk order: standard input first, then the forms on every core. Returns whether
// any control failed.
bool AuditAll(const Invocation& call, Reporter& reporter) {
    const Options& options = call.options;
    Totals totals;
    bool stdinToo = false;
    std::vector<fs::path> files;
    OperandFiles operands(
        options.hidden, IsFormFile,
        [&](const std::string& path, bool) { files.push_back(PathFromText(path)); },
        [&](const std::string& message) {
            reporter.Fail(message);
            ++totals.unread;
        });
    for (const std::string& operand : options.operands) {
        if (operand == "-")
            stdinToo = true;
        else
            operands.Add(operand);
    }

    FormLibrary library(files);
    auto take = [&](FormResult& result) {
        for (const std::string& warning : result.warnings) reporter.Warn(warning);
        if (!result.failure.empty()) reporter.Fail(result.failure);
        reporter.Out().Write(result.out);
        totals += result.totals;
        // Left ready for another form, its room kept.
        result.warnings.clear();
        result.failure.clear();
        result.out.clear();
        result.totals = {};
        return !reporter.Out().Failed();
    };
    if (stdinToo && !reporter.Out().Failed()) {
        FormResult result;
        FormAuditor(options, call.in, reporter, library).Audit(std::nullopt, result);
        take(result);
    }
    if (!reporter.Out().Failed())
        RunJobsInOrder<const fs::path*, FormResult>(
            [&](const std::function<void(const fs::path*)>& add) {
                for (const fs::path& path : files) add(&path);
            },
            [&] { return FormAuditor(options, call.in, reporter, library); }, take);
    Summary(reporter, totals);
    return totals.failed > 0;
}

} // namespace

int RunAudit(const Invocation& call) {
    Reporter reporter(call);
    if (AuditAll(call, reporter)) reporter.FailQuietly();
    return reporter.Finish();
}

} // namespace tintlore::cli
