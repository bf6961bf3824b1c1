// Downloads from a real HTTP server on loopback: target names, overwrite modes, failures that leave no file.
#include "web/Download.h"
#include "web/WebSite.h"

#include "LoopbackServer.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QProgressDialog>
#include <QPushButton>
#include <QSslCertificate>
#include <QSslKey>
#include <QTimer>
#include <QUrl>

using namespace std::chrono_literals;

namespace {

using namespace testsupport;
using web::URLToFileDownload;

class Download : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        server.serve("/files/song.mp3", {200, "new song"});
        server.serve("/files/README", {200, "readme"});
    }
    QString url(const char* path) const { return server.base() + QLatin1String(path); }

    LoopbackServer server;
    TempTree tree{{"dir/"}};
};

TEST_F(Download, TargetNamesOverwriteModesAndQuotes)
{
    EXPECT_EQ(URLToFileDownload(url("/files/song.mp3"), tree.file("x.bin")), tree.file("x.bin"));
    EXPECT_EQ(tree.read("x.bin"), "new song");
    // Keeping what exists asks the server nothing.
    tree.add("dir/song.mp3", "one");
    EXPECT_EQ(URLToFileDownload(url("/files/song.mp3"), tree.file("dir"), web::KeepExisting), "");
    EXPECT_EQ(URLToFileDownload(url("/files/song.mp3"), tree.file("dir/song.mp3"), web::KeepExisting), "");
    EXPECT_EQ(server.requests("/files/song.mp3"), 1);
    // A free name counts on from the highest number there.
    tree.add("dir/song (2).mp3", "two");
    EXPECT_EQ(URLToFileDownload(url("/files/song.mp3"), tree.file("dir")), tree.file("dir/song (3).mp3"));
    EXPECT_EQ(URLToFileDownload(url("/files/song.mp3"), tree.file("dir/song.mp3")), tree.file("dir/song (4).mp3"));
    EXPECT_EQ(tree.read("dir/song (4).mp3"), "new song");
    tree.add("dir/README", "old");
    EXPECT_EQ(URLToFileDownload(url("/files/README"), tree.file("dir")), tree.file("dir/README (2)"));
    EXPECT_EQ(tree.withContent(), QStringList({"dir=<missing>", "x.bin=new song"}));
    EXPECT_EQ(withContentIn(tree.file("dir")), QStringList({"README=old", "README (2)=readme", "song (2).mp3=two",
                                                            "song (3).mp3=new song", "song (4).mp3=new song", "song.mp3=one"}));
    EXPECT_EQ(URLToFileDownload(url("/files/song.mp3"), tree.file("dir"), web::Replace), tree.file("dir/song.mp3"));
    EXPECT_EQ(tree.read("dir/song.mp3"), "new song");

    // Quotes around the address and the destination are dropped.
    tree.add("with blank/");
    const QString quoted = QLatin1Char('"') + tree.file("with blank") + QLatin1Char('"');
    EXPECT_EQ(URLToFileDownload(QLatin1Char('"') + url("/files/song.mp3") + QLatin1Char('"'), quoted, web::Replace),
              tree.file("with blank/song.mp3"));
    EXPECT_EQ(tree.read("with blank/song.mp3"), "new song");
    EXPECT_EQ(web::withoutQuotes("\"") + web::withoutQuotes("\"a"), "\"\"a");
}

// Error answers, a silent server and an answer over the size limit leave no file and replace nothing.
TEST_F(Download, FailuresAndUntrustedAddressesCreateNoFileAndReplaceNothing)
{
    server.serve("/files/error.mp3", {500, "<html>error page</html>"});
    server.serve("/files/slow.mp3", {200, "", true});
    server.serve("/files/big.bin", {200, QByteArray(100000, 'x')});
    tree.add("dir/kept.mp3", "kept");
    EXPECT_EQ(URLToFileDownload(url("/files/missing.mp3"), tree.file("dir")), "");
    EXPECT_EQ(URLToFileDownload(url("/files/missing.mp3"), tree.file("dir/new.mp3"), web::Replace), "");
    EXPECT_EQ(URLToFileDownload(url("/files/error.mp3"), tree.file("dir/kept.mp3"), web::Replace), "");
    EXPECT_EQ(URLToFileDownload(url("/files/slow.mp3"), tree.file("dir"), web::FreeName, {300ms}), "");
    EXPECT_EQ(URLToFileDownload(url("/files/big.bin"), tree.file("dir"), web::FreeName, {30s, 99999}), "");
    EXPECT_EQ(tree.entries(), QStringList{"dir"});
    EXPECT_EQ(withContentIn(tree.file("dir")), QStringList{"kept.mp3=kept"});
    EXPECT_EQ(server.requests("/files/missing.mp3"), 2);
    EXPECT_EQ(server.requests("/files/slow.mp3"), 1);
    EXPECT_EQ(URLToFileDownload(url("/files/big.bin"), tree.file("dir"), web::FreeName, {30s, 100000}), tree.file("dir/big.bin"));

    // Only trusted addresses are fetched.
    EXPECT_EQ(URLToFileDownload("http://example.com/files/song.mp3", tree.file("dir")), "");
    EXPECT_EQ(URLToFileDownload("ftp://127.0.0.1/song.mp3", tree.file("dir")), "");
    EXPECT_EQ(URLToFileDownload(url("/files/"), tree.file("dir")), "");  // no name to save under
    for (const char* trusted : {"https://example.com/a", "http://127.0.0.1:8/a", "http://localhost/a", "http://[::1]/a"})
        EXPECT_TRUE(web::isTrustedAddress(QUrl(QString::fromLatin1(trusted)))) << trusted;
    for (const char* untrusted : {"http://example.com/a", "http://127.0.0.1.example.com/a", "file:///etc/passwd", "a/b"})
        EXPECT_FALSE(web::isTrustedAddress(QUrl(QString::fromLatin1(untrusted)))) << untrusted;
}

