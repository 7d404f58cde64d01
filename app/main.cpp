/*
 * Starts the game from one of two entry points, chosen when building: one for the browser, one for
 * the desktop. Both have CommandLine::Parse fill the options; a status of 0 or more ends the
 * program with its message, and a negative one goes on to run the App.
 */
#include <cstdio>
#include <string>
#include <vector>
#include "app/App.h"
#include "app/CommandLine.h"
#ifdef KNIFELINE_HAVE_WEB_BACKEND
#include "app/PageQuery.h"
#include "engine/backends/web/BrowserPlatform.h"
#else
#include "app/QuitSignals.h"
#endif

#ifdef KNIFELINE_HAVE_WEB_BACKEND
// In the browser the options come from the page's address, and the game runs
// on the page's animation frames after main has returned, so the app lives on.
int main(int, char**) {
    engine::BrowserPlatform::Install();
    std::vector<std::string> ignored;
    std::vector<std::string> args = PageQuery::ToArguments(engine::BrowserPlatform::Query(), ignored);
    for (const std::string& name : ignored) std::printf("knifeline: the page takes no option '%s'\n", name.c_str());
    // Takes the place of the program name that a real command line has first.
    args.insert(args.begin(), "knifeline");
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change from here until
    // parsing is done.
    for (std::string& a : args) argv.push_back(a.data());
    AppOptions options;
    std::string message;
    if (int status = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options, message); status >= 0) {
        std::fputs(message.c_str(), stderr);
        engine::BrowserPlatform::ShowMessage(message);
        return status;
    }
    // Made with new because a local App would be destroyed when main returns.
    auto* app = new App(std::move(options));
    return app->Run();
}
#else
int main(int argc, char** argv) {
    AppOptions options;
    std::string message;
    if (int status = CommandLine::Parse(argc, argv, options, message); status >= 0) {
        std::fputs(message.c_str(), status == 0 ? stdout : stderr);
        return status;
    }
    QuitSignals::Install();
    App app(std::move(options));
    return app.Run();
}
#endif
