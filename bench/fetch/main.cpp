// Usage: bench_fetch [seconds a row] [W1] [W2] [unchanged] [wall] [W3] [W4] [W5] [motion] [viewer]
//                    [soak=SECONDS] [stall] [costly]
// The real main window, offscreen, fetching from democam with refresh 1 s. Rows:
//   W1      24 cams of 1920x1080, every fetch a new picture: CPU per picture, against a bare
//           tjDecompress2 of the same bytes at the same scale in this process (the ratio shows
//           what the pipeline costs besides decoding)
//   W2      24 cams of 1920x1080 whose picture changes every 5 s: CPU per fetch, against W1's
//   unchanged  24 cams of 1920x1080 whose picture never changes, every answer a 304: CPU per
//           answer, against the bare decode of the picture (what an unchanged fetch costs
//           against what a new one must at least cost)
//   wall    16 cams of 1920x1080 in the wall's 4 x 4 tiles of a 1920x1080 window: CPU per
//           picture against the bare decode at the tile's scale
//   W3      24 cams of 3840x2160, every fetch a new picture: pictures completed of the fetches
//           begun, and the worst lateness of a one-second tick
//   W4      24 streams of 1920x1080 at 25 pictures a second, at most 5 shown a second: CPU per
//           shown picture against the bare decode (framing the others should cost nearly
//           nothing), and the share of pictures decoded
//   W5      24 cams behind lighttpd's Digest (MD5, qop=auth), unchanged pictures: the share of
//           401 answers once the nonce is known
//   motion  W1 with the motion test on for every cam, against W1 with it off: CPU per picture
//   viewer  one 3840x2160 picture at zoom 5: resident memory added and the slowest repaint
//   soak    W1 for the given seconds, resident memory sampled ten times
//   stall   the longest stall of the window's thread (how late a zero-delay timer fires)
//           while 24 cams of 1920x1080 auto-save every second, while a 500-picture time-lapse
//           is made from its dialog, and when a panel showing a 5792x5792 progressive JPEG is
//           clicked
//   costly  the auto-saves of 5 cams of 1920x1080 alone, and beside a sixth cam serving an
//           8192x8192 progressive JPEG of 500 scans (made with libjpeg); peak memory
// With no row named, all of them run, the soak for 120 s.
#include "app/camservices.h"
#include "app/controlsframe.h"
#include "app/mainwindow.h"
#include "app/wallchoice.h"
#include "common/appidentity.h"
#include "common/background.h"
#include "common/filechooser.h"
#include "common/prompter.h"
#include "dialogs/timelapsedialog.h"
#include "engine/camengine.h"
#include "engine/camfollower.h"
#include "engine/followedcam.h"
#include "history/camrules.h"
#include "imaging/savepath.h"
#include "listpane/camlistpane.h"
#include "net/camfetcher.h"
#include "net/networkclock.h"
#include "panels/campanel.h"
#include "panels/panelarea.h"
#include "photolike.h"
#include "realserver.h"
#include "ui/screentwips.h"
#include "viewer/detailsblock.h"
#include "viewer/layout.h"
#include "viewer/viewerpane.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <time.h>
#include <turbojpeg.h>
#ifdef BENCH_HAS_LIBJPEG
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>
#endif

namespace {

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The part of it spent in the kernel (receiving from sockets, mostly).
double processKernelSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

long statusKiB(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').first().toLong();
    return 0;
}

void resetPeakMemory() {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Answers message boxes without a person (none is expected here).
class SilentPrompter : public Prompter {
  public:
    PromptAnswer ask(QWidget*, const QString&, const QString&, PromptButtons) override {
        return PromptAnswer::Ok;
    }
};

void wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// A one-second timer's worst lateness while it runs.
struct TickLateness {
    QTimer tick;
    QElapsedTimer since;
    double worstMs = 0;
    TickLateness() {
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1000);
        QObject::connect(&tick, &QTimer::timeout, &tick, [this] {
            worstMs = std::max(worstMs, double(since.nsecsElapsed()) / 1e6 - 1000);
            since.restart();
        });
        since.start();
        tick.start();
    }
};

// The longest stall of this thread: how late a zero-delay timer fires at worst.
struct StallWatch {
    QTimer tick;
    QElapsedTimer since;
    double worstMs = 0;
    StallWatch() {
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, &tick, [this] {
            worstMs = std::max(worstMs, double(since.nsecsElapsed()) / 1e6);
            since.restart();
        });
        since.start();
        tick.start();
    }
};