TEST_F(Download, TheProgressButtonEndsTheDownload)
{
    server.serve("/files/slow.mp3", {200, "", true});
    // Presses the button as soon as the dialog is up, from inside the download's own event loop.
    bool pressed = false;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!progress)
            return;
        look.stop();
        auto* abbrechen = progress->findChild<QPushButton*>();
        ASSERT_NE(abbrechen, nullptr);
        EXPECT_EQ(progress->objectName() + " " + abbrechen->text(), "DownloadProgress Abbrechen");
        abbrechen->click();
        pressed = true;
    });
    look.start();
    // A silent server would hold a download without the button for the whole transfer timeout.
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(URLToFileDownload(url("/files/slow.mp3"), tree.file("dir"), web::FreeName, {90s}), "");
    EXPECT_TRUE(pressed);
    EXPECT_LT(took.elapsed(), 60000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(entriesIn(tree.file("dir")), QStringList{});
}

// A self-signed certificate for 127.0.0.1 (valid 2000 to 2100), trusted only while a test holds TrustedTls.
constexpr const char* kCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBWzCCAQKgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjEwMDAxMDEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABAOl9neotUtzElWR
1r4a03jhkSdWcK+6yUJgQ8V+VKwoHfckL0dmJykAf4c3kw9ju3TqSmX1N6FFHUoN
GRmsmvOjQzBBMA8GA1UdEwEB/wQFMAMBAf8wDwYDVR0RBAgwBocEfwAAATAdBgNV
HQ4EFgQUrDGswb35kFP80qbePQgiyUoPRj4wCgYIKoZIzj0EAwIDRwAwRAIgZvG8
D37s6Kyvo/3nW1bDd82txCznOWJmcBVk5q2OpjwCIHPqPkhUtq4moJcFBg42Y4r7
EFhlXou20UTdv8uidz7C
-----END CERTIFICATE-----
)";
constexpr const char* kPrivateKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg+nyaNuneWMPlb+9e
uhLSxP4MWM2XoreCYYGs3uAVS/6hRANCAAQDpfZ3qLVLcxJVkda+GtN44ZEnVnCv
uslCYEPFflSsKB33JC9HZicpAH+HN5MPY7t06kpl9TehRR1KDRkZrJrz
-----END PRIVATE KEY-----
)";

struct TrustedTls {
    TrustedTls()
    {
        QSslConfiguration trusting = old;
        trusting.addCaCertificate(QSslCertificate(kCertificate));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustedTls() { QSslConfiguration::setDefaultConfiguration(old); }
    const QSslConfiguration old = QSslConfiguration::defaultConfiguration();
};

// Every hop of a redirect is checked before it is followed. A proxy on loopback stands in for the rest of
// the network: an address off the machine that slipped through would be asked of it, never contacted.
class Redirects : public Download {
protected:
    Redirects() { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", elsewhere.serverPort())); }
    ~Redirects() override { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void redirect(LoopbackServer& from, const char* path, const QString& to) { from.serve(path, {302, "", false, to.toUtf8()}); }

    LoopbackServer elsewhere;
};

TEST_F(Redirects, PlainHttpStaysOnTheMachineAndHopsAreBounded)
{
    elsewhere.serve("http://192.0.2.1/x", {200, "from elsewhere"});
    redirect(server, "/away", "http://192.0.2.1/x");
    redirect(server, "/here", server.base() + "/files/song.mp3");
    redirect(server, "/loop", "/loop");
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(URLToFileDownload(url("/away"), tree.file("dir/x.bin"), web::Replace, {2s}), "");
    EXPECT_LT(took.elapsed(), 2000);  // refused at once, not timed out
    EXPECT_EQ(elsewhere.allRequests(), 0);
    EXPECT_EQ(URLToFileDownload(url("/loop"), tree.file("dir/x.bin"), web::Replace), "");
    EXPECT_LE(server.requests("/loop"), 11);
    EXPECT_EQ(entriesIn(tree.file("dir")), QStringList{});
    EXPECT_EQ(URLToFileDownload(url("/here"), tree.file("dir/x.bin"), web::Replace), tree.file("dir/x.bin"));
    EXPECT_EQ(tree.read("dir/x.bin"), "new song");
}

TEST_F(Redirects, HttpsNeverLeadsToPlainHttp)
{
    TrustedTls trust;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(kCertificate));
    tls.setPrivateKey(QSslKey(kPrivateKey, QSsl::Ec));
    LoopbackServer secure(tls);
    ASSERT_TRUE(secure.isListening());
    secure.serve("/files/song.mp3", {200, "secure song"});
    redirect(secure, "/down", server.base() + "/files/song.mp3");
    redirect(secure, "/on", secure.base() + "/files/song.mp3");
    redirect(server, "/up", secure.base() + "/on");
    EXPECT_EQ(URLToFileDownload(secure.base() + "/down", tree.file("dir/x.bin"), web::Replace, {2s}), "");
    EXPECT_EQ(server.requests("/files/song.mp3"), 0);
    EXPECT_FALSE(QFile::exists(tree.file("dir/x.bin")));
    EXPECT_EQ(URLToFileDownload(url("/up"), tree.file("dir/x.bin"), web::Replace, {2s}), tree.file("dir/x.bin"));
    EXPECT_EQ(tree.read("dir/x.bin"), "secure song");
}

}  // namespace
