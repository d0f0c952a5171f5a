// FtpOpen, FtpGetToFile, FtpClose in their own process against curl in active
// mode, both from pyftpdlib on loopback, new connections each round: 256 MiB and
// 1 GiB, without and with FrmAguarde. Options: --sizes MiB,MiB --rounds N
#include "download_bench.h"
#include "peers/ftp_server.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    using namespace trev;
    using namespace trev::bench;
    try {
        const Options options(argc, argv, {"--sizes"});
        DownloadBench bench;
        peers::FtpServerPeer server(bench.servedFolder());
        const std::string port = std::to_string(server.port());
        DownloadCommands commands{
            "FTP",
            [&](const std::string& name) { return std::vector<std::string>{"ftp", "127.0.0.1", port, "/" + name}; },
            [&](const std::string& name, const std::string& output) {
                return std::vector<std::string>{"/usr/bin/curl", "-s", "-f", "--ftp-port", "-", "-o", output,
                                                "ftp://trevalmonte:harbloom@127.0.0.1:" + port + "/" + name};
            },
        };
        printTable(bench.run(commands, options.list("--sizes", {256, 1024}), options.rounds()));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