// Waits until `done` holds, at most `limitMs`.
template <typename Condition> bool waitUntil(Condition done, int limitMs) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs)
        wait(5);
    return done();
}

int filesIn(const QString& folder) {
    return int(QDir(folder).entryList(QDir::Files).size());
}

// The bare decode: TurboJPEG at the scale the panel asks for, on this thread.
double bareDecodeSeconds(const QList<QByteArray>& bodies, QSize panel) {
    tjhandle handle = tjInitDecompress();
    int factors = 0;
    const tjscalingfactor* scaling = tjGetScalingFactors(&factors);
    QByteArray pixels;
    int decoded = 0;
    const double start = threadCpuSeconds();
    QElapsedTimer budget;
    budget.start();
    while (decoded < 10 || budget.elapsed() < 2000) {
        const QByteArray& body = bodies[decoded % bodies.size()];
        const auto* data = reinterpret_cast<const unsigned char*>(body.constData());
        int width = 0, height = 0, subsampling = 0, space = 0;
        tjDecompressHeader3(handle, data, body.size(), &width, &height, &subsampling, &space);
        QSize best(width, height);
        for (int i = 0; i < factors; ++i) {
            const QSize scaled(TJSCALED(width, scaling[i]), TJSCALED(height, scaling[i]));
            if (scaling[i].num <= scaling[i].denom && scaled.width() >= panel.width() &&
                scaled.height() >= panel.height() &&
                scaled.width() * scaled.height() < best.width() * best.height())
                best = scaled;
        }
        pixels.resize(qsizetype(best.width()) * best.height() * 4);
        tjDecompress2(handle, data, body.size(), reinterpret_cast<unsigned char*>(pixels.data()),
                      best.width(), 0, best.height(), TJPF_BGRX, 0);
        ++decoded;
    }
    const double perDecode = (threadCpuSeconds() - start) / decoded;
    tjDestroy(handle);
    return perDecode;
}

// Waits, at most two seconds, for a moment when no cam is fetching or decoding: a row starts
// and ends between two rounds of fetches, so that it holds whole rounds only.
CamFetcher* fetcherOf(const CamEngine& engine, int index) {
    return qobject_cast<CamFetcher*>(engine.source(index));
}

void waitForQuiet(CamEngine& panels, int cams) {
    QElapsedTimer waited;
    waited.start();
    const auto quiet = [&] {
        for (int i = 0; i < cams; ++i)
            if (panels.source(i)->isFetching() || !panels.isSettled(i))
                return false;
        return true;
    };
    while (!quiet() && waited.elapsed() < 2000)
        wait(5);
}

struct Row {
    int pictures = 0, fetches = 0;
    int started = 0; // fetches begun in the row: the pictures due
    double cpuPerPicture = 0, cpuPerFetch = 0;
    long peakMiB = 0;
    double worstTickLateMs = 0;
    double barePerPicture = 0;   // one decode at a time
    double bareSideBySide = 0;   // as many at once as the decode pool runs
    double guiPerPicture = 0;    // of which on the GUI thread
    double kernelPerPicture = 0; // of which in the kernel
    double worstStallMs = 0;     // of the window's thread
    int saves = 0;               // pictures auto-saved
    int streamParts = 0;         // pictures the streams brought, shown or not
    QList<long> residentKiB;     // samples, for the soak
    QMap<QString, int> failures; // reason -> how often, to explain a row that falls short
};

// What a row runs: democam's cams of one size, and more addresses besides.
struct Setup {
    int cams = 24;
    QSize size{1920, 1080};
    int every = 0; // democam's "?every=": 0 is a new picture at each fetch
    bool autoSave = false;
    bool motion = false; // every cam's pictures go through the motion test
    QStringList moreAddresses;
    int gzipCams = 0; // the first cams' answers come gzip-coded
    // a zero-delay timer on the window's thread: it keeps the thread busy, so rows that count
    // CPU go without it
    bool watchStalls = false;
    // democam's cams are streams of this many pictures a second, shown at most every
    // `streamGapMs` (refresh 0)
    int streamFps = 0;
    int streamGapMs = 0;
    std::function<void()> measuring; // called when the measured time begins
    // the designed small panels, as the rows have always measured, or a layout of the wall
    WallLayout layout = WallLayout::Designed;
    QSize window; // the window's size, when one is given
};

