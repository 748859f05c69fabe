// The socket and the fetcher of one cam against a scripted local server, and the network
// time: no panel, no window.
#include "net/camfetcher.h"
#include "net/camsocket.h"
#include "net/networkclock.h"
#include "net/receptionbudget.h"

#include "scriptedserver.h"
#include "testmain.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace {

quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // nobody listens there once the probe is gone
}

} // namespace

class FetcherTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void socketClosedTwiceRaisesNothing() {
        CamSocket socket;
        QSignalSpy closed(&socket, &CamSocket::CloseEvent);
        socket.Close();
        socket.Close();
        QCOMPARE(socket.State(), 0);
        QCOMPARE(closed.size(), 0);
    }

    void socketReportsEveryByteBeforeTheClose() {
        ScriptedServer server;
        server.setScript(ScriptedServer::answer("0123456789", 3, 5));
        server.current().waitForRequest = false;
        CamSocket socket;
        QByteArray got;
        QList<QString> order;
        connect(&socket, &CamSocket::DataArrival, &socket, [&](qint64 total) {
            const QByteArray bytes = socket.GetData();
            QCOMPARE(qint64(bytes.size()), total);
            got += bytes;
            order << "data";
        });
        connect(&socket, &CamSocket::CloseEvent, &socket, [&] { order << "close"; });
        socket.Connect("127.0.0.1", server.port());
        QTRY_COMPARE(order.value(order.size() - 1), QString("close"));
        QCOMPARE(got, QByteArray("0123456789"));
        QCOMPARE(order.count("close"), 1);
        QCOMPARE(socket.State(), 0);
    }

    void socketErrorsRaiseNoEvent_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("refused") << QString("127.0.0.1") << int(closedPort());
        QTest::newRow("no such host") << QString("no-such-host.invalid") << 80;
    }
    void socketErrorsRaiseNoEvent() {
        QFETCH(QString, host);
        QFETCH(int, port);
        CamSocket socket;
        QSignalSpy connected(&socket, &CamSocket::Connected);
        QSignalSpy data(&socket, &CamSocket::DataArrival);
        QSignalSpy closed(&socket, &CamSocket::CloseEvent);
        socket.Connect(host, quint16(port));
        QVERIFY(socket.State() != 0);
        // the failure closes the socket quietly, and it can connect again
        QTRY_COMPARE_WITH_TIMEOUT(socket.State(), 0, 10000);
        QCOMPARE(connected.size() + data.size() + closed.size(), 0);
    }

    void requestBytesAreExact_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("requestLine");
        QTest::addColumn<bool>("withScheme");
        QTest::newRow("spaces") << "/live/cam 1.jpg" << QByteArray("GET /live/cam%201.jpg HTTP/1.1")
                                << true;
        QTest::newRow("query") << "/cam.jpg?size=2&x=%41"
                               << QByteArray("GET /cam.jpg?size=2&x=%41 HTTP/1.1") << true;
        QTest::newRow("no scheme") << "/cam.jpg" << QByteArray("GET /cam.jpg HTTP/1.1") << false;
        QTest::newRow("slash at end") << "/pics/" << QByteArray("GET /pics/ HTTP/1.1") << true;
    }
    void requestBytesAreExact() {
        QFETCH(QString, path);
        QFETCH(QByteArray, requestLine);
        QFETCH(bool, withScheme);
        ScriptedServer server;
        server.setScript(ScriptedServer::answer(ScriptedServer::okResponse("x")));
        const QString address = (withScheme ? "http://" : "") + server.address(path);
        CamFetcher fetcher;
        fetcher.setRecord("Cam", address.toUtf8(), "30");
        fetcher.beginCycle();
        QTRY_COMPARE(server.requests.size(), 1);
        QTRY_VERIFY(server.requests[0].endsWith("\r\n\r\n"));
        const QByteArray host = "127.0.0.1:" + QByteArray::number(server.port());
        QCOMPARE(server.requests[0], requestLine + "\r\nHost: " + host +
                                         "\r\nConnection: close\r\nAccept: */*\r\n\r\n");
    }

    // An https cam behind an HTTP proxy whose answer to CONNECT never ends fails, with or
    // without the proxy's login.
    void aProxysEndlessAnswerFailsTheCam_data() {
        QTest::addColumn<QString>("proxy"); // %1: the scripted proxy's port
        QTest::newRow("no login") << "127.0.0.1:%1";
        QTest::newRow("a login") << "http://pat:secret@127.0.0.1:%1";
    }
    void aProxysEndlessAnswerFailsTheCam() {
        QFETCH(QString, proxy);
        ScriptedServer server;
        server.setScript({{{"HTTP/1.1 200 OK\r\n", 0}, {"X-More: yes\r\n", 0}}, false, true, true});
        CamFetcher fetcher;
        const std::string variable = proxy.arg(server.port()).toStdString();
        fetcher.setEnvironment([variable](const char* name) {
            return std::string(name) == "https_proxy" ? std::optional(variable) : std::nullopt;
        });
        QSignalSpy failures(&fetcher, &CamFetcher::failed);
        fetcher.setRecord("Cam", "https://[::1]:8443/c.jpg", "300");
        fetcher.beginCycle();
        QTRY_VERIFY(!failures.isEmpty());
        QVERIFY(failures[0][0].toString().contains("too long"));
        QVERIFY(server.requests.value(0).startsWith("CONNECT [::1]:8443 HTTP/1.1\r\n"));
    }

    void refetchingNeverEscapesTwice() {
        ScriptedServer server;
        server.setScript(ScriptedServer::answer(ScriptedServer::okResponse("x")));
        CamFetcher fetcher;
        fetcher.setRecord("Cam", ("http://" + server.address("/a b.jpg")).toUtf8(), "0");
        fetcher.beginCycle();
        QTRY_VERIFY_WITH_TIMEOUT(server.requests.size() >= 2, 5000);
        QTRY_VERIFY(server.requests[1].endsWith("\r\n\r\n"));
        QVERIFY(server.requests[1].startsWith("GET /a%20b.jpg HTTP/1.1\r\n"));
    }

    void aCycleCountsToItsIntervalAndBeginsAgain() {
        ScriptedServer server;
        server.setScript(ScriptedServer::answer(ScriptedServer::okResponse("x")));
        CamFetcher fetcher;
        QSignalSpy started(&fetcher, &CamFetcher::fetchStarted);
        fetcher.setRecord("Cam", ("http://" + server.address("/c.jpg")).toUtf8(), "3");
        fetcher.beginCycle();
        QTRY_VERIFY(!fetcher.isFetching()); // a healthy cam: the fetch ended well
        QCOMPARE(fetcher.refreshSecs(), 3);
        QVERIFY(fetcher.isCounting());
        fetcher.countSecond();
        fetcher.countSecond();
        QCOMPARE(fetcher.elapsedSecs(), 2);
        QCOMPARE(started.size(), 1);
        fetcher.countSecond(); // the interval ran out: a new cycle from zero
        QCOMPARE(fetcher.elapsedSecs(), 0);
        QCOMPARE(started.size(), 2);
        fetcher.stop();
        QVERIFY(!fetcher.isCounting());
        QCOMPARE(fetcher.socketState(), 0);
    }

    // A stream that ends before its first picture waits longer each time; one with a picture
    // starts the count again.
    void streamsThatEndAtOnceWaitLongerEachTime() {
        const QByteArray head =
            "HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=b\r\n\r\n";
        ScriptedServer server;
        server.setScript(ScriptedServer::answer(head));
        CamFetcher fetcher;
        fetcher.setJitter([] { return 1.0; });
        QSignalSpy failed(&fetcher, &CamFetcher::failed);
        fetcher.setRecord("Cam", ("http://" + server.address("/s.mjpg")).toUtf8(), "0");
        QList<int> waits;
        for (int round = 1; round <= 3; ++round) {
            fetcher.beginCycle();
            QTRY_COMPARE(failed.size(), round);
            waits << fetcher.waitSecs();
        }
        QCOMPARE(waits, (QList<int>{2, 4, 8}));
        server.setScript(ScriptedServer::answer(head + "--b\r\nContent-Type: image/jpeg\r\n\r\n"
                                                       "\xFF\xD8\xFF\xD9\r\n--b--\r\n"));
        fetcher.beginCycle();
        QTRY_COMPARE(failed.size(), 4);
        QCOMPARE(fetcher.waitSecs(), 2);
    }

    // Four cams share 100 MB: A asks; B and C keep what "kept" says, D keeps nothing.
    void eachCamHasItsShareOfTheBudget_data() {
        QTest::addColumn<int>("keptByBAndC"); // MB
        QTest::addColumn<int>("asked");       // MB, by A
        QTest::addColumn<bool>("given");
        QTest::newRow("a little") << 0 << 20 << true;
        QTest::newRow("much, room left for the others") << 0 << 96 << true;
        QTest::newRow("into the others' room") << 0 << 98 << false;
        QTest::newRow("beside huge pictures, up to the small cam's room") << 45 << 9 << true;
        QTest::newRow("beside huge pictures, into the small cam's room") << 45 << 10 << false;
    }
    void eachCamHasItsShareOfTheBudget() {
        QFETCH(int, keptByBAndC);
        QFETCH(int, asked);
        QFETCH(bool, given);
        constexpr int64_t mb = 1024 * 1024;
        ReceptionBudget budget(100 * mb);
        const int a = 0, b = 0, c = 0, d = 0;
        for (const int* cam : {&a, &b, &c, &d})
            budget.join(cam);
        budget.keep(&b, keptByBAndC * mb);
        budget.keep(&c, keptByBAndC * mb);
        QCOMPARE(budget.take(&a, asked * mb), given);
        // the small cam gets its picture beside them all the same
        QVERIFY(budget.take(&d, mb));
        budget.leave(&a);
        QCOMPARE(budget.held(), (2 * keptByBAndC + 1) * mb);
    }

    void answersShareTheirBudget() {
        ScriptedServer server;
        auto budget = std::make_shared<ReceptionBudget>(100 * 1024);
        CamFetcher fetcher;
        fetcher.setReceptionBudget(budget);
        QSignalSpy failed(&fetcher, &CamFetcher::failed);
        QSignalSpy pictures(&fetcher, &CamFetcher::pictureArrived);
        fetcher.setRecord("Cam", ("http://" + server.address("/c.jpg")).toUtf8(), "300");
        server.setScript(
            ScriptedServer::answer(ScriptedServer::okResponse(QByteArray(200000, 'x')), 8192, 1));
        fetcher.beginCycle();
        QVERIFY(failed.wait(5000));
        QVERIFY(failed[0][0].toString().startsWith("the answers of all cams at once"));
        QCOMPARE(budget->held(), 0); // given back
        server.setScript(
            ScriptedServer::answer(ScriptedServer::okResponse(QByteArray(50000, 'x'))));
        fetcher.beginCycle();
        QVERIFY(pictures.wait(5000));
        QCOMPARE(budget->held(), 0);
    }

    void theJudgementComesWithTheClose() {

        ScriptedServer server;
        CamFetcher fetcher;
        QSignalSpy pictures(&fetcher, &CamFetcher::pictureArrived);
        QSignalSpy others(&fetcher, &CamFetcher::notAPicture);
        fetcher.setRecord("Cam", ("http://" + server.address("/c.jpg")).toUtf8(), "300");

        server.setScript(ScriptedServer::answer(
            ScriptedServer::okResponse("body", "image/jpeg", "Last-Modified: A\r\n")));
        fetcher.beginCycle();
        QVERIFY(pictures.wait(5000));
        const FetchedPicture first = pictures[0][0].value<FetchedPicture>();
        QCOMPARE(first.body, QByteArray("body"));
        QCOMPARE(first.announcedLength, int64_t(4));
        QVERIFY(!first.pictureChanged);
        QCOMPARE(first.details.lastChanged, QString(" A"));
        QCOMPARE(fetcher.lastModified(), std::string("Last-Modified: A"));

        server.setScript(ScriptedServer::answer(
            "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n\r\n<h1>gone</h1>"));
        fetcher.beginCycle();
        QVERIFY(others.wait(5000));
        QCOMPARE(fetcher.lastModified(), std::string("Last-Modified: A"));
        QCOMPARE(pictures.size(), 1);
    }

    void networkTimeIsShownFromAWholeAnswer() {
        NetworkClock clock;
        QSignalSpy shown(&clock, &NetworkClock::timeText);
        ScriptedServer daytime;
        ScriptedServer::Script script =
            ScriptedServer::answer("\n60652 26-12-06 10:24:37 00 0 0 50.0 UTC(NIST) * \n");
        script.waitForRequest = false;
        daytime.setScript(script);
        clock.setTimeServer("127.0.0.1", daytime.port());
        clock.RequestNetworkTime();
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown[0][0].toString(), QString("12/6/2026 10:24:37 AM GMT"));

        CamSocket* socket = clock.findChild<CamSocket*>("objWinsock");
        QTRY_COMPARE(socket->State(), 0);
        clock.RequestNetworkTime(); // within four seconds: nobody is asked
        QCOMPARE(socket->State(), 0);
        QCOMPARE(daytime.connections, 1);
    }

    void splitOrBadDaytimeAnswersChangeNothing() {
        NetworkClock clock;
        QSignalSpy shown(&clock, &NetworkClock::timeText);
        ScriptedServer daytime;
        ScriptedServer::Script script;
        script.steps = {{"\n60652 26-12-06 10:2", 0}, {"4:37 00 0 0 50.0 UTC(NIST) *\n", 100}};
        script.waitForRequest = false;
        daytime.setScript(script);
        clock.setTimeServer("127.0.0.1", daytime.port());
        clock.RequestNetworkTime();
        QTRY_COMPARE(daytime.scriptsPlayed, 1);
        // the server closed after its second half: the clock's socket closes with it
        QTRY_COMPARE(clock.findChild<CamSocket*>("objWinsock")->State(), 0);
        QCOMPARE(shown.size(), 0);
    }
};

WEBCAMS_TEST(FetcherTest)
#include "test_fetcher.moc"
