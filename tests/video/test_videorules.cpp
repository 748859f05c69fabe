// The parts of the video cams that need no server: which pictures are decoded and handed on,
// the variant of a master playlist, playlists and addresses as servers and users write them,
// and DecodeVideoPicture fed what it must refuse.
#include "imaging/picturecheck.h"
#include "testmain.h"
#include "video/accessunits.h"
#include "video/hlsplaylist.h"
#include "video/picturerule.h"
#include "video/videoaddress.h"
#include "video/videobodies.h"
#include "video/videodecode.h"
#include "video/videosource.h"

#include <QTest>

namespace {

QByteArray keyBody(const std::string& codec, QSize size, const QByteArray& picture) {
    return WriteKeyPicture({codec, size, QByteArray("\x01\x64\x00", 3), picture});
}

QByteArray rawBody(const char* format, QSize size, qsizetype planes, QSize fullSize = {}) {
    return WriteRawHead({format, size, 1, 2, fullSize}) + QByteArray(planes, '\x80'); // full range
}

// A parsed playlist in a line: what the reading thread goes by.
QString summary(const HlsPlaylist& playlist) {
    if (playlist.kind == HlsPlaylist::Kind::Invalid)
        return "invalid";
    if (playlist.kind == HlsPlaylist::Kind::Master) {
        const HlsVariant& first = playlist.variants.front();
        return QString("master %1: %2 %3x%4 %5 %6")
            .arg(playlist.variants.size())
            .arg(QString::fromStdString(first.uri))
            .arg(first.size.width())
            .arg(first.size.height())
            .arg(first.bandwidth)
            .arg(QString::fromStdString(first.codecs));
    }
    QString text =
        QString("media %1 t%2").arg(playlist.segments.size()).arg(playlist.targetSeconds);
    if (!playlist.segments.empty()) {
        const HlsSegment& newest = playlist.segments.back();
        text += QString(": %1#%2 %3s")
                    .arg(QString::fromStdString(newest.uri))
                    .arg(newest.sequence)
                    .arg(newest.seconds);
        if (newest.range)
            text += QString(" %1@%2").arg(newest.range->length).arg(newest.range->offset);
        if (!newest.initUri.empty())
            text += " init " + QString::fromStdString(newest.initUri);
    }
    return text + (playlist.encrypted ? " encrypted" : "") + (playlist.ended ? " ended" : "");
}

} // namespace