Row measure(quint16 port, const Setup& setup, int seconds, int samples = 0) {
    QTemporaryDir folder;
    QByteArray list = "\r\n";
    const int cams = setup.cams + int(setup.moreAddresses.size());
    const QString kind = setup.streamFps > 0 ? QString("mjpg?fps=%1").arg(setup.streamFps)
                                             : QString("jpg?every=%1").arg(setup.every);
    const QString refresh = setup.streamFps > 0 ? "0" : "1";
    for (int i = 0; i < setup.cams; ++i)
        list += QString("[name]cam%1\r\nhttp://127.0.0.1:%2/cam%1-%3x%4.%5%6\r\n%7\r\n\r\n")
                    .arg(i, 2, 10, QChar('0'))
                    .arg(port)
                    .arg(setup.size.width())
                    .arg(setup.size.height())
                    .arg(kind, i < setup.gzipCams ? "&gzip" : "", refresh)
                    .toUtf8();
    for (int i = 0; i < setup.moreAddresses.size(); ++i)
        list +=
            QString("[name]more%1\r\n%2\r\n1\r\n\r\n").arg(i).arg(setup.moreAddresses[i]).toUtf8();
    QFile file(folder.filePath("00camlist.txt"));
    file.open(QIODevice::WriteOnly);
    file.write(list);
    file.close();

    SilentPrompter prompter;
    MainWindow window(LoadAppIdentity(), folder.path(), prompter);
    window.clock().setTimeServer("127.0.0.1", 1);
    window.setProcessEnd([] {});
    window.services().settings().WriteUserSetting(LoadAppIdentity().ProductName, "Settings",
                                                  "showHelp", "0");
    if (setup.motion) {
        MotionSettings watched;
        watched.on = true;
        for (int i = 0; i < setup.cams; ++i)
            window.services().camSettings().setValue(
                motionSettingsKey, QString("cam%1").arg(i, 2, 10, QChar('0')).toUtf8(), watched);
    }
    window.load();
    window.wallChoice().choose(setup.layout);
    window.controls().autoSaveBox()->setChecked(setup.autoSave);
    if (setup.window.isValid())
        window.resize(setup.window);
    if (!qEnvironmentVariableIsSet("BENCH_HIDDEN") || setup.layout != WallLayout::Designed)
        window.show();
    CamEngine& panels = window.engine();
    int pictures = 0, fetches = 0, started = 0;
    QMap<QString, int> failures;
    QList<QByteArray> bodies(cams); // each cam's last picture, for the bare decode below
    QObject::connect(&panels, &CamEngine::pictureShown, &window, [&](int) { ++pictures; });
    for (int i = 0; i < cams; ++i) {
        CamFetcher* fetcher = fetcherOf(panels, i);
        if (setup.streamGapMs > 0)
            fetcher->setFastestStreamGapMs(setup.streamGapMs);
        QObject::connect(fetcher, &CamFetcher::pictureArrived, &window,
                         [&, i](const FetchedPicture& fetched) {
                             ++fetches;
                             bodies[i] = fetched.body;
                         });
        QObject::connect(fetcher, &CamFetcher::unchanged, &window, [&] { ++fetches; });
        QObject::connect(fetcher, &CamFetcher::fetchStarted, &window, [&] { ++started; });
        QObject::connect(fetcher, &CamFetcher::failed, &window,
                         [&](const QString& reason) { ++failures[reason]; });
    }
    for (int i = 0; i < cams; ++i) {
        window.camList().list()->setCurrentRow(i);
        window.startListedCam();
    }
    // first pictures in, caches warm (democam draws a size's frames at its first request)
    QElapsedTimer warming;
    warming.start();
    while (pictures < setup.cams && warming.elapsed() < 60000)
        wait(200);
    wait(3000);
    waitForQuiet(panels, cams);

    resetPeakMemory();
    failures.clear();
    if (setup.measuring)
        setup.measuring();
    const auto streamParts = [&] {
        int parts = 0;
        for (int i = 0; i < cams; ++i)
            parts += fetcherOf(panels, i)->streamPictures();
        return parts;
    };
    const int partsBefore = streamParts();
    const int picturesBefore = pictures, fetchesBefore = fetches, startedBefore = started;
    const double cpuBefore = processCpuSeconds();
    const double kernelBefore = processKernelSeconds();
    const double guiBefore = threadCpuSeconds();
    const QString camFolder = folder.filePath("cam");
    const int savedBefore = filesIn(camFolder);
    TickLateness lateness;
    std::optional<StallWatch> stalls;
    if (setup.watchStalls)
        stalls.emplace();
    Row row;
    if (samples > 0) {
        for (int sample = 0; sample < samples; ++sample) {
            wait(seconds * 1000 / samples);
            row.residentKiB << statusKiB("VmRSS:");
        }
    } else {
        wait(seconds * 1000);
        waitForQuiet(panels, cams);
    }
    row.worstTickLateMs = lateness.worstMs;
    row.worstStallMs = stalls ? stalls->worstMs : 0;
    row.saves = filesIn(camFolder) - savedBefore;
    row.started = started - startedBefore;
    row.failures = failures;
    row.pictures = pictures - picturesBefore;
    row.fetches = fetches - fetchesBefore;
    row.streamParts = streamParts() - partsBefore;
    const double cpu = processCpuSeconds() - cpuBefore;
    row.guiPerPicture = (threadCpuSeconds() - guiBefore) / std::max(1, row.pictures);
    row.cpuPerPicture = cpu / std::max(1, row.pictures);
    row.cpuPerFetch = cpu / std::max(1, row.fetches);
    row.kernelPerPicture = (processKernelSeconds() - kernelBefore) / std::max(1, row.pictures);
    row.peakMiB = statusKiB("VmHWM:") / 1024;
    const QSize panelPicture = panels.place(1).pictureSize; // the size its pictures are decoded at
    panels.stopAllCams();
    bodies.removeAll(QByteArray());
    if (!bodies.isEmpty()) {
        row.barePerPicture = bareDecodeSeconds(bodies, panelPicture);
        // the pool decodes on several cores at once, and a core decodes slower while its
        // neighbours work too (shared caches, a virtual machine's shared cores): the same bare
        // decode, run side by side on as many threads
        const int threads = std::clamp(QThread::idealThreadCount(), 1, 4);
        std::vector<double> perDecode(size_t(threads), 0.0);
        std::vector<std::thread> decoders;
        for (int t = 0; t < threads; ++t)
            decoders.emplace_back(
                [&, t] { perDecode[size_t(t)] = bareDecodeSeconds(bodies, panelPicture); });
        for (std::thread& decoder : decoders)
            decoder.join();
        row.bareSideBySide = std::accumulate(perDecode.begin(), perDecode.end(), 0.0) / threads;
    }
    return row;
}

