// promo-server: the cross-promotion list, its pictures and the remote settings, served
// from the content folder on this machine for playing and testing without the maker's
// servers. See the README ("Playing against the development server").
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "tools/promo-server/PromoServer.h"

namespace {
tricklet::PromoServer* g_server = nullptr;
void onSignal(int) {
    // httplib's stop() only flips a flag and shuts the listening socket.
    if (g_server) g_server->stop();
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"promo-server: the development cross-promotion and remote settings server"};
    tricklet::PromoServer::Options options;
    options.content = TRICKLET_CONTENT_DIR;
    std::string settingsOut;
    app.add_option("--content", options.content, "The content folder whose promo/ is served")
        ->check(CLI::ExistingDirectory);
    app.add_option("--port", options.port, "The loopback port (default: any free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--rs-version", options.rsVersion,
                   "Serve this \"RSVer_And\" instead of the one in remote-settings.json");
    app.add_option("--settings-out", settingsOut,
                   "Write a settings file pointing the game at this server (for --settings)");
    app.add_flag("--quiet", options.quiet, "No line per request");
    CLI11_PARSE(app, argc, argv);

    tricklet::PromoServer server(options);
    if (const tricklet::Status bound = server.bind(); !bound) {
        std::cerr << "promo-server: " << bound.error() << "\n";
        return 1;
    }
    if (!settingsOut.empty()) {
        // Written beside and renamed, so a script waiting for the file never reads half.
        const std::string temp = settingsOut + ".new";
        std::ofstream(temp) << server.settingsToml();
        if (std::rename(temp.c_str(), settingsOut.c_str()) != 0) {
            std::cerr << "promo-server: cannot write " << settingsOut << "\n";
            return 1;
        }
    }
    std::printf("promo-server: serving %s from %s\n", server.baseUrl().c_str(),
                (options.content / "promo").c_str());
    std::fflush(stdout);
    g_server = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    server.run();
    g_server = nullptr;
    return 0;
}