class VideoRulesTest : public QObject {
    Q_OBJECT
  private slots:
    // Twenty seconds of a stream, its key pictures `keyEvery` seconds apart (30 ms early or late
    // when jittery): how many pictures are decoded, and how many go on.
    void keyPictureRule_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<double>("keyEvery");
        QTest::addColumn<int>("rate");
        QTest::addColumn<bool>("jittery");
        QTest::addColumn<int>("decoded");
        QTest::addColumn<int>("handed");
        QTest::newRow("interval = key distance") << 2 << 2.0 << 25 << false << 0 << 10;
        QTest::newRow("interval = key distance, jittery") << 2 << 2.0 << 25 << true << 0 << 10;
        QTest::newRow("interval a little short") << 2 << 2.16 << 25 << false << 0 << 10;
        QTest::newRow("interval 5 s, keys 2 s apart") << 5 << 2.0 << 25 << false << 0 << 4;
        QTest::newRow("interval 1 s, keys 2 s apart") << 1 << 2.0 << 25 << false << 450 << 19;
        QTest::newRow("interval 3 s, keys 4 s apart") << 3 << 4.0 << 25 << false << 400 << 7;
        QTest::newRow("every picture, 25 a second") << 0 << 2.0 << 25 << false << 500 << 500;
        QTest::newRow("every picture, at most 30 a second")
            << 0 << 1.0 << 60 << false << 1200 << 588;
    }
    void keyPictureRule() {
        QFETCH(int, interval);
        QFETCH(double, keyEvery);
        QFETCH(int, rate);
        QFETCH(bool, jittery);
        PictureRule rule;
        rule.setInterval(interval);
        int decodedCount = 0, handedCount = 0;
        const int keyDistance = int(keyEvery * rate);
        for (int i = 0; i < 20 * rate; ++i) {
            const bool key = i % keyDistance == 0;
            const int64_t at =
                i * 1000 / rate + (jittery && key ? (i / keyDistance) % 2 * 60 - 30 : 0);
            const PictureRule::Packet action = rule.packet(key, at);
            decodedCount += action == PictureRule::Packet::Decode ? 1 : 0;
            handedCount += action == PictureRule::Packet::HandKey ||
                           (action == PictureRule::Packet::Decode && rule.picture(at));
        }
        QFETCH(int, decoded);
        QFETCH(int, handed);
        QCOMPARE(rule.mode(), decoded ? DecodeMode::EveryPicture : DecodeMode::KeyPictures);
        QCOMPARE(decodedCount, decoded);
        QCOMPARE(handedCount, handed);
    }

    // RTP packets as FFmpeg hands them on without its parser ("time:bytes" in hex), gathered
    // into pictures: "K" a key picture, "-" another, with its length.
    void accessUnits_data() {
        QTest::addColumn<bool>("hevc");
        QTest::addColumn<QStringList>("packets");
        QTest::addColumn<QString>("units");
        QTest::newRow("IDR, then P")
            << false << QStringList{"1:0000000165aa", "2:0000000141bb", "3:00000141"} << "K6 -6";
        QTest::newRow("parameter sets and IDR aggregated")
            << false << QStringList{"1:0000000167aa0000000168bb00000165cc", "2:000001"} << "K17";
        QTest::newRow("fragments of a P slice")
            << false << QStringList{"1:0000000141aa", "1:bbcc", "1:000000", "2:"} << "-11";
        QTest::newRow("H.265 CRA, then a trailing slice")
            << true << QStringList{"1:000000012a01aa", "2:000000010201", "3:"} << "K7 -6";
        QTest::newRow("H.265 parameter sets alone")
            << true << QStringList{"1:0000000140010000000142", "2:"} << "-11";
    }
    void accessUnits() {
        QFETCH(bool, hevc);
        QFETCH(QStringList, packets);
        AccessUnits gatherer(hevc ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
        AVPacket* packet = av_packet_alloc();
        AVPacket* unit = av_packet_alloc();
        QStringList gathered;
        for (const QString& text : packets) {
            const QByteArray bytes = QByteArray::fromHex(text.section(':', 1).toLatin1());
            av_new_packet(packet, int(bytes.size()));
            memcpy(packet->data, bytes.constData(), size_t(bytes.size()));
            packet->pts = text.section(':', 0, 0).toLongLong();
            if (gatherer.add(packet, unit))
                gathered << QString("%1%2")
                                .arg(unit->flags & AV_PKT_FLAG_KEY ? "K" : "-")
                                .arg(unit->size);
            av_packet_unref(packet);
            av_packet_unref(unit);
        }
        av_packet_free(&packet);
        av_packet_free(&unit);
        QFETCH(QString, units);
        QCOMPARE(gathered.join(' '), units);
    }

    void variantChoice_data() {
        QTest::addColumn<bool>("sized");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("chosen");
        QTest::newRow("smallest that covers") << true << QSize(320, 180) << false << 0;
        QTest::newRow("exactly covers") << true << QSize(640, 360) << false << 0;
        QTest::newRow("a pixel more") << true << QSize(641, 360) << false << 1;
        QTest::newRow("none covers: the largest") << true << QSize(2560, 1440) << false << 2;
        QTest::newRow("whole: the largest") << true << QSize(320, 180) << true << 2;
        QTest::newRow("size not known yet") << true << QSize() << false << 2;
        QTest::newRow("no sizes: the most bandwidth") << false << QSize(320, 180) << false << 1;
    }
    void variantChoice() {
        QFETCH(bool, sized);
        QFETCH(QSize, shown);
        QFETCH(bool, whole);
        QFETCH(int, chosen);
        const std::vector<HlsVariant> withSizes{{"a", 800000, {640, 360}, "avc1.4d401e,mp4a.40.2"},
                                                {"b", 2500000, {1280, 720}, ""},
                                                {"c", 5000000, {1920, 1080}, ""},
                                                {"sound", 9000000, {}, "mp4a.40.2"}};
        const std::vector<HlsVariant> withoutSizes{{"a", 1000000, {}, ""},
                                                   {"b", 3000000, {}, "avc1.64001f"},
                                                   {"sound", 9000000, {}, "mp4a.40.2"}};
        QCOMPARE(ChooseHlsVariant(sized ? withSizes : withoutSizes, shown, whole), chosen);
    }

    void playlists_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("parsed");
        QTest::newRow("live MPEG-TS")
            << QByteArray("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-"
                          "SEQUENCE:41\n#EXTINF:2.000,\nseg41.ts\n#EXTINF:1.5,title\nseg42.ts\n")
            << "media 2 t2: seg42.ts#42 1.5s";
        QTest::newRow("fragmented MP4, byte ranges")
            << QByteArray(
                   "\xEF\xBB\xBF#EXTM3U\r\n#EXT-X-TARGETDURATION:1\r\n#EXT-X-MAP:URI=\"init.mp4\","
                   "BYTERANGE=\"720@0\"\r\n#EXTINF:1,\r\n#EXT-X-BYTERANGE:1000@720\r\nall.mp4\r\n#"
                   "EXTINF:1,\r\n#EXT-X-BYTERANGE:500\r\nall.mp4\r\n#EXT-X-ENDLIST\r\n")
            << "media 2 t1: all.mp4#1 1s 500@1720 init init.mp4 ended";
        QTest::newRow("master, quoted commas")
            << QByteArray("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1280000,CODECS=\"avc1.4d401f,mp4a."
                          "40.2\",RESOLUTION=1280x720\nhi/index.m3u8\n")
            << "master 1: hi/index.m3u8 1280x720 1280000 avc1.4d401f,mp4a.40.2";
        QTest::newRow("encrypted") << QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXT-X-KEY:"
                                                 "METHOD=AES-128,URI=\"k\"\n#EXTINF:4,\na.ts\n")
                                   << "media 1 t4: a.ts#0 4s encrypted";
        QTest::newRow("not a playlist") << QByteArray("<html>#EXTM3U</html>") << "invalid";
        QTest::newRow("no tags") << QByteArray("#EXTM3U\nfoo\n") << "invalid";
        QTest::newRow("nonsense numbers")
            << QByteArray(
                   "#EXTM3U\n#EXT-X-TARGETDURATION:nan\n#EXT-X-MEDIA-SEQUENCE:"
                   "99999999999999999999\n#EXTINF:-5,\nx\n#EXT-X-STREAM-INF\n#EXT-X-BYTERANGE:@\n")
            << "media 1 t0: x#0 0s";
        QByteArray many = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n";
        for (int i = 0; i < 10000; ++i)
            many += "#EXTINF:1,\ns" + QByteArray::number(i) + ".ts\n";
        QTest::newRow("ten thousand segments") << many << "media 256 t1: s9999.ts#9999 1s";
    }
    void playlists() {
        QFETCH(QByteArray, text);
        QFETCH(QString, parsed);
        QCOMPARE(summary(ParseHlsPlaylist(text.toStdString())), parsed);
    }

    void addresses_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("beside") << "http://u:p@cam:8080/live/index.m3u8?t=1"
                                << "s1.ts?x=2"
                                << "http://u:p@cam:8080/live/s1.ts?x=2";
        QTest::newRow("from the root") << "https://cam/a/b.m3u8"
                                       << "/s.ts"
                                       << "https://cam/s.ts";
        QTest::newRow("another host") << "https://cam/a/b.m3u8"
                                      << "//cdn/x.ts"
                                      << "https://cdn/x.ts";
        QTest::newRow("absolute, same host") << "http://u:p@Cam/a.m3u8"
                                             << "http://cam/b.ts"
                                             << "http://u:p@cam/b.ts";
        QTest::newRow("absolute, another host") << "http://u:p@cam/a.m3u8"
                                                << "http://cdn/b.ts"
                                                << "http://cdn/b.ts";
        QTest::newRow("a blank before another host") << "http://u:p@cam/a.m3u8"
                                                     << "http://cam @evil/b.ts"
                                                     << "http://cam @evil/b.ts";
        QTest::newRow("no path") << "http://cam"
                                 << "x.ts"
                                 << "http://cam/x.ts";
    }
    void addresses() {
        QFETCH(QString, base);
        QFETCH(QString, reference);
        QFETCH(QString, resolved);
        const std::string url = base.toStdString();
        QCOMPARE(QString::fromStdString(
                     WithUserInfoOf(url, ResolveHlsUri(url, reference.toStdString()))),
                 resolved);
    }

    void credentialsNeverShown() {
        const auto given = MakeVideoAddress(" rtsp://a:b@cam/live ", Credentials{"jo", "p@ss:/w"});
        QVERIFY(given);
        QCOMPARE(given->url, std::string("rtsp://jo:p%40ss%3A%2Fw@cam/live"));
        QCOMPARE(given->shown, QString("rtsp://cam/live"));
        QCOMPARE(MakeVideoAddress("rtsp://a:b@cam/x", std::nullopt)->url,
                 std::string("rtsp://a:b@cam/x"));
        QVERIFY(!MakeVideoAddress("ftp://cam/x", std::nullopt));
        QCOMPARE(WithoutUserInfo(
                     "Opening 'http://jo:se@cret@cam/a.ts' for reading, then rtsp://a:b@h/x"),
                 std::string("Opening 'http://cam/a.ts' for reading, then rtsp://h/x"));
        QVERIFY(VideoSource::takesAddress("RTSPS://cam/x") &&
                !VideoSource::takesAddress("http://cam/x"));
        QVERIFY(VideoSource::takesAnswer("Application/vnd.apple.mpegURL; charset=utf-8", ""));
        QVERIFY(
            VideoSource::takesAnswer("text/plain", "\xEF\xBB\xBF#EXTM3U\n#EXT-X-TARGETDURATION:2"));
        QVERIFY(!VideoSource::takesAnswer("text/plain", "#EXTM3U\n#EXTINF:123,Song\nsong.mp3"));
    }

    void hostileBodies_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("tooLarge");
        QByteArray noise(10000, '\0');
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char(i * 7919 % 251);
        const QByteArray garbageKey = keyBody("h264", {320, 240}, noise);
        QTest::newRow("noise") << QByteArray("video/h264") << noise << false;
        QTest::newRow("key picture of noise") << QByteArray("video/h264") << garbageKey << false;
        QTest::newRow("H.265 of noise")
            << QByteArray("video/hevc") << keyBody("hevc", {}, noise) << false;
        QTest::newRow("cut short") << QByteArray("video/h264") << garbageKey.left(40) << false;
        QTest::newRow("huge") << QByteArray("video/h264") << keyBody("h264", {10000, 10000}, noise)
                              << true;
        QTest::newRow("no such codec")
            << QByteArray("video/x") << keyBody("nonsense", {}, noise) << false;
        QTest::newRow("sound") << QByteArray("video/aac") << keyBody("aac", {}, noise) << false;
        QTest::newRow("raw, planes short")
            << QByteArray("video/raw") << rawBody("yuv420p", {16, 16}, 383) << false;
        QTest::newRow("raw, huge")
            << QByteArray("video/raw") << rawBody("yuv420p", {9000, 10}, 10) << true;
        QTest::newRow("raw, palette")
            << QByteArray("video/raw") << rawBody("pal8", {16, 16}, 256 + 1024) << false;
        QTest::newRow("raw, no such format")
            << QByteArray("video/raw") << rawBody("yuv9000", {16, 16}, 384) << false;
        QTest::newRow("not video")
            << QByteArray("image/jpeg") << rawBody("yuv420p", {16, 16}, 384) << false;
    }
    void hostileBodies() {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, body);
        QFETCH(bool, tooLarge);
        const DecodedPicture decoded = DecodeVideoPicture(format, body, {8, 8});
        QVERIFY(decoded.picture.isNull());
        QCOMPARE(decoded.bound, tooLarge ? PictureBound::TooLarge : PictureBound::None);
        QCOMPARE(decoded.refusal, tooLarge ? TooLargeToShowText() : QString());
    }

    void rawPictureScaledToTheFit() {
        const DecodedPicture decoded =
            DecodeVideoPicture(rawPictureFormat, rawBody("yuv420p", {64, 32}, 3072), {8, 8});
        QCOMPARE(decoded.picture.size(), QSize(16, 8));
        QCOMPARE(decoded.fullSize, QSize(64, 32));
        // made smaller for the panel by the reading thread: never enlarged, its own size kept
        const QByteArray reduced = rawBody("yuv420p", {64, 32}, 3072, {640, 320});
        QCOMPARE(DecodeVideoPicture(rawPictureFormat, reduced, {320, 160}).picture.size(),
                 QSize(64, 32));
        QCOMPARE(DecodeVideoPicture(rawPictureFormat, reduced).fullSize, QSize(640, 320));
        const QRgb grey = decoded.picture.pixel(3, 3);
        QVERIFY(qAbs(qRed(grey) - 128) <= 3 && qAbs(qGreen(grey) - 128) <= 3 &&
                qAbs(qBlue(grey) - 128) <= 3);
    }
};

WEBCAMS_TEST(VideoRulesTest)
#include "test_videorules.moc"
