// The program's entry: the command handler, the configuration built on a thread with a large
// stack, then the window shell until the main window closes.

#include "assets/page_assets.h"
#include "core/app_config.h"
#include "core/document/commands.h"
#include "core/document/os_error.h"
#include "core/result.h"
#include "shell/gtk/file_dialogs.h"
#include "shell/shell.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <pthread.h>
#include <string>
#include <vector>

namespace {

// Given to pthread_attr_setstacksize; the error text in run_on_thread names 8MiB, so the two must
// change together.
constexpr std::size_t configuration_stack_size = 8 * 1024 * 1024;
// The exit status both for a start that fails and for a failure while the shell runs.
constexpr int failed_start_status = 101;

// Runs `work` on a thread of its own with a stack of `stack_size` bytes and waits for it.
// The error text is the whole line to print.
template <typename T>
quirrel::Result<T> run_on_thread(std::size_t stack_size, std::function<quirrel::Result<T>()> work) {
    // The job lives on this function's stack, and the thread reaches it through the pointer passed
    // to pthread_create. That pointer stays valid only because this function waits in pthread_join
    // before returning.
    struct Job {
        std::function<quirrel::Result<T>()> work;
        std::optional<quirrel::Result<T>> result;
    } job{std::move(work), std::nullopt};

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // If setting the stack size fails, pthread_create is skipped and `error` already holds the
    // failure code for the message below.
    int error = pthread_attr_setstacksize(&attributes, stack_size);
    pthread_t thread{};
    if (error == 0) {
        error = pthread_create(
            &thread, &attributes,
            [](void* data) -> void* {
                auto& running = *static_cast<Job*>(data);
                running.result.emplace(running.work());
                return nullptr;
            },
            &job);
    }
    // The attributes are released whether or not the thread was created; a running thread does not
    // need them.
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        return quirrel::Error{"unable to create thread with 8MiB stack: " +
                              quirrel::os_error_text(error)};
    }
    pthread_join(thread, nullptr);
    // The thread fills `result` before it returns, so after a normal join it is always set.
    return std::move(*job.result);
}

struct Startup {
    quirrel::AppConfig config;
    const quirrel::PageAssets* assets;
};

quirrel::Result<Startup> build_startup() {
    const std::string failed = "creating the configuration failed: ";
    // Exceptions from loading the assets or making the configuration become an Error here.
    // Otherwise they would escape the thread function.
    try {
        const quirrel::PageAssets& assets = quirrel::PageAssets::built_in();
        // Refuses to start when the built-in page has no entry page.
        if (assets.find("/index.html") == nullptr) {
            return quirrel::Error{failed + "the built-in page has no index.html"};
        }
        return Startup{quirrel::make_app_config(quirrel::shell::known_folders()), &assets};
    } catch (const std::exception& error) {
        return quirrel::Error{failed + error.what()};
    }
}

} // namespace

int main(int argc, char** argv) {
    quirrel::GtkFileDialogs dialogs;
    // argv is copied into strings, the program name included, before any thread starts.
    quirrel::CommandHandler handler =
        quirrel::make_document_commands(std::vector<std::string>(argv, argv + argc), dialogs);

    quirrel::Result<Startup> startup =
        run_on_thread<Startup>(configuration_stack_size, build_startup);
    if (!startup) {
        std::fprintf(stderr, "%s\n", startup.error().c_str());
        return failed_start_status;
    }

    // Returns only once the shell's event loop has ended.
    const quirrel::Result<quirrel::Done> ran =
        quirrel::shell::run(startup.value().config, *startup.value().assets, std::move(handler));
    if (!ran) {
        std::fprintf(stderr, "error while running Quirrel Browser: %s\n", ran.error().c_str());
        return failed_start_status;
    }
    return 0;
}
