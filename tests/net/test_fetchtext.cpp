#include "net/camaddress.h"
#include "net/recycledbodies.h"
#include "net/response.h"

#include "testmain.h"

#include <QTest>

using namespace std::string_literals;

class FetchTextTest : public QObject {
    Q_OBJECT
  private slots:
    void addressSplitsAtTheFirstSlash() {
        auto split = SplitCamAddress("http://cams.example/live/cam 1.jpg");
        QVERIFY(split);
        QCOMPARE(split->camHost, "cams.example"s);
        QCOMPARE(split->camPath, "/live/cam 1.jpg"s);
        QCOMPARE(split->connectTo, "cams.example"s);
        QCOMPARE(int(split->port), 80);

        auto bare = SplitCamAddress("cams.example/cam.jpg?size=2");
        QVERIFY(bare);
        QCOMPARE(bare->camHost, "cams.example"s);
        QCOMPARE(bare->camPath, "/cam.jpg?size=2"s);
    }

    // "user:password@" before the host is taken out of the host and of the address shown; an
    // "@" or "://" further on is the path's.
    void userInfoIsTakenOnlyBeforeTheHost() {
        const struct {
            const char *address, *user, *password, *host, *path;
        } rows[] = {
            {"http://pat:se%20cret@cam.example:81/x.jpg", "pat", "se cret", "cam.example:81",
             "/x.jpg"},
            {"http://u@cam.example/a@b", "u", "", "cam.example", "/a@b"},
            {"cam.example/x?r=http://u@h/", "", "", "cam.example", "/x?r=http://u@h/"},
            {"cam.example/x@y", "", "", "cam.example", "/x@y"},
            // as people paste them: no path is "/", blanks around are not the address's, a
            // fragment is never sent
            {"http://motion.local:8081", "", "", "motion.local:8081", "/"},
            {"  http://cam.example/a.jpg \t", "", "", "cam.example", "/a.jpg"},
            {"http://cam.example/a.jpg#view", "", "", "cam.example", "/a.jpg"},
            {"http://cam.example?action=snapshot#x", "", "", "cam.example", "/?action=snapshot"},
            {"http://u:p@cam.example", "u", "p", "cam.example", "/"},
        };
        for (const auto& row : rows) {
            const auto split = SplitCamAddress(row.address);
            QVERIFY2(split, row.address);
            QCOMPARE(split->user, std::string(row.user));
            QCOMPARE(split->password, std::string(row.password));
            QCOMPARE(split->camHost, std::string(row.host));
            QCOMPARE(split->camPath, std::string(row.path));
            if (*row.user) // the address shown holds no user
                QVERIFY(split->text().find(std::string(row.user) + "@") == std::string::npos);
        }
    }

    void addressWithoutAHostIsNeverFetched() {
        QVERIFY(!SplitCamAddress(""));
        QVERIFY(!SplitCamAddress("  "));
        QVERIFY(!SplitCamAddress("https:"));
        QVERIFY(!SplitCamAddress("http:///a.jpg"));
    }

    void portGoesToTheConnectionAndStaysInTheHostHeader() {
        auto split = SplitCamAddress("http://cams.example:8080/cam.jpg");
        QVERIFY(split);
        QCOMPARE(split->camHost, "cams.example:8080"s);
        QCOMPARE(split->connectTo, "cams.example"s);
        QCOMPARE(int(split->port), 8080);
        auto v6 = SplitCamAddress("[::1]:81/x");
        QVERIFY(v6);
        QCOMPARE(v6->connectTo, "::1"s);
        QCOMPARE(int(v6->port), 81);
        QVERIFY(!SplitCamAddress("cams.example:0/x"));
        QVERIFY(!SplitCamAddress("cams.example:99999/x"));
        QVERIFY(!SplitCamAddress("cams.example:80a/x"));
        // the scheme in any letter case; https on 443 unless a port is given
        auto upper = SplitCamAddress("HTTP://cams.example/x");
        QVERIFY(upper && !upper->secure);
        QCOMPARE(upper->camHost, "cams.example"s);
        auto secure = SplitCamAddress("HTTPS://cams.example/x.jpg");
        QVERIFY(secure && secure->secure);
        QCOMPARE(int(secure->port), 443);
        QCOMPARE(secure->camHost, "cams.example"s);
        auto securePort = SplitCamAddress("https://cams.example:8443/x.jpg");
        QCOMPARE(int(securePort->port), 8443);
        QCOMPARE(securePort->camHost, "cams.example:8443"s);
        QCOMPARE(securePort->text(), "https://cams.example:8443/x.jpg"s);
        // other schemes are not fetched, and say so
        QVERIFY(!SplitCamAddress("ftp://cams.example/x.jpg"));
        QVERIFY(
            QString::fromStdString(AddressProblem("ftp://cams.example/x.jpg")).contains("ftp://"));
        QCOMPARE(AddressProblem("https://cams.example"), ""s);
        QCOMPARE(AddressProblem("https://cams.example/x.jpg"), ""s);
    }

