#include <cstdio>
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/QuitSignals.h"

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
