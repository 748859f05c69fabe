// Cams behind real web servers from the system: lighttpd and Apache asking for Digest (MD5,
// SHA-256) and Basic over https, a CGI snapshot without dates, a compressed answer, and a
// wrong password, which is tried once.
#include "certificates.h"
#include "compressed.h"
#include "engine/camfollower.h"
#include "panelsfixture.h"
#include "pictures.h"
#include "realserver.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QSslCertificate>
#include <map>

namespace {

const Credentials mufasa{"Mufasa", "Circle of Life"};

// lighttpd with Digest (MD5 and SHA-256) and Basic areas, CGI, TLS when asked, and a log.
QStringList lighttpd(const RealServer& server, bool secure) {
    const QString dir = server.folder();
    server.write("users", "Mufasa:Circle of Life\n");
    QString config =
        QString("server.document-root = \"%1/www\"\nserver.port = %2\nserver.bind = \"127.0.0.1\"\n"
                "server.modules = (\"mod_auth\", \"mod_authn_file\", \"mod_cgi\", "
                "\"mod_accesslog\"%3)\n"
                "accesslog.filename = \"%1/access.log\"\n"
                "mimetype.assign = (\".jpg\" => \"image/jpeg\")\ncgi.assign = (\".cgi\" => \"\")\n"
                "auth.backend = \"plain\"\nauth.backend.plain.userfile = \"%1/users\"\n"
                "auth.require = ("
                "\"/digest/\" => (\"method\" => \"digest\", \"realm\" => \"cam\", \"require\" => "
                "\"valid-user\"),"
                "\"/sha/\" => (\"method\" => \"digest\", \"realm\" => \"cam\", \"require\" => "
                "\"valid-user\", \"algorithm\" => \"SHA-256\"),"
                "\"/basic/\" => (\"method\" => \"basic\", \"realm\" => \"cam\", \"require\" => "
                "\"valid-user\"))\n")
            .arg(dir)
            .arg(server.port())
            .arg(secure ? ", \"mod_openssl\"" : "");
    if (secure) {
        const TestIdentity identity = makeCertificate({}, &testAuthority());
        server.write("server.pem", identity.certificate.toPem() + identity.key.toPem());
        config += QString("ssl.engine = \"enable\"\nssl.pemfile = \"%1/server.pem\"\n").arg(dir);
    }
    server.write("lighttpd.conf", config.toUtf8());
    return {"-D", "-f", dir + "/lighttpd.conf"};
}

QStringList apache(const RealServer& server) {
    const QString dir = server.folder();
    const QByteArray hash =
        QCryptographicHash::hash("Mufasa:cam:Circle of Life", QCryptographicHash::Md5).toHex();
    server.write("htdigest", "Mufasa:cam:" + hash + "\n");
    QString config = QString("ServerRoot %1\nServerName localhost\nListen 127.0.0.1:%2\n"
                             "PidFile %1/httpd.pid\nErrorLog %1/error.log\n"
                             "TypesConfig /dev/null\nAddType image/jpeg .jpg\n"
                             "DocumentRoot %1/www\n")
                         .arg(dir)
                         .arg(server.port());
    for (const char* module : {"mpm_event", "authn_core", "authn_file", "authz_core", "authz_user",
                               "auth_digest", "mime"})
        config += QString("LoadModule %1_module /usr/lib/apache2/modules/mod_%1.so\n").arg(module);
    config += QString("<Location /digest/>\nAuthType Digest\nAuthName cam\n"
                      "AuthDigestProvider file\nAuthUserFile %1/htdigest\nRequire valid-user\n"
                      "</Location>\n")
                  .arg(dir);
    server.write("httpd.conf", config.toUtf8());
    return {"-X", "-f", dir + "/httpd.conf"};
}

// Apache as a forward proxy: plain requests in absolute form, CONNECT tunnels for https, and a
// Basic login when `login` is set. It logs each request line and status.
QStringList apacheProxy(const RealServer& proxy, bool login) {
    const QString dir = proxy.folder();
    const QByteArray hash =
        QCryptographicHash::hash("proxy secret", QCryptographicHash::Sha1).toBase64();
    proxy.write("htpasswd", "pat:{SHA}" + hash + "\n");
    QString config = QString("ServerRoot %1\nServerName localhost\nListen 127.0.0.1:%2\n"
                             "PidFile %1/httpd.pid\nErrorLog %1/error.log\n")
                         .arg(dir)
                         .arg(proxy.port());
    for (const char* module : {"mpm_event", "authn_core", "authn_file", "authz_core", "authz_user",
                               "auth_basic", "proxy", "proxy_http", "proxy_connect"})
        config += QString("LoadModule %1_module /usr/lib/apache2/modules/mod_%1.so\n").arg(module);
    config += QString("ProxyRequests On\nAllowCONNECT 1-65535\nLogFormat \"%r %>s\" line\n"
                      "CustomLog %1/proxy.log line\n")
                  .arg(dir);
    if (login)
        config += QString("<Proxy \"*\">\nAuthType Basic\nAuthName proxy\nAuthUserFile "
                          "%1/htpasswd\nRequire valid-user\n</Proxy>\n")
                      .arg(dir);
    proxy.write("httpd.conf", config.toUtf8());
    return {"-X", "-f", dir + "/httpd.conf"};
}

} // namespace

class RealServerTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { trustTestAuthority(); }

    void camsBehindRealServers_data() {
        // clang-format off
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("password"); // empty: none given
        QTest::addColumn<QStringList>("log");  // the statuses lighttpd logs, in order
        QTest::newRow("lighttpd, Digest MD5") << "lighttpd" << "/digest/cam.jpg" << mufasa.password << QStringList{"401", "200", "304"};
        QTest::newRow("lighttpd, Digest SHA-256") << "lighttpd" << "/sha/cam.jpg" << mufasa.password << QStringList{"401", "200", "304"};
        QTest::newRow("lighttpd, Basic over https") << "lighttpd-tls" << "/basic/cam.jpg" << mufasa.password << QStringList{"401", "200", "304"};
        QTest::newRow("Apache, Digest MD5") << "apache2" << "/digest/cam.jpg" << mufasa.password << QStringList();
        QTest::newRow("lighttpd, CGI without dates") << "lighttpd" << "/cgi/cam.cgi" << "" << QStringList{"200", "200"};
        QTest::newRow("lighttpd, a wrong password") << "lighttpd" << "/digest/cam.jpg" << "Circle of Strife" << QStringList{"401", "401"};
        // clang-format on
    }
    void camsBehindRealServers() {
        QFETCH(QString, server);
        QFETCH(QString, path);
        QFETCH(QString, password);
        QFETCH(QStringList, log);
        RealServer real;
        const QByteArray red = jpegOf(Qt::red), blue = jpegOf(Qt::blue);
        for (const char* area : {"digest", "sha", "basic"})
            real.write(QString("www/%1/cam.jpg").arg(area), red);
        // a CGI snapshot: another picture each time, compressed, and no dates
        real.write("www/cgi/pic0.gz", compressed(red, 31));
        real.write("www/cgi/pic1.gz", compressed(blue, 31));
        real.write("www/cgi/cam.cgi",
                   "#!/bin/sh\nn=$(cat count 2>/dev/null || echo 0)\necho $((n + 1)) > count\n"
                   "printf 'Content-Type: image/jpeg\\r\\nContent-Encoding: gzip\\r\\n\\r\\n'\n"
                   "cat pic$((n % 2)).gz\n",
                   true);
        const bool secure = server == "lighttpd-tls";
        const QStringList arguments = server == "apache2" ? apache(real) : lighttpd(real, secure);
        const QString program = server == "apache2" ? "apache2" : "lighttpd";
        if (RealServer::installed(program).isEmpty())
            QSKIP("the server is not installed");
        QString why;
        QVERIFY2(real.start(program, arguments, &why), qPrintable(why));

        const QString address = QString("%1://localhost:%2%3")
                                    .arg(secure ? "https" : "http")
                                    .arg(real.port())
                                    .arg(path);
        PanelsFixture f(camList({{"Cam", address, "300"}}));
        f.autoSave->setOn(true);
        if (!password.isEmpty())
            f.credentials.keepForThisRun({f.listModel.idOf("Cam"), "Cam", address.toUtf8()},
                                         {mufasa.user, password});
        QSignalSpy shown(f.engine, &CamEngine::pictureShown);
        QSignalSpy ticks(&f.selection(), &CamFollower::ticked); // panel 0 counts as selected
        f.start("Cam");
        const auto logged = [&real] {
            QFile file(real.folder() + "/access.log");
            file.open(QIODevice::ReadOnly);
            QStringList statuses;
            for (const QByteArray& line : file.readAll().split('\n'))
                if (const QList<QByteArray> words = line.split(' '); words.size() > 9)
                    statuses << QString(words[8]);
            return statuses;
        };
        if (password == "Circle of Strife") {
            QTRY_VERIFY(f.fetcher(0)->isWaitingForCredentials());
            QTRY_COMPARE(logged(), log); // one try, and no more
            QVERIFY(f.status.endsWith("the cam refused the user name or password"));
            QTRY_VERIFY(!ticks.isEmpty());
            QCOMPARE(ticks.last()[0].toString(), QString("after a new password or a refresh"));
            return;
        }
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(pictureOf(f.panel(0)).pixelColor(5, 5).red() > 200, true);
        QTRY_VERIFY(f.engine->isSettled(0));
        f.engine->refreshNow(0); // the nonce serves again: no 401 before the picture
        QTRY_VERIFY(f.engine->isSettled(0) && (log.isEmpty() || logged().size() == log.size()));
        if (!log.isEmpty())
            QCOMPARE(logged(), log);
        if (path.contains("cgi")) { // a new picture without dates: saved
            QTRY_COMPARE(shown.size(), 2);
            QTRY_COMPARE(QDir(f.box.path("cam")).entryList(QDir::Files).size(), 1);
        }
    }

    // The cam's server is lighttpd; the environment names Apache as the proxy.
    void camsThroughAProxy_data() {
        // clang-format off
        QTest::addColumn<bool>("secure");
        QTest::addColumn<QString>("proxyVariable"); // %1: the proxy's port
        QTest::addColumn<QString>("noProxy");
        QTest::addColumn<QString>("logged"); // the proxy's log line's start, or "" for none
        QTest::newRow("http, absolute form") << false << "http://127.0.0.1:%1" << "" << "GET http://localhost:";
        QTest::newRow("http, with a login") << false << "http://pat:proxy%20secret@127.0.0.1:%1" << "" << "GET http://localhost:";
        QTest::newRow("https, a tunnel") << true << "127.0.0.1:%1" << "" << "CONNECT localhost:";
        QTest::newRow("https, a tunnel with a login") << true << "http://pat:proxy%20secret@127.0.0.1:%1" << "" << "CONNECT localhost:";
        QTest::newRow("no_proxy") << false << "http://127.0.0.1:%1" << "example.org, .localhost" << "";
        // clang-format on
    }
    void camsThroughAProxy() {
        QFETCH(bool, secure);
        QFETCH(QString, proxyVariable);
        QFETCH(QString, noProxy);
        QFETCH(QString, logged);
        RealServer cam, proxy;
        cam.write("www/open/cam.jpg", jpegOf(Qt::red));
        if (RealServer::installed("lighttpd").isEmpty() ||
            RealServer::installed("apache2").isEmpty())
            QSKIP("lighttpd or Apache is not installed");
        QString why;
        QVERIFY2(cam.start("lighttpd", lighttpd(cam, secure), &why), qPrintable(why));
        QVERIFY2(proxy.start("apache2", apacheProxy(proxy, proxyVariable.contains("pat")), &why),
                 qPrintable(why));
        const QString address = QString("%1://localhost:%2/open/cam.jpg")
                                    .arg(secure ? "https" : "http")
                                    .arg(cam.port());
        PanelsFixture f(camList({{"Cam", address, "300"}}));
        const std::map<std::string, std::string> environment{
            {secure ? "HTTPS_PROXY" : "http_proxy", proxyVariable.arg(proxy.port()).toStdString()},
            {"no_proxy", noProxy.toStdString()}};
        f.fetcher(0)->setEnvironment([environment](const char* name) -> std::optional<std::string> {
            const auto found = environment.find(name);
            if (found == environment.end() || found->second.empty())
                return std::nullopt;
            return found->second;
        });
        QSignalSpy shown(f.engine, &CamEngine::pictureShown);
        f.start("Cam");
        QTRY_COMPARE(shown.size(), 1);
        QVERIFY(!logged.isEmpty() || f.fetcher(0)->lastProxy().empty());
        if (logged.isEmpty())
            return;
        const auto proxyLog = [&] {
            QFile log(proxy.folder() + "/proxy.log");
            return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        };
        QTRY_VERIFY2(proxyLog().contains(logged), qPrintable(proxyLog()));
        // the login was taken (Qt's tunnel shows it only after the proxy's first 407)
        QVERIFY2(proxyLog().trimmed().endsWith(" 200"), qPrintable(proxyLog()));
        QCOMPARE(QString::fromStdString(f.fetcher(0)->lastProxy()),
                 QString("http://127.0.0.1:%1 (%2)")
                     .arg(proxy.port())
                     .arg(secure ? "https_proxy" : "http_proxy"));
    }
};

WEBCAMS_TEST(RealServerTest)
#include "test_realservers.moc"