// The viewer alone: one 3840x2160 picture at zoom 5, scrolled across; every repaint timed.
struct ViewerRow {
    long addedMiB = 0;
    double slowestRepaintMs = 0;
};

ViewerRow measureViewer() {
    struct OnePicture : FollowedCam {
        QImage shown;
        bool hasPlace() const override { return true; }
        PictureToSave picture() const override { return {shown, {}}; }
        QByteArray name() const override { return "cam"; }
        CamNames names() const override { return {"cam", {}}; }
    } source;
    QImage picture(3840, 2160, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    source.shown = picture;
    QTemporaryDir folder;
    QWidget window;
    BackgroundQueue files(1);
    ViewerPane viewer(&window, source, folder.path(), files);
    window.resize(1600, 1000);
    window.show();
    viewer.arrange(ArrangeMainWindowTwips(twipsOf(1000), twipsOf(1600), twipsOf(25)));
    wait(200);
    resetPeakMemory();
    const long before = statusKiB("VmRSS:");
    viewer.showSelection(picture, picture.size(), {"cam", "1", "", "", "", "", "", ""}, "1");
    viewer.details()->zoomSlider()->setValue(5);
    ViewerRow row;
    QScrollBar* across = viewer.horizontalBar();
    QScrollBar* down = viewer.verticalBar();
    for (int step = 0; step <= 20; ++step) {
        across->setValue(across->maximum() * step / 20);
        down->setValue(down->maximum() * (20 - step) / 20);
        QElapsedTimer paint;
        paint.start();
        viewer.viewport()->repaint();
        row.slowestRepaintMs = std::max(row.slowestRepaintMs, double(paint.nsecsElapsed()) / 1e6);
    }
    row.addedMiB = (statusKiB("VmHWM:") - before) / 1024;
    return row;
}

// A file dialog nobody answers (none is expected here).
class NoFiles : public FileChooser {
  public:
    QString fileToOpen(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString fileToSave(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
};

QByteArray jpegOf(const QImage& picture, int flags = 0) {
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    tjCompress2(handle, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(),
                TJPF_BGRX, &out, &size, TJSAMP_420, 85, flags);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

// A time-lapse of 500 saved 1920x1080 pictures made from its dialog: the window's longest
// stall while it is made.
double exportStallMs() {
    QTemporaryDir folder;
    const QString cam = folder.filePath("cam");
    QDir().mkpath(cam);
    const QByteArray jpeg = jpegOf(makePhotoLikePicture(1920, 1080, 7));
    const QDateTime first(QDate(2026, 12, 7), QTime(8, 0));
    for (int i = 0; i < 500; ++i) {
        QFile file(SavePath(cam, "Harbour", first.addSecs(60 * i)));
        file.open(QIODevice::WriteOnly);
        file.write(jpeg);
    }
    SilentPrompter prompter;
    NoFiles files;
    TimelapseDialog dialog(cam, {"Harbour"}, "Harbour", prompter, files);
    dialog.show();
    waitUntil([&] { return !dialog.isCounting(); }, 60000);
    StallWatch stalls;
    dialog.exportTo(folder.filePath("film.avi"));
    waitUntil([&] { return !dialog.isExporting(); }, 300000);
    return stalls.worstMs;
}

// A click on a panel showing a 5792x5792 progressive JPEG (served by democam from `files`):
// the window's longest stall until the viewer has the whole picture, and how long that took.
std::pair<double, double> clickStallMs(quint16 port, const QString& files) {
    QFile big(files + "/progressive-5792.jpg");
    big.open(QIODevice::WriteOnly);
    big.write(jpegOf(makePhotoLikePicture(5792, 5792, 3), TJFLAG_PROGRESSIVE));
    big.close();
    QTemporaryDir folder;
    QFile list(folder.filePath("00camlist.txt"));
    list.open(QIODevice::WriteOnly);
    list.write(QString("\r\n[name]Big\r\nhttp://127.0.0.1:%1/files/progressive-5792.jpg\r\n600"
                       "\r\n\r\n")
                   .arg(port)
                   .toUtf8());
    list.close();
    SilentPrompter prompter;
    MainWindow window(LoadAppIdentity(), folder.path(), prompter);
    window.clock().setTimeServer("127.0.0.1", 1);
    window.setProcessEnd([] {});
    window.load();
    window.show();
    CamEngine& panels = window.engine();
    int shown = 0;
    QObject::connect(&panels, &CamEngine::pictureShown, &window, [&](int) { ++shown; });
    window.camList().list()->setCurrentRow(0);
    window.startListedCam();
    waitUntil([&] { return shown > 0; }, 120000);
    wait(500);
    QSize viewed;
    QObject::connect(&panels.selection(), &CamFollower::pictureArrived, &window,
                     [&](const QImage& picture) { viewed = picture.size(); });
    StallWatch stalls;
    QElapsedTimer whole;
    whole.start();
    panels.selection().follow(0);
    waitUntil([&] { return viewed.width() == 5792; }, 120000);
    return {stalls.worstMs, double(whole.elapsed())};
}

// An 8192x8192 progressive JPEG of 500 scans, made once with libjpeg and a scan script of its
// own: both DC passes, then every AC band of luminance and blue chrominance in three passes,
// and of red chrominance in two. The picture is smooth, so the file stays small while every
// scan still goes over the whole picture.
bool makeCostlyJpeg(const QString& path) {
#ifdef BENCH_HAS_LIBJPEG
    if (QFileInfo(path).size() > 0)
        return true;
    std::vector<jpeg_scan_info> scans;
    scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 1});
    scans.push_back({3, {0, 1, 2, 0}, 0, 0, 1, 0});
    for (int component = 0; component < 3; ++component) {
        const QList<std::pair<int, int>> passes =
            component < 2 ? QList<std::pair<int, int>>{{0, 2}, {2, 1}, {1, 0}}
                          : QList<std::pair<int, int>>{{0, 1}, {1, 0}};
        for (const auto& [high, low] : passes)
            for (int band = 1; band <= (component < 2 ? 63 : 60); ++band)
                scans.push_back({1, {component, 0, 0, 0}, band, band, high, low});
    }
    constexpr int side = 8192;
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &out, &size);
    compress.image_width = side;
    compress.image_height = side;
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, 60, TRUE);
    compress.scan_info = scans.data();
    compress.num_scans = int(scans.size());
    jpeg_start_compress(&compress, TRUE);
    std::vector<unsigned char> row(size_t(side) * 3);
    while (compress.next_scanline < compress.image_height) {
        const unsigned y = compress.next_scanline;
        for (int x = 0; x < side; ++x) {
            row[size_t(x) * 3] = static_cast<unsigned char>(x / 32);
            row[size_t(x) * 3 + 1] = static_cast<unsigned char>(y / 32);
            row[size_t(x) * 3 + 2] = static_cast<unsigned char>((x + y) / 64);
        }
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&compress, &line, 1);
    }
    jpeg_finish_compress(&compress);
    QFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(out), qint64(size)) == qint64(size);
    free(out);
    jpeg_destroy_compress(&compress);
    return written;
