/*
 * Gathers the form files under the operands, parses one at a time and writes a record for each
 * contrast check that fails. A form whose root is marked inherited is first merged with its
 * ancestors: the class declaration in the Pascal unit beside it names the parent class, and an
 * index of the collected forms' first lines leads from that class to a file. An ancestor is
 * therefore found only among the forms being audited. The file list must be complete before the
 * first audit, because that index is built from it once, on first need.
 */
#include "cli/audit.h"

#include "cli/output.h"
#include "cli/platform.h"
#include "cli/records.h"
#include "cli/scan_text.h"
#include "core/form_audit.h"
#include "core/form_text.h"

#include <map>
#include <memory>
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

// Folds ASCII letters only, so the result doesn't depend on the locale and other bytes pass
// unchanged: "Main.DFM" gives ".dfm".
std::string LowerExtension(const fs::path& path) {
    std::string extension = PathText(path.extension());
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

bool IsFormFile(const fs::path& path) {
    const std::string extension = LowerExtension(path);
    return extension == ".dfm" || extension == ".lfm" || extension == ".fmx";
}

// Whatever is neither .lfm nor .fmx counts as VCL, including a file with another extension or
// none.
FormDialect DialectOf(const fs::path& path) {
    const std::string extension = LowerExtension(path);
    return extension == ".lfm"   ? FormDialect::Lazarus
           : extension == ".fmx" ? FormDialect::Fmx
                                 : FormDialect::Vcl;
}

// Keeps the byte length, so an offset found in the lowered copy is valid in the original too;
// AncestorClass relies on that.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// A form read and parsed; the tree views into `text`.
struct LoadedForm {
    // Must stay unchanged and in place while the tree is in use. Moving the struct could move a
    // short string's characters and leave the views dangling.
    std::string text;
    FormParse parse;
};

class Auditor {
public:
    Auditor(const Options& options, Sink& sink, Output& out,
            const std::function<void(std::string_view)>& fail)
        : options_(options), sink_(sink), out_(out), fail_(fail) {}

    bool Run() {
        std::vector<fs::path> files;
        Collect(files);
        // Points at a local of Run, so FormOfClass may be called only while Run is active.
        forms_ = &files;
        for (const fs::path& path : files) {
            // Once the output has failed, further records would be lost, so the remaining forms
            // aren't read.
            if (out_.Failed()) break;
            AuditOne(path);
        }
        // Tells of failed contrast checks only; a form that couldn't be loaded is reported through
        // fail_ and doesn't change this result.
        return anyFailed_;
    }

private:
    void Collect(std::vector<fs::path>& files) {
        OperandFiles operands(
            options_.hidden, IsFormFile, [&](const fs::path& path) { files.push_back(path); },
            [&](const std::string& message) { fail_(message); });
        for (const std::string& operand : options_.operands) operands.Add(operand);
    }

    // Reads and parses a form; the one line of cause when that fails.
    std::optional<std::string> Load(const fs::path& path, LoadedForm& form) {
        const std::string where = Escaped(PathText(path));
        InputFile file;
        std::string error;
        if (!file.Open(path, error)) return where + ": " + error;
        const ReadTextResult result = ReadWholeText(
            [&](char* into, std::size_t size, std::string& e) { return file.Read(into, size, e); },
            MaxFormBytes, form.text, error);
        switch (result) {
        case ReadTextResult::BinaryForm:
            return where + ": binary form file (it begins with TPF0); save it as text (Text DFM) to audit it";
        case ReadTextResult::ReadError: return where + ": " + error;
        case ReadTextResult::TooLarge:
            return where + ": larger than " + std::to_string(MaxFormBytes >> 20) + " MB; not read as a form";
        case ReadTextResult::Read: break;
        }
        // Parsed only after the text is fully read, since the tree refers to that buffer.
        form.parse = ParseForm(form.text);
        if (form.parse.error)
            return where + ":" + std::to_string(form.parse.error->line) + ":" +
                   std::to_string(form.parse.error->column) + ": not a text form: " + form.parse.error->cause;
        return std::nullopt;
    }

    void AuditOne(const fs::path& path) {
        if (const auto error = Load(path, current_)) {
            fail_(*error);
            return;
        }
        const FormObject& root = *current_.parse.root;
        const FormObject* tree = &root;
        // Declared outside the branch because `tree` may point at it until AuditForm returns.
        FormObject merged;
        std::string note;
        if (root.kind == FormObjectKind::Inherited) {
            // Without an ancestor the form is still audited by its own properties, and `note`
            // travels with each of its records to say what was left out.
            if (const auto ancestor = Ancestry(path, root.className, 0, note)) {
                merged = MergeInherited(*ancestor, root);
                tree = &merged;
            }
        }
        AuditSettings settings;
        settings.dialect = DialectOf(path);
        settings.minRatio = options_.minRatio;
        const std::string where = PathText(path);
        AuditForm(*tree, settings, [&](const ContrastCheck& check) {
            if (check.Passes()) return;
            anyFailed_ = true;
            sink_.Write(AuditRecord{where, check, note});
        });
    }

    // The form a class's ancestor form shows, its own ancestors merged in; nothing, with a note, when
    // the ancestor cannot be found.
    std::optional<FormObject> Ancestry(const fs::path& form, std::string_view className, int depth,
                                       std::string& note) {
        // Recursion goes from the form towards its oldest ancestor, and merging happens on the way
        // back, so each descendant is laid over the complete result for its parent.
        const auto ancestorClass = AncestorClass(form, className);
        if (!ancestorClass) {
            note =
                "no class declaration of " + std::string(className) + " beside the form; ancestor not used";
            return std::nullopt;
        }
        const fs::path* ancestorPath = FormOfClass(*ancestorClass);
        // The form's own parent is looked up at depth 0, so at most 16 ancestors are merged
        // (depths 0 to 15). A class that leads back to itself ends here with a note.
        if (ancestorPath == nullptr || depth >= MaxAncestry) {
            note = "ancestor form of " + *ancestorClass + " not found; its properties are class defaults";
            return std::nullopt;
        }
        LoadedForm* ancestor = Ancestor(*ancestorPath);
        if (ancestor == nullptr) {
            note =
                "ancestor form " + PathText(*ancestorPath) + " not read; its properties are class defaults";
            return std::nullopt;
        }
        const FormObject& root = *ancestor->parse.root;
        // Returns a copy of the tree whose views still refer to the ancestor's text; ancestors_
        // keeps that text for the auditor's whole life.
        if (root.kind != FormObjectKind::Inherited) return root;
        auto further = Ancestry(*ancestorPath, root.className, depth + 1, note);
        // A gap further up doesn't discard what was found. If C descends from B and B from a
        // missing A, C is merged with B's own properties and the note names A.
        return further ? MergeInherited(*further, root) : root;
    }

    // The class named in "TForm2 = class(TForm1)" in the unit beside the form.
    std::optional<std::string> AncestorClass(const fs::path& form, std::string_view className) {
        // Spellings differ in case for file systems that distinguish it. A unit that can't be
        // read, or has no matching declaration, passes the search on to the next extension.
        for (const char* extension : {".pas", ".PAS", ".Pas", ".pp"}) {
            fs::path unit = form;
            unit.replace_extension(extension);
            InputFile file;
            std::string error, text;
            if (!file.Open(unit, error)) continue;
            if (ReadWholeText(
                    [&](char* into, std::size_t size, std::string& e) { return file.Read(into, size, e); },
                    MaxFormBytes, text, error) != ReadTextResult::Read)
                continue;
            const std::string lower = Lower(text), wanted = Lower(className);
            for (std::size_t at = lower.find(wanted); at != std::string::npos;
                 at = lower.find(wanted, at + 1)) {
                auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
                // The name must stand alone: for TForm2, both TMyTForm2 and Unit1.TForm2 are
                // passed over here, and TForm21 by the check after it.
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
                // A forward declaration such as "TForm2 = class;" stops here, and the search goes
                // on to the full declaration.
                if (i >= lower.size() || lower[i] != '(') continue;
                ++i;
                blanks();
                const std::size_t start = i;
                while (i < lower.size() && (word(lower[i]) || lower[i] == '.')) ++i;
                if (i == start) continue;
                // Cut from the original text to keep its spelling for the notes. A unit prefix is
                // then dropped: "class(Unit1.TForm1)" gives "TForm1".
                std::string ancestor = text.substr(start, i - start);
                if (const auto dot = ancestor.rfind('.'); dot != std::string::npos)
                    ancestor.erase(0, dot + 1);
                return ancestor;
            }
        }
        return std::nullopt;
    }

    // The form among those audited whose root object has this class.
    const fs::path* FormOfClass(const std::string& className) {
        // Built once, at the first inherited form, so a run without any never opens the files for
        // this. The map isn't changed afterwards, which keeps the returned pointers valid.
        if (!rootClasses_) {
            rootClasses_.emplace();
            for (const fs::path& path : *forms_) {
                // The root's header is on the form's first lines.
                InputFile file;
                std::string error;
                if (!file.Open(path, error)) continue;
                std::string head(4096, '\0');
                std::size_t length = 0;
                // One read may deliver less than asked for, so reading repeats until 4096 bytes
                // are in, the file ends or an error occurs.
                while (length < head.size()) {
                    const std::ptrdiff_t n = file.Read(head.data() + length, head.size() - length, error);
                    if (n <= 0) break;
                    length += static_cast<std::size_t>(n);
                }
                head.resize(length);
                // The UTF-8 byte order mark is dropped.
                if (head.starts_with("\xEF\xBB\xBF")) head.erase(0, 3);
                const std::size_t colon = head.find(':');
                const std::size_t lineEnd = head.find_first_of("\r\n");
                // A first line without a colon names no class in the form "name: class", so the
                // file can't serve as an ancestor.
                if (colon == std::string::npos || colon > lineEnd) continue;
                std::size_t start = colon + 1;
                while (start < lineEnd && head[start] == ' ') ++start;
                std::size_t end = start;
                while (end < lineEnd && head[end] != ' ' && head[end] != '[') ++end;
                // "inherited Form2: TForm2" is stored under "tform2". When two forms share a root
                // class, emplace keeps the first in the collected order.
                rootClasses_->emplace(Lower(head.substr(start, end - start)), path);
            }
        }
        const auto found = rootClasses_->find(Lower(className));
        return found == rootClasses_->end() ? nullptr : &found->second;
    }

    LoadedForm* Ancestor(const fs::path& path) {
        const std::string key = PathText(path);
        auto found = ancestors_.find(key);
        if (found == ancestors_.end()) {
            auto form = std::make_unique<LoadedForm>();
            // Load returns a cause on failure, so a value here means the form is unusable. The
            // null is cached as well, and a broken ancestor is tried only once however many forms
            // descend from it.
            if (Load(path, *form)) form.reset();
            found = ancestors_.emplace(key, std::move(form)).first;
        }
        return found->second.get();
    }

    const Options& options_;
    Sink& sink_;
    Output& out_;
    const std::function<void(std::string_view)>& fail_;
    const std::vector<fs::path>* forms_ = nullptr;
    LoadedForm current_; // its text buffer kept from form to form
    std::optional<std::map<std::string, fs::path>> rootClasses_;
    std::map<std::string, std::unique_ptr<LoadedForm>> ancestors_;
    bool anyFailed_ = false;
};

} // namespace

bool RunAudit(const Options& options, Sink& sink, Output& out,
              const std::function<void(std::string_view)>& fail) {
    return Auditor(options, sink, out, fail).Run();
}

} // namespace tintlore::cli
