// Start-up to the window's first paint, Tintlore against the toolkit's floor, run alternately so
// both see the same machine state. Prints medians of wall time and peak resident memory.
//
//   startup_bench [runs]      (default 30 runs of each; QT_QPA_PLATFORM defaults to offscreen)

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double millis;
    long peakKiB;
};

Sample RunOnce(const std::string& program) {
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::perror(program.c_str());
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", program.c_str(), status);
        std::exit(2);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

template <class T> T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string self(argv[0]);
    const std::string dir = self.substr(0, self.find_last_of('/') + 1);
    const std::string tintlore = dir + "tintlore_probe";
    const std::string minimal = dir + "minimal_probe";

    RunOnce(tintlore); // warm the file cache for both
    RunOnce(minimal);
    std::vector<double> tMs, mMs;
    std::vector<long> tKiB, mKiB;
    for (int i = 0; i < runs; ++i) {
        const Sample m = RunOnce(minimal);
        const Sample t = RunOnce(tintlore);
        mMs.push_back(m.millis);
        mKiB.push_back(m.peakKiB);
        tMs.push_back(t.millis);
        tKiB.push_back(t.peakKiB);
    }
    const double tm = Median(tMs), mm = Median(mMs);
    const long tk = Median(tKiB), mk = Median(mKiB);
    std::printf("platform %s, %d runs each, medians\n", std::getenv("QT_QPA_PLATFORM"), runs);
    std::printf("%-26s %10s %14s\n", "program", "time (ms)", "peak RSS (KiB)");
    std::printf("%-26s %10.1f %14ld\n", "minimal Qt window", mm, mk);
    std::printf("%-26s %10.1f %14ld\n", "Tintlore", tm, tk);
    std::printf("%-26s %10.2fx %13.2fx\n", "ratio", tm / mm, static_cast<double>(tk) / static_cast<double>(mk));
    return 0;
}