#else
    return QFileInfo(path).size() > 0;
#endif
}

// lighttpd asking for Digest (MD5, qop=auth) before a still picture, logging each status.
QStringList digestLighttpd(const RealServer& server) {
    server.write("users", "viewer:bench secret\n");
    server.write("www/digest/cam.jpg", jpegOf(makePhotoLikePicture(640, 480, 5)));
    server.write("lighttpd.conf",
                 QString("server.document-root = \"%1/www\"\nserver.port = %2\n"
                         "server.bind = \"127.0.0.1\"\nserver.max-keep-alive-requests = 0\n"
                         "server.modules = (\"mod_auth\", \"mod_authn_file\", \"mod_accesslog\")\n"
                         "accesslog.filename = \"%1/access.log\"\naccesslog.format = \"%s\"\n"
                         "mimetype.assign = (\".jpg\" => \"image/jpeg\")\n"
                         "auth.backend = \"plain\"\nauth.backend.plain.userfile = \"%1/users\"\n"
                         "auth.require = (\"/digest/\" => (\"method\" => \"digest\", \"realm\" "
                         "=> \"cam\", \"require\" => \"valid-user\"))\n")
                     .arg(server.folder())
                     .arg(server.port())
                     .toUtf8());
    return {"-D", "-f", server.folder() + "/lighttpd.conf"};
}

