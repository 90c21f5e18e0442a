// Times loading and saving a document against copying the same bytes with the plain tools.
// Usage: bench_documents <scratch folder>

#include "core/document/file_io.h"
#include "core/document/load_document.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Runs the work `runs` times, sorts the times and returns the middle one, so a few slow outliers
// do not move the result: with 41 runs it returns index 20, with 9 runs index 4. `runs` must be at
// least one, or the vector is empty when it is indexed.
double median_ms(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A non-zero status from `std::system` (the command failed or the shell could not run) ends the
// whole benchmark with status 1, so the table is never printed with a missing row.
void run_or_die(const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
}

// Markdown-like text: mostly ASCII with some accented letters and an emoji on every line.
std::string make_document(std::size_t size) {
    // Appends whole lines until the size is reached, so the text can be longer than `size` by up
    // to one line. Reserving one extra line means the loop never reallocates.
    const std::string line = "- Über die Brücke, **bold** and `code` with a [link](./a.md) 😀\n";
    std::string text;
    text.reserve(size + line.size());
    while (text.size() < size)
        text += line;
    return text;
}

// The last column is ours divided by the baseline, so above 1 means slower than the baseline. For
// example, 3.00 ms against 1.50 ms prints 2.00.
void report(const char* what, const char* size, double ours, const char* baseline_name,
            double baseline) {
    std::printf("| %s | %s | %.2f ms | %s | %.2f ms | %.2f |\n", what, size, ours, baseline_name,
                baseline, ours / baseline);
}

// What cat does: read through one 128 KiB buffer and throw the bytes away.
void read_like_cat(const std::string& path) {
    // One static buffer serves every call. The loop ends when `read` returns 0 at end of file, or
    // -1 on an error.
    static char buffer[128 * 1024];
    const int fd = ::open(path.c_str(), O_RDONLY);
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    ::close(fd);
}

// What cp does: the same buffer, written to a truncated target, no flush to disk.
void copy_like_cp(const std::string& source, const std::string& target) {
    static char buffer[128 * 1024];
    const int in = ::open(source.c_str(), O_RDONLY);
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ssize_t count;
    while ((count = ::read(in, buffer, sizeof buffer)) > 0) {
        // A short write counts as a failure and ends the program.
        if (::write(out, buffer, static_cast<std::size_t>(count)) != count)
            std::exit(1);
    }
    ::close(in);
    ::close(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <scratch folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::printf("| Operation | Size | Median | Baseline | Baseline median | Ratio |\n");
    std::printf("|---|---|---|---|---|---|\n");
    // 1 << 20 is 1,048,576 bytes and 100 << 20 is 104,857,600 bytes. The larger document gets
    // fewer runs to keep the total time down.
    for (const auto& [label, size, runs] : {std::tuple{"1 MB", std::size_t{1} << 20, 41},
                                            std::tuple{"100 MB", std::size_t{100} << 20, 9}}) {
        const std::string source = folder + "/source.md";
        const std::string target = folder + "/target.md";
        const std::string content = make_document(size);
        if (!quirrel::write_whole_file(source, content)) {
            std::fprintf(stderr, "cannot write %s\n", source.c_str());
            return 1;
        }
        // Everything reads from the page cache: one untimed read first.
        run_or_die("cat '" + source + "' > /dev/null");

        const double load = median_ms(runs, [&] {
            if (!quirrel::load_document(source))
                std::exit(1);
        });
        // Running `cat` through `std::system` also times a shell and two process starts. The
        // in-process read loop shows the cost of the reads alone.
        const double cat = median_ms(runs, [&] { run_or_die("cat '" + source + "' > /dev/null"); });
        const double read_loop = median_ms(runs, [&] { read_like_cat(source); });
        report("`load_document`", label, load, "`cat file > /dev/null`", cat);
        report("`load_document`", label, load, "cat's read loop, in process", read_loop);

        // Adds serialising the record to JSON text on top of the load. The JSON holds the content
        // plus its keys and escapes, so a text shorter than the document means content was lost.
        const double answer = median_ms(runs, [&] {
            auto loaded = quirrel::load_document(source);
            // Uses `value()` without a check, since the load just succeeded in the timed block
            // above.
            const std::string text = quirrel::to_json(std::move(loaded).value()).dump();
            if (text.size() < size)
                std::exit(1);
        });
        report("`load_document` + JSON text", label, answer, "cat's read loop, in process",
               read_loop);

        const double save = median_ms(runs, [&] {
            if (!quirrel::write_whole_file(target, content))
                std::exit(1);
        });
        const double cp =
            median_ms(runs, [&] { run_or_die("cp '" + source + "' '" + target + "'"); });
        // Three baselines for the save: `cp` as a process, the same copy loop in process, and `cp`
        // followed by `sync` of the target, the only one that also flushes to disk.
        const double copy_loop = median_ms(runs, [&] { copy_like_cp(source, target); });
        const double cp_sync = median_ms(runs, [&] {
            run_or_die("cp '" + source + "' '" + target + "' && sync '" + target + "'");
        });
        const char* saving = "`save_file` (temp file, fsync, rename)";
        report(saving, label, save, "`cp`", cp);
        report(saving, label, save, "cp's copy loop, in process", copy_loop);
        report(saving, label, save, "`cp` + `sync file`", cp_sync);
        // Removes both files so the next size starts from nothing and the scratch folder is left
        // as it was.
        std::remove(source.c_str());
        std::remove(target.c_str());
    }
    return 0;
}