    void hostWithBlanksOrControlsMakesNoConnection() {
        QVERIFY(!SplitCamAddress("http://bad host/x.jpg"));
        QVERIFY(!SplitCamAddress("http://bad\r\nX-Evil: 1/x.jpg"));
        QVERIFY(!SplitCamAddress("http://bad\x7f/x.jpg"));
        QVERIFY(SplitCamAddress("http://good/x y\r\n.jpg")); // the path gets escaped instead
    }

    void pathEscapingAddsNoLine() {
        QCOMPARE(EscapeRequestPath("/a b c.jpg"), "/a%20b%20c.jpg"s);
        QCOMPARE(EscapeRequestPath("/x\r\nEvil: 1\t\x7f"), "/x%0D%0AEvil:%201%09%7F"s);
        QCOMPARE(EscapeRequestPath("/50%25 off?q=%41&b=caf\xc3\xa9"),
                 "/50%25%20off?q=%41&b=caf\xc3\xa9"s);
    }

    void requestIsExact() {
        QCOMPARE(BuildRequest("/live/cam%201.jpg", "cams.example"),
                 "GET /live/cam%201.jpg HTTP/1.1\r\nHost: cams.example\r\nConnection: close\r\n"
                 "Accept: */*\r\n\r\n"s);
    }

    void fileNameIsTheLastSegment() {
        QCOMPARE(RequestFileName("/live/cam%201.jpg"), "cam%201.jpg"s);
        QCOMPARE(RequestFileName("/dir/"), ""s);
        QCOMPARE(RequestFileName("/cam.jpg?size=2"), "cam.jpg?size=2"s);
    }

    void contentLengthComesFromTheFirstLineNamingIt() {
        QCOMPARE(ContentLengthOf("HTTP/1.1 200 OK\r\nContent-Length: 20000"), 20000);
        QCOMPARE(ContentLengthOf("HTTP/1.1 200 OK\r\nContent-Length:20000"), 0);
        QCOMPARE(ContentLengthOf("HTTP/1.1 200 OK\r\ncontent-length: 20000"), 0);
        QCOMPARE(ContentLengthOf("HTTP/1.1 200 OK\r\nContent-Length: -5"), -5);
        QCOMPARE(ContentLengthOf("HTTP/1.1 200 OK\r\nContent-Length: 12abc"), 0);
        QCOMPARE(ContentLengthOf("HTTP/1.1 200 OK\r\nContent-Length: 1000000000000"), 0);
        QCOMPARE(ContentLengthOf("Content-Length: 7\r\nContent-Length: 9"), 7);
        QCOMPARE(ContentLengthOf("X-Content-Length-Note: x\r\nContent-Length: 9"), 0);
    }

    void progressStartsAfterTheBatchHoldingTheHeaders() {
        const std::string headers = "HTTP/1.1 200 OK\r\nContent-Length: 20000\r\n\r\n";
        const std::string body(20000, 'x');
        const std::string all = headers + body;
        ResponseState state;
        DataOutcome first = ReceiveResponseData(state, std::string_view(all).substr(0, 5000));
        QVERIFY(!first.percent);
        QVERIFY(state.headerDone);
        QCOMPARE(state.contentLength, 20000);
        QCOMPARE(state.receivedBytes, int32_t(5000 - headers.size()));
        std::vector<float> seen;
        for (size_t at = 5000; at < all.size(); at += 5000) {
            DataOutcome next = ReceiveResponseData(state, std::string_view(all).substr(at, 5000));
            QVERIFY(next.percent);
            seen.push_back(*next.percent);
        }
        QCOMPARE(seen.back(), 100.0f);
        QCOMPARE(seen.front(), float((10000 - headers.size()) / 200.0));
        QCOMPARE(std::string(state.received()), all);
    }

    void bodyCountStartsAtTheHeaderEnd() {
        const std::string headers = std::string(296, 'h') + "\r\n\r\n"; // 300 header bytes
        ResponseState state;
        ReceiveResponseData(state, headers + std::string(1000, 'b'));
        QCOMPARE(state.receivedBytes, 1000);
    }

    void headerEndSplitAcrossBatchesIsFound() {
        ResponseState state;
        ReceiveResponseData(state, "HTTP/1.1 200 OK\r\nContent-Length: 4\r");
        QVERIFY(!state.headerDone);
        ReceiveResponseData(state, "\n\r");
        QVERIFY(!state.headerDone);
        ReceiveResponseData(state, "\nab");
        QVERIFY(state.headerDone);
        QCOMPARE(state.receivedBytes, 2);
        const DataOutcome last = ReceiveResponseData(state, "cd");
        QCOMPARE(last.percent, std::optional<float>(100.0f));
        QVERIFY(last.complete); // whole at its length: no need to wait for the close
        // more than announced is not part of the response
        QVERIFY(!ReceiveResponseData(state, "e").percent);
        QVERIFY(state.received().ends_with("abcd"));
    }

    void noLengthMeansNoProgress() {
        ResponseState state;
        ReceiveResponseData(state, "HTTP/1.1 200 OK\r\n\r\nab");
        QVERIFY(!ReceiveResponseData(state, "cd").percent);
        ResponseState negative;
        ReceiveResponseData(negative, "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n");
        QVERIFY(!ReceiveResponseData(negative, "cd").percent);
    }

