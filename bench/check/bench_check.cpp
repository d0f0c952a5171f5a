// The version check in its own process (trev-fetch check) against curl fetching
// the same 2N+2 files with one configuration file (curl -K), which keeps its
// connection: N offered versions over HTTP (nginx) and FTP (pyftpdlib) on loopback.
// Each count twice: the first check on a machine (an empty TEMP folder, every
// folder and file made new) and a later one (the folders and files an earlier
// check left, emptied so that every byte is fetched and written again).
// Options: --counts N,N --rounds N (three times as many for N up to 100)
#include "bench_support.h"
#include "peers/ftp_server.h"
#include "peers/nginx_peer.h"
#include "peers/temp_folder.h"
#include "support/update_tree.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace trev;
using namespace trev::bench;
namespace fs = std::filesystem;

const std::string kRemote = "download/atualiza/";

enum class Start { EmptyTemp, EarlierFiles };

// Every file under folder cut to nothing; the folders and files stay.
void emptyFiles(const std::string& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) fs::resize_file(entry.path(), 0);
}

std::string versionId(int64_t i) { return std::to_string(1000000 + i); }

// A server tree whose version list offers count versions, and an install tree
// whose installed version is not in it, so that every version is offered.
class CheckTrees {
public:
    CheckTrees() {
        ::setenv("TREVALMONTE_DRIVE_C", drive_.path().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        peers::writeFile(drive_.file("Velor/TREVALMONTE/TXT/trev_versao.txt"), "0.0.0.0\r\n");
        tree().publishAddOnList({test::addOnLine("relat.exe", "Relatorio", "01/02/2026", "Vendas por mes")});
    }
    const std::string& served() const { return served_.path(); }
    test::UpdateTree tree() const { return test::UpdateTree(served_.path()); }

    // The remote paths of the check's files, in the order it fetches them.
    std::vector<std::string> publish(int64_t count) {
        std::vector<std::string> files{kRemote + "versao/versao.cfg", kRemote + "adicionais/descricao.cfg"};
        std::vector<std::string> ids;
        for (int64_t i = 0; i < count; ++i) {
            const std::string id = versionId(i), folder = kRemote + "versao/" + id + "/";
            ids.push_back(id);
            tree().publishVersion({id, "1." + id.substr(1), "08/12/2026", "Corrige o fechamento de caixa", {}});
            files.push_back(folder + "dtversao.cfg");
            files.push_back(folder + "descricao.cfg");
        }
        tree().publishVersionList(ids);
        return files;
    }
    // Where the check keeps a fetched file of the server tree.
    std::string localCopy(const std::string& remote) const {
        const std::string base = drive_.file("Velor/TREVALMONTE/TEMP/");
        if (remote == kRemote + "adicionais/descricao.cfg") return base + "descricaoAD.cfg";
        return base + remote.substr((kRemote + "versao/").size());
    }
    void prepareTemp(Start start) const {
        const std::string temp = drive_.file("Velor/TREVALMONTE/TEMP");
        if (start == Start::EarlierFiles) return emptyFiles(temp);
        fs::remove_all(temp);
        fs::create_directories(temp);
    }
    std::string curlOutput(const std::string& remote) const { return drive_.file("curl/" + remote); }
    void prepareCurlOutput(Start start) const {
        if (start == Start::EarlierFiles) emptyFiles(drive_.file("curl"));
        else fs::remove_all(drive_.file("curl"));
    }
    std::string curlConfig() const { return drive_.file("curl.conf"); }

private:
    peers::TempFolder served_{"trev-bench-served"};
    peers::TempFolder drive_{"trev-bench-drive"};
};

void writeCurlConfig(const CheckTrees& trees, const std::vector<std::string>& files, const std::string& urlBase) {
    std::string config;
    for (const auto& remote : files)
        config += "url = \"" + urlBase + remote + "\"\noutput = \"" + trees.curlOutput(remote) + "\"\n";
    peers::writeFile(trees.curlConfig(), config);
}

// A check of a few hundred files lasts tens of milliseconds, where one late wake-up
// moves a round by a third: more rounds, for medians as steady as the longer cases'.
int roundsFor(int64_t count, int rounds) { return count <= 100 ? 3 * rounds : rounds; }

// Run after the same count's EmptyTemp case, an EarlierFiles case finds its files.
CaseResult checkCase(CheckTrees& trees, char letter, int64_t count, Start start, int rounds,
                     const std::vector<std::string>& ports, const std::string& urlBase) {
    const std::vector<std::string> files = trees.publish(count);
    writeCurlConfig(trees, files, urlBase);
    std::vector<std::string> curl{"/usr/bin/curl", "-s", "-f", "--create-dirs", "-K", trees.curlConfig()};
    if (letter == 'F') curl.insert(curl.begin() + 1, {"--ftp-port", "-"});
    std::vector<Side> sides{
        {"trev-fetch check", {fetcherPath(), "check", std::string(1, letter), "127.0.0.1", ports[0], ports[1], std::to_string(count)},
         [&] {
             trees.prepareTemp(start);
             awaitFreePorts();
         },
         "trev-fetch check, from its timer"},
        {"curl -K", curl,
         [&] {
             trees.prepareCurlOutput(start);
             awaitFreePorts();
         }},
    };
    const std::string title = std::string(letter == 'H' ? "HTTP" : "FTP") + " version check, N = " +
                              std::to_string(count) + (start == Start::EmptyTemp ? ", empty TEMP" : ", earlier files");
    return runCase(title, static_cast<double>(files.size()), "files", sides, rounds, [&] {
        for (const auto& remote : files) {
            requireSameContent(trees.served() + "/" + remote, trees.localCopy(remote));
            requireSameContent(trees.served() + "/" + remote, trees.curlOutput(remote));
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options(argc, argv, {"--counts"});
        CheckTrees trees;
        peers::NginxPeer nginx(trees.served());
        peers::FtpServerPeer ftp(trees.served());
        const std::vector<std::string> ports{std::to_string(nginx.port()), std::to_string(ftp.port())};
        std::vector<CaseResult> results;
        const std::string ftpBase = "ftp://trevalmonte:harbloom@127.0.0.1:" + ports[1] + "/";
        for (char letter : {'H', 'F'})
            for (int64_t count : options.list("--counts", {10, 100, 1000}))
                for (Start start : {Start::EmptyTemp, Start::EarlierFiles})
                    results.push_back(checkCase(trees, letter, count, start, roundsFor(count, options.rounds()), ports,
                                                letter == 'H' ? nginx.url("/") : ftpBase));
        printTable(results);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
