// Download throughput of FtpGetToFile against curl in active mode, both fetching
// one large file from pyftpdlib on loopback, alternating, five runs each.
#include "bench_support.h"
#include "peers/ftp_server.h"
#include "peers/temp_folder.h"
#include "platform/paths.h"
#include "transfer/data_web.h"

namespace {

constexpr int64_t kFileSize = 256LL * 1024 * 1024;
constexpr int kRuns = 5;

}  // namespace

int main() {
    using namespace trev;
    using namespace trev::bench;
    peers::TempFolder root("trev-bench-ftp-root");
    peers::TempFolder drive("trev-bench-ftp-drive");
    writeRandomFile(root.file("big.bin"), kFileSize);
    peers::FtpServerPeer server(root.path());
    setDriveRoot(drive.path());
    TDataWeb web;
    web.FTP.Host = "127.0.0.1";
    web.FTP.Port = server.port();
    web.FTP.Username = "trevalmonte";
    web.FTP.Password = "harbloom";
    const std::string url = "ftp://trevalmonte:harbloom@127.0.0.1:" + std::to_string(server.port()) + "/big.bin";
    const std::string curlOutput = drive.file("curl.bin");

    // As every fetch of the updater: connect, retrieve, disconnect.
    auto fetch = [&] {
        web.FtpOpen();
        web.FtpGetToFile("/big.bin", "C:\\big.bin");
        web.FtpClose();
    };
    return compareWithCurl(kRuns, kFileSize, {"FtpGetToFile", fetch, drive.file("big.bin")},
                           {"curl --ftp-port -", [&] { runCurl({"-s", "-f", "--ftp-port", "-", "-o", curlOutput, url}); }, curlOutput});
}
