// No retry that could lock a user's account: a login answered slowly is waited for, a proxy that
// refused its password is asked by no cam again until the user says so, and a server silent for
// a while is given at least the refresh interval.
#include "engine/camengine.h"
#include "net/camfetcher.h"

#include "panelsfixture.h"
#include "pictures.h"
#include "scriptedserver.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTest>

namespace {

int withLogin(const QList<QByteArray>& requests, const QByteArray& field) {
    return int(std::count_if(requests.begin(), requests.end(),
                             [&](const QByteArray& request) { return request.contains(field); }));
}

Environment proxyAt(const QString& proxy) {
    return [proxy](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "http_proxy")
            return proxy.toStdString();
        return std::nullopt;
    };
}

} // namespace

class LockoutTest : public QObject {
    Q_OBJECT
  private slots:
    // A stream cam at refresh 1 whose server waits before it refuses the password: the seconds
    // that pass meanwhile do not send the password again.
    void aSlowRefusalIsWaitedFor() {
        ScriptedServer server;
        const QByteArray challenge = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Digest "
                                     "realm=\"cam\", nonce=\"n1\", qop=\"auth\"\r\n"
                                     "Content-Length: 0\r\n\r\n";
        server.setRoute([&](const QByteArray& request) {
            ScriptedServer::Script script = ScriptedServer::answer(challenge);
            if (request.contains("Authorization:"))
                script.steps.first().delayMs = 400; // as motion waits before it refuses
            return script;
        });
        PanelsFixture f(camList({{"Cam", "http://me:wrong@" + server.address("/s.mjpg"), "1"}}),
                        true);
        f.start("Cam");
        QTRY_COMPARE(withLogin(server.requests, "Authorization:"), 1);
        f.tickers.tick(3); // the interval is long over; the login's answer is not
        QTRY_VERIFY(f.fetcher(0)->isWaitingForCredentials());
        f.tickers.tick(30);
        QCOMPARE(withLogin(server.requests, "Authorization:"), 1);
        QVERIFY(f.panel(0)->stateTooltip().contains("refused"));
    }

    // A proxy refuses its password, with a 407 or (as tinyproxy does) with a 401 of its own:
    // the second cam does not try it, and a refresh asks it once more.
    void aRefusingProxyIsAskedOnce_data() {
        QTest::addColumn<QByteArray>("refusal");
        QTest::newRow("407") << QByteArray("HTTP/1.0 407 Proxy Authentication Required\r\n"
                                           "Proxy-Authenticate: Basic realm=\"corp\"\r\n\r\n");
        QTest::newRow("tinyproxy's 401")
            << QByteArray("HTTP/1.0 401 Unauthorized\r\n"
                          "WWW-Authenticate: Basic realm=\"Tinyproxy\"\r\n\r\n");
    }
    void aRefusingProxyIsAskedOnce() {
        QFETCH(QByteArray, refusal);
        ScriptedServer proxy;
        proxy.setScript(ScriptedServer::answer(refusal));
        PanelsFixture f(
            camList({{"A", "http://192.0.2.1/a.jpg", "1"}, {"B", "http://192.0.2.2/b.jpg", "1"}}),
            true);
        for (int place : {0, 1})
            f.fetcher(place)->setEnvironment(
                proxyAt("http://pat:wrong@127.0.0.1:" + QString::number(proxy.port())));
        f.start("A");
        QTRY_VERIFY(f.fetcher(0)->isWaitingForCredentials());
        QVERIFY(f.status.contains("refused its user name or password"));
        QVERIFY(!f.panel(0)->offersUnencryptedPassword()); // not the cam's doing
        f.start("B");
        QTRY_VERIFY(f.fetcher(1)->isWaitingForCredentials());
        f.tickers.tick(60);
        QCOMPARE(proxy.connections, 1);
        QVERIFY(f.panel(1)->stateTooltip().contains("refresh"));
        f.engine->refreshNow(1);
        QTRY_COMPARE(proxy.connections, 2);
    }

    // A server that takes longer than the usual stall limit is given the interval.
    void aSilenceShorterThanTheIntervalIsWaitedOut() {
        ScriptedServer server;
        ScriptedServer::Script late =
            ScriptedServer::answer(ScriptedServer::okResponse(jpegOf(Qt::red)));
        late.steps.first().delayMs = 600;
        server.setScript(late);
        PanelsFixture f(camList({{"Cam", "http://" + server.address("/c.jpg"), "5"}}), true);
        f.fetcher(0)->setStallTimeout(200);
        QSignalSpy shown(f.engine, &CamEngine::pictureShown);
        f.start("Cam");
        QTRY_COMPARE(shown.size(), 1);
    }
};

WEBCAMS_TEST(LockoutTest)
#include "test_lockouts.moc"