    void headersAndResponsesAreBounded() {
        ResponseState endless;
        bool aborted = false;
        for (int i = 0; i < 100 && !aborted; ++i)
            aborted = ReceiveResponseData(endless, std::string(1024, 'h')).abort;
        QVERIFY(aborted);
        QVERIFY(endless.received().size() <= maxHeaderBytes + 1024);

        ResponseState manyLines; // 10,000 short header lines fit
        std::string lines = "HTTP/1.1 200 OK\r\n";
        for (int i = 0; i < 10000; ++i)
            lines += "X: y\r\n";
        QVERIFY(!ReceiveResponseData(manyLines, lines + "\r\n").abort);
        QVERIFY(manyLines.headerDone);

        ResponseState huge;
        ReceiveResponseData(huge, "HTTP/1.1 200 OK\r\n\r\n");
        const std::string chunk(1024 * 1024, 'b');
        aborted = false;
        for (int i = 0; i < 70 && !aborted; ++i)
            aborted = ReceiveResponseData(huge, chunk).abort;
        QVERIFY(aborted);
        QVERIFY(huge.received().size() <= maxResponseBytes);
    }

    void aNewAnswerStartsEmptyAndAnOutsizedOneGivesItsRoomBack() {
        ResponseState state;
        ReceiveResponseData(state, "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nabc");
        QVERIFY(state.headerDone);
        state.reset();
        QCOMPARE(std::string(state.received()), ""s);
        QVERIFY(!state.headerDone);
        QCOMPARE(state.bodyStart, size_t(0));
        QCOMPARE(state.framing.kind, ResponseState{}.framing.kind);
        const DataOutcome next = ReceiveResponseData(state, "HTTP/1.1 200 OK\r\n\r\nxy");
        QVERIFY(!next.abort);
        QCOMPARE(std::string(BodyOf(state).bytes), "xy"s);

        // a huge announced body is taken whole, though only 8 MB are set aside for it at once
        ResponseState huge;
        ReceiveResponseData(huge, "HTTP/1.1 200 OK\r\nContent-Length: 20000000\r\n\r\n");
        QVERIFY(size_t(huge.responseBuffer.capacity()) <= keptBufferBytes + keptBufferBytes / 8);
        ReceiveResponseData(huge, std::string(20000000, 'b'));
        QVERIFY(huge.complete);
        QCOMPARE(BodyOf(huge).bytes.size(), size_t(20000000));
    }

    void storageIsUsedAgainOnlyWhenNobodyHoldsIt() {
#if defined(__SANITIZE_THREAD__)
        QSKIP("storage is not used again in a thread-sanitizer build");
#endif
        RecycledBodies bodies;
        QCOMPARE(bodies.spare(), QByteArray()); // nothing kept yet
        QByteArray shown("first picture");
        QByteArray previous("second picture");
        bodies.keep(shown);
        bodies.keep(previous);
        bodies.keep(previous); // kept once only
        // both still held elsewhere: neither is offered, and neither changes
        QVERIFY(bodies.spare().isNull());
        QCOMPARE(shown, QByteArray("first picture"));
        QCOMPARE(previous, QByteArray("second picture"));
        // once the first is let go, its storage is offered, once
        shown.reserve(1000);
        const char* firstStorage = shown.constData();
        bodies.keep(shown);
        shown = QByteArray();
        QByteArray room = bodies.spare();
        QCOMPARE(room.constData(), firstStorage);
        QVERIFY(bodies.spare().isNull());
        // an answer is received into it, and the picture still held stays as it was
        ResponseState state;
        state.receiveInto(std::move(room));
        ReceiveResponseData(state, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nthird");
        QCOMPARE(state.responseBuffer.constData(), firstStorage);
        QCOMPARE(std::string(BodyOf(state).bytes), "third"s);
        QCOMPARE(previous, QByteArray("second picture"));
        // kept while the answer still holds it: not offered until the second is let go
        bodies.keep(state.responseBuffer);
        QVERIFY(bodies.spare().isNull());
        const char* secondStorage = previous.constData();
        previous = QByteArray();
        QCOMPARE(bodies.spare().constData(), secondStorage);
        QVERIFY(state.received().ends_with("third"));

        // storage larger than a kept buffer may be is not kept at all
        QByteArray outsized;
        outsized.reserve(qsizetype(keptBufferBytes) + 1);
        bodies.keep(outsized);
        outsized = QByteArray();
        QVERIFY(bodies.spare().isNull());
    }

    void splitTakesTheFirstBlankLine() {
        CompletedResponse split = SplitResponse("H: 1\r\n\r\nbody\r\n\r\nmore");
        QVERIFY(split.hasHeaderEnd);
        QCOMPARE(std::string(split.headers), "H: 1"s);
        QCOMPARE(std::string(split.body), "body\r\n\r\nmore"s);
        CompletedResponse none = SplitResponse("no header end");
        QVERIFY(!none.hasHeaderEnd);
        QCOMPARE(std::string(none.body), "no header end"s);
    }
};

WEBCAMS_TEST(FetchTextTest)
#include "test_fetchtext.moc"