// The statuses lighttpd logged from line `from` on: 401s and all.
std::pair<int, int> unauthorizedOf(const QString& log, qsizetype from) {
    QFile file(log);
    file.open(QIODevice::ReadOnly);
    const QList<QByteArray> lines = file.readAll().split('\n').mid(from);
    const int answers = int(std::count_if(lines.begin(), lines.end(),
                                          [](const QByteArray& line) { return !line.isEmpty(); }));
    return {int(lines.count("401")), answers};
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    int seconds = 20, soakSeconds = 120;
    QStringList rows;
    for (int i = 1; i < argc; ++i) {
        const QByteArray word(argv[i]);
        if (word.startsWith("soak="))
            soakSeconds = word.mid(5).toInt(), rows << "soak";
        else if (word.toInt() > 0)
            seconds = word.toInt();
        else
            rows << QString::fromLatin1(word);
    }
    if (rows.isEmpty())
        rows = {"W1", "W2",     "unchanged", "wall",  "W3",     "W4",
                "W5", "motion", "viewer",    "stall", "costly", "soak"};
    // settings of its own: the real user's are never read or written
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.filePath("user")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(settings.filePath("system")));

    QProcess democam;
    QTemporaryDir served; // files democam serves as /files/<file>
    quint16 port = 0;
    for (quint16 candidate = 8188; candidate < 8200 && !port; ++candidate) {
        democam.start(QCoreApplication::applicationDirPath() + "/../tools/democam",
                      {QString::number(candidate), served.path()});
        if (democam.waitForReadyRead(5000) && democam.state() == QProcess::Running)
            port = candidate;
        else
            democam.kill(), democam.waitForFinished();
    }
    if (!port) {
        std::fprintf(stderr, "democam did not start (build it with: cmake --build build)\n");
        return 1;
    }

    std::printf("Fetch pipeline, refresh 1 s, %d s a row; CPU in ms of the whole process\n",
                seconds);
    double w1PerPicture = 0;
    for (const QString& name : rows) {
        if (name == "W1") {
            const Row r = measure(port, Setup{}, seconds);
            w1PerPicture = r.cpuPerPicture;
            std::printf("W1 24 x 1920x1080, new each fetch: %d pictures, %.2f ms CPU/picture "
                        "(%.2f on the GUI thread); bare tjDecompress2 %.2f ms alone, %.2f ms "
                        "side by side as the pool runs; ratio %.2f against side by side (target "
                        "<= 1.3), %.2f against alone; peak %ld MB (target < 150), worst tick "
                        "%.1f ms\n",
                        r.pictures, r.cpuPerPicture * 1e3, r.guiPerPicture * 1e3,
                        r.barePerPicture * 1e3, r.bareSideBySide * 1e3,
                        r.cpuPerPicture / r.bareSideBySide, r.cpuPerPicture / r.barePerPicture,
                        r.peakMiB, r.worstTickLateMs);
        } else if (name == "motion") {
            // off and on in turn, twice, so a drift of the machine weighs on both alike
            double off = 0, on = 0;
            for (int round = 0; round < 2; ++round) {
                off += measure(port, Setup{}, seconds).cpuPerPicture;
                Setup watching;
                watching.motion = true;
                on += measure(port, watching, seconds).cpuPerPicture;
            }
            std::printf("motion W1 with the motion test on for all 24 cams: %.2f ms CPU/picture, "
                        "off %.2f ms; ratio %.3f (target <= 1.03)\n",
                        on / 2 * 1e3, off / 2 * 1e3, on / off);
        } else if (name == "W2") {
            Setup changing;
            changing.every = 5;
            const Row r = measure(port, changing, seconds);
            std::printf("W2 24 x 1920x1080, new every 5 s: %d fetches, %d pictures, %.2f ms "
                        "CPU/fetch, ratio to W1 %.2f (target <= 0.3), peak %ld MB, worst tick "
                        "%.1f ms\n",
                        r.fetches, r.pictures, r.cpuPerFetch * 1e3,
                        w1PerPicture > 0 ? r.cpuPerFetch / w1PerPicture : 0.0, r.peakMiB,
                        r.worstTickLateMs);
        } else if (name == "unchanged") {
            Setup unchanged;
            unchanged.every = 1000000;
            const Row r = measure(port, unchanged, seconds);
            std::printf(
                "unchanged 24 x 1920x1080, never new: %d answers, %.3f ms CPU/answer (%.3f on "
                "the GUI thread); ratio %.3f to the bare decode of the picture (%.2f ms)\n",
                r.fetches, r.cpuPerFetch * 1e3,
                r.guiPerPicture * std::max(1, r.pictures) / std::max(1, r.fetches) * 1e3,
                r.barePerPicture > 0 ? r.cpuPerFetch / r.barePerPicture : 0.0,
                r.barePerPicture * 1e3);
        } else if (name == "wall") {
            Setup wall;
            wall.cams = 16;
            wall.layout = WallLayout::Grid4;
            wall.window = {1920, 1080};
            const Row r = measure(port, wall, seconds);
            std::printf("wall 16 x 1920x1080 in 4 x 4 tiles at 1920x1080, new each fetch: %d "
                        "pictures, %.2f ms CPU/picture; bare decode at the tile's scale %.2f ms "
                        "side by side; ratio %.2f (target <= 1.3)\n",
                        r.pictures, r.cpuPerPicture * 1e3, r.bareSideBySide * 1e3,
                        r.cpuPerPicture / r.bareSideBySide);
        } else if (name == "W3") {
            Setup large;
            large.size = {3840, 2160};
            const Row r = measure(port, large, seconds);
            const int due = std::max(1, r.started);
            std::printf("W3 24 x 3840x2160, new each fetch: %d of %d pictures (%.0f %%, target "
                        ">= 95), worst tick %.1f ms (target <= 100), peak %ld MB (target < "
                        "350), %.2f ms CPU/picture\n",
                        r.pictures, due, 100.0 * r.pictures / due, r.worstTickLateMs, r.peakMiB,
                        r.cpuPerPicture * 1e3);
            for (auto failure = r.failures.begin(); failure != r.failures.end(); ++failure)
                std::printf("   failed %d times:%s\n", failure.value(), qPrintable(failure.key()));
        } else if (name == "viewer") {
            const ViewerRow r = measureViewer();
            std::printf("viewer 3840x2160 at zoom 5: %ld MB added at peak, slowest repaint "
                        "%.1f ms (target < 16)\n",
                        r.addedMiB, r.slowestRepaintMs);
        } else if (name == "stall") {
            Setup saving;
            saving.autoSave = true;
            saving.watchStalls = true;
            saving.gzipCams = 8;
            const Row r = measure(port, saving, seconds);
            std::printf("stall, 24 x 1920x1080 (8 of them gzip-coded) auto-saving every second: "
                        "longest %.1f ms (target <= 50), %d pictures saved\n",
                        r.worstStallMs, r.saves);
            std::fflush(stdout);
            std::printf("stall, a 500-picture time-lapse made from its dialog: longest %.1f ms "
                        "(target <= 50)\n",
                        exportStallMs());
            std::fflush(stdout);
            const auto [click, whole] = clickStallMs(port, served.path());
            std::printf("stall, a click on a panel showing a 5792x5792 progressive JPEG: longest "
                        "%.1f ms (target <= 50); the whole picture in the viewer after %.0f ms\n",
                        click, whole);
        } else if (name == "costly") {
            const QString costly = QCoreApplication::applicationDirPath() + "/costly-8192.jpg";
            if (!makeCostlyJpeg(costly)) {
                std::printf("costly: no 500-scan JPEG could be made (the benchmark is built with "
                            "libjpeg from Debian's libjpeg62-turbo-dev for it)\n");
                continue;
            }
            QFile::copy(costly, served.path() + "/costly-8192.jpg");
            Setup alone;
            alone.cams = 5;
            alone.autoSave = true;
            const Row before = measure(port, alone, seconds);
            Setup beside = alone;
            beside.moreAddresses = {QString("http://127.0.0.1:%1/files/costly-8192.jpg").arg(port)};
            const Row after = measure(port, beside, seconds);
            std::printf("costly, 5 x 1920x1080 auto-saving: %d saves alone, %d beside a cam of an "
                        "8192x8192 JPEG of 500 scans (%ld KB): %.0f %% (target >= 90), peak %ld "
                        "MB (target < 400)\n",
                        before.saves, after.saves, long(QFileInfo(costly).size() / 1024),
                        100.0 * after.saves / std::max(1, before.saves), after.peakMiB);
        } else if (name == "W4") {
            Setup streams;
            streams.streamFps = 25;
            streams.streamGapMs = 200;
            const Row r = measure(port, streams, seconds);
            std::printf("W4 24 streams of 1920x1080 at 25 a second, at most 5 shown a second: %d "
                        "pictures framed, %d shown (%.1f %% decoded), %.2f ms CPU/shown picture "
                        "(%.2f in the kernel, %.2f on the GUI thread, which frames them all); "
                        "bare tjDecompress2 %.2f ms side by side; ratio %.2f (target <= 1.3), "
                        "%.2f without the kernel's part; peak %ld MB\n",
                        r.streamParts, r.pictures, 100.0 * r.pictures / std::max(1, r.streamParts),
                        r.cpuPerPicture * 1e3, r.kernelPerPicture * 1e3, r.guiPerPicture * 1e3,
                        r.bareSideBySide * 1e3, r.cpuPerPicture / r.bareSideBySide,
                        (r.cpuPerPicture - r.kernelPerPicture) / r.bareSideBySide, r.peakMiB);
        } else if (name == "W5") {
            RealServer lighttpd;
            QString why;
            if (RealServer::installed("lighttpd").isEmpty() ||
                !lighttpd.start("lighttpd", digestLighttpd(lighttpd), &why)) {
                std::printf("W5: lighttpd did not start (%s)\n", qPrintable(why));
                continue;
            }
            const QString log = lighttpd.folder() + "/access.log";
            Setup digest;
            digest.cams = 0;
            for (int i = 0; i < 24; ++i)
                digest.moreAddresses << QString("http://viewer:bench%20secret@127.0.0.1:%1/digest/"
                                                "cam.jpg?cam=%2")
                                            .arg(lighttpd.port())
                                            .arg(i);
            qsizetype from = 0;
            digest.measuring = [&] { from = unauthorizedOf(log, 0).second; };
            const Row r = measure(port, digest, seconds);
            const auto [unauthorized, answers] = unauthorizedOf(log, from);
            const auto [allUnauthorized, allAnswers] = unauthorizedOf(log, 0);
            std::printf("W5 24 cams behind lighttpd's Digest, unchanged pictures, refresh 1 s: "
                        "%d of %d answers were 401 (%.2f %%, target <= 1), %d unchanged; from "
                        "the start %d of %d\n",
                        unauthorized, answers, 100.0 * unauthorized / std::max(1, answers),
                        r.fetches, allUnauthorized, allAnswers);
        } else if (name == "soak") {
            const Row r = measure(port, Setup{}, soakSeconds, 10);
            std::printf("soak W1 for %d s, resident MB every %d s:", soakSeconds, soakSeconds / 10);
            for (long kib : r.residentKiB)
                std::printf(" %ld", kib / 1024);
            std::printf("; growth %ld MB from the second sample to the last\n",
                        (r.residentKiB.last() - r.residentKiB.value(1)) / 1024);
        }
        std::fflush(stdout);
    }
    democam.kill();
    democam.waitForFinished();
    return 0;
}
