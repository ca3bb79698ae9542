// Start-up to the window's first paint: Tintlore against two floors, a Qt window with nothing in it
// and a Qt window showing a label and a line edit in the default font. The probes run alternately so
// all see the same machine state; the figures are medians of wall time and peak resident memory.
//
// With --instructions, each probe also runs once under callgrind, which counts the instructions from
// exec to the first call of QCoreApplication::quit (every probe quits right after its first paint).
// Those counts are the same from run to run, unlike wall time on a shared machine.
//
//   startup_bench [--instructions] [runs]   (default 30 runs of each; QT_QPA_PLATFORM defaults to offscreen)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double millis;
    long peakKiB;
};

// Runs a program to its end; exits the benchmark if it cannot start or fails.
rusage Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", args.back().c_str(), status);
        std::exit(2);
    }
    return usage;
}

Sample RunOnce(const std::string& program) {
    const auto start = std::chrono::steady_clock::now();
    const rusage usage = Run({program});
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

// Instructions from exec to the first quit call: callgrind dumps its counts right before that call
// into <out>.1; what follows (closing down) goes into a later dump and is not counted.
double MillionInstructionsToQuit(const std::string& program) {
    char dirTemplate[] = "/tmp/startup_bench.XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (!dir) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    const std::string out = std::string(dir) + "/callgrind.out";
    Run({"valgrind", "--tool=callgrind", "--quiet", "--dump-before=QCoreApplication::quit*",
         "--callgrind-out-file=" + out, program});
    std::ifstream dump(out + ".1");
    std::optional<double> total;
    for (std::string line; std::getline(dump, line);) {
        for (const char* key : {"summary: ", "totals: "}) {
            if (!total && line.rfind(key, 0) == 0)
                total = std::strtod(line.c_str() + std::strlen(key), nullptr);
        }
    }
    std::filesystem::remove_all(dir);
    if (!total) {
        std::fprintf(stderr, "%s: callgrind wrote no count up to the quit call\n", program.c_str());
        std::exit(2);
    }
    return *total / 1e6;
}

template <class T> T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Probe {
    const char* label;
    std::string program;
    std::vector<double> millis;
    std::vector<long> peakKiB;
    double megaInstructions = 0;
};

} // namespace

int main(int argc, char** argv) {
    bool instructions = false;
    int runs = 30;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--instructions") == 0)
            instructions = true;
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string self(argv[0]);
    const std::string dir = self.substr(0, self.find_last_of('/') + 1);
    std::vector<Probe> probes = {{"minimal Qt window", dir + "minimal_probe", {}, {}},
                                 {"text window (label, edit)", dir + "text_probe", {}, {}},
                                 {"Tintlore", dir + "tintlore_probe", {}, {}}};

    for (Probe& p : probes) RunOnce(p.program); // warm the file cache for all
    for (int i = 0; i < runs; ++i) {
        for (Probe& p : probes) {
            const Sample s = RunOnce(p.program);
            p.millis.push_back(s.millis);
            p.peakKiB.push_back(s.peakKiB);
        }
    }
    if (instructions)
        for (Probe& p : probes) p.megaInstructions = MillionInstructionsToQuit(p.program);

    std::printf("platform %s, %d runs each, medians%s\n", std::getenv("QT_QPA_PLATFORM"), runs,
                instructions ? "; instructions from exec to the quit after the first paint (callgrind)" : "");
    std::printf("%-28s %10s %14s", "program", "time (ms)", "peak RSS (KiB)");
    if (instructions) std::printf(" %16s", "instructions (M)");
    std::printf("\n");
    for (const Probe& p : probes) {
        std::printf("%-28s %10.1f %14ld", p.label, Median(p.millis), Median(p.peakKiB));
        if (instructions) std::printf(" %16.1f", p.megaInstructions);
        std::printf("\n");
    }
    const Probe& tintlore = probes.back();
    for (std::size_t floor = 0; floor + 1 < probes.size(); ++floor) {
        const Probe& f = probes[floor];
        const std::string label = floor == 0 ? "Tintlore / minimal window" : "Tintlore / text window";
        std::printf("%-28s %9.2fx %13.2fx", label.c_str(), Median(tintlore.millis) / Median(f.millis),
                    static_cast<double>(Median(tintlore.peakKiB)) / static_cast<double>(Median(f.peakKiB)));
        if (instructions) std::printf(" %15.2fx", tintlore.megaInstructions / f.megaInstructions);
        std::printf("\n");
    }
    return 0;
}
