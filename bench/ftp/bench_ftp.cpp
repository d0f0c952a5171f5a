// Download throughput of FtpGetToFile against curl in active mode, both fetching
// one large file from pyftpdlib on loopback, alternating, five runs each.
#include "bench_support.h"
#include "peers/ftp_server.h"
#include "transfer/data_web.h"

int main() {
    using namespace trev;
    using namespace trev::bench;
    BenchFolders folders;
    peers::FtpServerPeer server(folders.served.path());
    TDataWeb web;
    web.FTP.Host = "127.0.0.1";
    web.FTP.Port = server.port();
    web.FTP.Username = "trevalmonte";
    web.FTP.Password = "harbloom";
    const std::string url = "ftp://trevalmonte:harbloom@127.0.0.1:" + std::to_string(server.port()) + "/big.bin";
    const std::string curlOutput = folders.drive.file("curl.bin");

    // As every fetch of the updater: connect, retrieve, disconnect.
    auto fetch = [&] {
        web.FtpOpen();
        web.FtpGetToFile("/big.bin", "C:\\big.bin");
        web.FtpClose();
    };
    return compareWithCurl({"FtpGetToFile", fetch, folders.drive.file("big.bin")},
                           {"curl --ftp-port -", [&] { runCurl({"-s", "-f", "--ftp-port", "-", "-o", curlOutput, url}); }, curlOutput});
}
