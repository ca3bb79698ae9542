// tintlore-cli palette: the distinct colours scan finds, in clusters of near-duplicates.

#include "cli/palette.h"
#include "cli/commands.h"
#include "cli/namer.h"
#include "cli/ordered_jobs.h"
#include "cli/reporter.h"
#include "cli/source_jobs.h"

#include <span>
#include <string>
#include <vector>

namespace tintlore::cli {

namespace {

// A file's hits until the files before it are taken; their texts are kept one after another in
// `texts`, and each hit's text is pointed there when it is taken.
struct PaletteFile {
    std::string where, error, texts;
    std::vector<ScanHit> hits;
};

} // namespace

// The same walk and reading as scan, on every core, the files taken in walk order; the clusters
// come once all is read.
int RunPalette(const Invocation& call) {
    const Options& options = call.options;
    Reporter reporter(call);
    PaletteCollector collector(options.verbose);
    RunJobsInOrder<SourceJob, PaletteFile>(
        [&](const std::function<void(SourceJob)>& add) {
            FindSourceJobs(options, call.terminal.stdinIsFolder, add);
        },
        [&] {
            return [&](const SourceJob& job, PaletteFile& file, JobTurn&) {
                file.where = WhereOf(job);
                file.error = ScanSource(job, call.in, file.where, [&](const ScanHit& hit) {
                    file.texts += hit.text;
                    file.hits.push_back(hit);
                });
            };
        },
        [&](PaletteFile& file) {
            std::size_t at = 0;
            for (ScanHit& hit : file.hits) {
                hit.text = std::string_view(file.texts).substr(at, hit.text.size());
                at += hit.text.size();
                collector.Add(file.where, hit);
            }
            if (!file.error.empty()) reporter.Fail(file.error);
            file.texts.clear();
            file.hits.clear();
            return true;
        });
    const std::vector<PaletteColour>& colours = collector.Colours();
    const std::vector<PaletteCluster> clusters =
        ClusterPalette(colours, options.within.value_or(DefaultWithin));

    Namer namer(static_cast<std::size_t>(options.k.value_or(1)), options.catalogue.value_or(0));
    std::vector<ColourNames> names;
    std::vector<PaletteLocationRecord> locations;
    std::vector<PaletteMemberRecord> members;
    for (std::size_t c = 0; c < clusters.size() && !reporter.Out().Failed(); ++c) {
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
            members.push_back({colour.key.colour, colour.key.alpha, colour.uses, cluster.members[m].deltaE,
                               names[m], std::span(locations).subspan(first, colour.locations.size())});
            first += colour.locations.size();
        }
        reporter.Records().Write(PaletteRecord{c + 1, cluster.uses, members, options.verbose});
    }
    // As scan: no colour at all is a status of its own.
    if (colours.empty()) reporter.FailQuietly();
    return reporter.Finish();
}

} // namespace tintlore::cli
