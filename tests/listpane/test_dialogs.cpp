// The cam list pane on its own: the list box, its Add, Del and Edit commands and the dialogs.
#include "camlist/camlistmodel.h"
#include "config/camcredentials.h"
#include "config/camsettings.h"
#include "config/settings.h"
#include "engine/camchoices.h"
#include "listpane/camdialog.h"
#include "listpane/camlistpane.h"

#include "sandbox.h"
#include "scriptedprompter.h"
#include "testmain.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

const QByteArray twoCams = "\r\n[name]Harbour\r\nhttp://h/a.jpg\r\n30\r\n\r\n"
                           "[name]Hill\r\nhttp://h/b.jpg\r\n5\r\n\r\n";

// A pane in a frame of its own over a sandboxed cam list.
struct ListFixture {
    Sandbox box;
    ScriptedPrompter prompter;
    QWidget frame;
    CamListModel model{box.fsPath("00camlist.txt")};
    CamListPane* pane = nullptr; // owned by the frame
    QSignalSpy* notices = nullptr;

    explicit ListFixture(const QByteArray& list) {
        box.writeFile("00camlist.txt", list);
        pane = new CamListPane(&frame, model, "Tarvique Webcams", prompter);
        notices = new QSignalSpy(pane, &CamListPane::selectionNeeded);
        pane->LoadCamList();
    }
    ~ListFixture() { delete notices; }

    QToolButton* button(const char* name) const { return frame.findChild<QToolButton*>(name); }

    void select(const QString& name) {
        const auto items = pane->list()->findItems(name, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(name));
        pane->list()->setCurrentItem(items.first());
    }

    QStringList listed() const {
        QStringList names;
        for (int i = 0; i < pane->list()->count(); ++i)
            names << pane->list()->item(i)->text();
        return names;
    }

    QByteArray file() const { return box.readFile("00camlist.txt"); }
};

void type(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
}

void pressOk(CamDialog* dialog) {
    dialog->findChild<QToolButton*>("Command1")->click();
}

// Reports what it was asked, when the test says so.
struct FakeChecker : AddressChecker {
    QByteArray* asked;
    std::function<void(const AddressReport&)>* pending;
    void check(const QByteArray& address, const QByteArray&,
               std::function<void(const AddressReport&)> done) override {
        *asked = address;
        *pending = std::move(done);
    }
};

} // namespace

class DialogTest : public QObject {
    Q_OBJECT
  private slots:
    void addDialogLooksAsDesigned() {
        ListFixture f(twoCams);
        f.button("cmdAdd")->click();
        AddCamDialog* add = f.pane->addDialog();
        QVERIFY(add);
        QCOMPARE(add->objectName(), QString("Form2"));
        QCOMPARE(add->windowTitle(), QString("Tarvique Webcams :: Add a Cam"));
        QCOMPARE(add->nameBox()->toolTip(), QString("create a unique name"));
        QCOMPARE(add->refreshBox()->toolTip(), QString("Enter the time in seconds"));
        QCOMPARE(add->findChild<QLabel*>("Label4")->text(), QString("seconds"));
        QCOMPARE(add->findChild<QToolButton*>("Command1")->text(), QString("OK"));
        QCOMPARE(add->findChild<QToolButton*>("Command2")->text(), QString("Cancel"));
        QCOMPARE(add->size(), QSize(316, 149));
        QCOMPARE(add->addressBox()->pos(), QPoint(56, 24));
        QVERIFY(add->nameBox()->text().isEmpty());
        f.pane->addCam(); // the same window again
        QCOMPARE(f.frame.findChildren<AddCamDialog*>().size(), 1);
    }

    void emptyBoxesAreRefusedAndNothingIsWritten() {
        ListFixture f(twoCams);
        f.pane->addCam();
        AddCamDialog* add = f.pane->addDialog();
        type(add->nameBox(), "New");
        type(add->addressBox(), "http://n/c.jpg");
        pressOk(add);
        QCOMPARE(f.prompter.asked.size(), 1);
        QCOMPARE(f.prompter.asked[0].title, QString(":: error"));
        QCOMPARE(f.prompter.asked[0].text, QString("you must enter all information"));
        QVERIFY(add->isVisible());
        QCOMPARE(add->nameBox()->text(), QString("New"));
        QCOMPARE(f.file(), twoCams);
    }

    void anythingTypedIsWrittenAsTyped() {
        ListFixture f(twoCams);
        f.pane->addCam();
        AddCamDialog* add = f.pane->addDialog();
        type(add->nameBox(), "Harbour"); // a name already in the list
        type(add->addressBox(), " ");    // blanks count as content
        type(add->refreshBox(), "abcd"); // a fourth character is refused
        QCOMPARE(add->refreshBox()->text(), QString("abc"));
        pressOk(add);
        QTRY_VERIFY(!f.pane->addDialog());
        QCOMPARE(f.file(), twoCams + "[name]Harbour\r\n \r\nabc\r\n\r\n");
        QCOMPARE(f.listed(), (QStringList{"Harbour", "Hill", "Harbour"}));
        QVERIFY(f.prompter.asked.isEmpty());
    }

    // An RTSP cam's video may come over UDP: the choice shows for rtsp:// addresses only, and
    // is kept in the cam's own settings.
    void aVideoCamMayUseUdp() {
        ListFixture f(twoCams);
        SettingsStore store("Tarvique Software", "Tarvique Webcams", f.prompter);
        CamSettings settings(store, "Tarvique Webcams", "Tarvique Webcams tests");
        f.pane->setCamSettings(&settings);
        f.pane->addCam();
        AddCamDialog* add = f.pane->addDialog();
        type(add->nameBox(), "Door");
        type(add->addressBox(), "http://door/a.jpg");
        QVERIFY(add->udpBox()->isHidden());
        type(add->addressBox(), "rtsp://door/stream1");
        QVERIFY(!add->udpBox()->isHidden());
        add->udpBox()->setChecked(true);
        type(add->refreshBox(), "5");
        pressOk(add);
        QTRY_VERIFY(!f.pane->addDialog());
        QVERIFY(settings.value(sourceChoicesKey, "Door").udp);
    }

    void cancelWritesNothing() {
        ListFixture f(twoCams);
        f.pane->addCam();
        type(f.pane->addDialog()->nameBox(), "x");
        f.pane->addDialog()->findChild<QToolButton*>("Command2")->click();
        QTRY_VERIFY(!f.pane->addDialog());
        QCOMPARE(f.file(), twoCams);
        QCOMPARE(f.listed(), (QStringList{"Harbour", "Hill"}));

        // the main window stays in use meanwhile; Escape cancels as the button does, Enter in a
        // box saves
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        f.pane->addCam();
        f.select("Hill");
        const QPoint edit = f.button("cmdEdit")->mapTo(&f.frame, QPoint(4, 4));
        QTest::mouseClick(f.frame.windowHandle(), Qt::LeftButton, {}, edit);
        QVERIFY(f.pane->editDialog());
        QTest::keyClick(f.pane->addDialog()->nameBox(), Qt::Key_Escape);
        QTRY_VERIFY(!f.pane->addDialog());
        QCOMPARE(f.file(), twoCams);
        f.pane->addCam();
        type(f.pane->addDialog()->nameBox(), "Quay");
        type(f.pane->addDialog()->addressBox(), "http://quay.example/q.jpg");
        type(f.pane->addDialog()->refreshBox(), "60");
        QTest::keyClick(f.pane->addDialog()->refreshBox(), Qt::Key_Return);
        QTRY_VERIFY(!f.pane->addDialog());
        QCOMPARE(f.listed(), (QStringList{"Harbour", "Hill", "Quay"}));
    }

    // the design moved an edited record to the end of the list; users keep an order of their own
    void editingKeepsTheRecordsPlaceAndTheSelection() {
        ListFixture f(twoCams);
        f.select("Harbour");
        f.button("cmdEdit")->click();
        EditCamDialog* edit = f.pane->editDialog();
        QVERIFY(edit);
        QCOMPARE(edit->windowTitle(), QString("Harbour"));
        QCOMPARE(edit->findChild<QLabel*>("Label5")->text(),
                 QString("(Cams that are already open take the changes at their next refresh)"));
        QCOMPARE(edit->addressBox()->text(), QString("http://h/a.jpg"));
        QCOMPARE(edit->nameBox()->toolTip(), QString("Create a unique name for the cam"));
        pressOk(edit);
        QTRY_VERIFY(!f.pane->editDialog());
        QCOMPARE(f.file(), twoCams);
        QCOMPARE(f.listed(), (QStringList{"Harbour", "Hill"}));
        QCOMPARE(f.pane->list()->currentRow(), 0);
        // renamed, it stays where it was, still selected
        f.pane->editSelectedCam();
        edit = f.pane->editDialog();
        edit->nameBox()->setText("Harbour West");
        pressOk(edit);
        QTRY_VERIFY(!f.pane->editDialog());
        QCOMPARE(f.listed(), (QStringList{"Harbour West", "Hill"}));
        QCOMPARE(f.pane->list()->currentRow(), 0);
    }

    void anUnchangedEditWritesTheRecordsBytesBack() {
        // a hand-edited list: a four-digit refresh, and a name that is not valid text
        const QByteArray odd = "\r\n[name]Odd\xff\xfe cam\r\nhttp://h/\xe9.jpg\r\n1200\r\n\r\n";
        ListFixture f(odd);
        f.pane->list()->setCurrentRow(0);
        f.pane->editSelectedCam();
        EditCamDialog* edit = f.pane->editDialog();
        QCOMPARE(edit->refreshBox()->text(), QString("1200"));
        pressOk(edit);
        QTRY_VERIFY(!f.pane->editDialog());
        QCOMPARE(f.file(), odd);
        QCOMPARE(f.listed().size(), 1);
    }

    void aLongAddressShowsItsStartAndWholeOnHover() {
        const QString address = "http://cams.example/" + QString(300, 'a') + "/picture.jpg";
        ListFixture f(("[name]Long\r\n" + address + "\r\n30\r\n\r\n").toUtf8());
        f.pane->list()->setCurrentRow(0);
        f.pane->editSelectedCam();
        const QLineEdit* box = f.pane->editDialog()->addressBox();
        QCOMPARE(box->cursorPosition(), 0);
        QVERIFY(box->toolTip().startsWith(address + '\n'));
    }

    void theRefreshLimitHoldsForTypingOnly() {
        ListFixture f("[name]Long\r\nu\r\n1200\r\n\r\n");
        f.pane->list()->setCurrentRow(0);
        f.pane->editSelectedCam();
        QLineEdit* refresh = f.pane->editDialog()->refreshBox();
        refresh->setFocus();
        refresh->end(false);
        QTest::keyClick(refresh, Qt::Key_5); // no fifth character
        QCOMPARE(refresh->text(), QString("1200"));
        QTest::keyClick(refresh, Qt::Key_Backspace); // shortening is fine
        QCOMPARE(refresh->text(), QString("120"));
        QTest::keyClick(refresh, Qt::Key_7); // and typed up to the stored length again
        QCOMPARE(refresh->text(), QString("1207"));
        QTest::keyClick(refresh, Qt::Key_8);
        QCOMPARE(refresh->text(), QString("1207"));
    }

    void controlCharactersAreRefused_data() {
        // clang-format off
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("line feed in the name") << 0 << "New\nX" << "The name";
        QTest::newRow("carriage return in the URL") << 1 << "http://n/a\r.jpg" << "The URL";
        QTest::newRow("tab in the refresh") << 2 << "1\t" << "The refresh interval";
        QTest::newRow("escape in the name") << 0 << "a\x1b" << "The name";
        QTest::newRow("the name marker in the name") << 0 << "a[Name]b" << "The name";
        QTest::newRow("the name marker in the URL") << 1 << "http://n/[name].jpg" << "The URL";
        // clang-format on
    }

    void controlCharactersAreRefused() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, field);
        ListFixture f(twoCams);
        f.pane->addCam();
        AddCamDialog* add = f.pane->addDialog();
        type(add->nameBox(), "New");
        type(add->addressBox(), "http://n/a.jpg");
        type(add->refreshBox(), "30");
        QLineEdit* boxes[] = {add->nameBox(), add->addressBox(), add->refreshBox()};
        boxes[box]->setText(text); // as pasted
        add->saveRecord();
        QCOMPARE(f.prompter.asked.size(), 1);
        QCOMPARE(f.prompter.asked[0].title, QString(":: error"));
        QVERIFY2(f.prompter.asked[0].text.startsWith(field), qPrintable(f.prompter.asked[0].text));
        QVERIFY(f.prompter.asked[0].text.contains("control characters"));
        QCOMPARE(f.file(), twoCams);
        QVERIFY(add->isVisible());
    }

    void anEditSaysWhichCamItReplaced() {
        ListFixture f(twoCams);
        QSignalSpy edited(f.pane, &CamListPane::camEdited);
        f.select("Harbour");
        f.pane->editSelectedCam();
        EditCamDialog* edit = f.pane->editDialog();
        type(edit->nameBox(), "Port");
        type(edit->refreshBox(), "9");
        edit->saveRecord();
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited[0][0].value<std::string>(), std::string("Harbour"));
        const CamRecord record = edited[0][1].value<CamRecord>();
        QCOMPARE(record.name, std::string("Port"));
        QCOMPARE(record.url, std::string("http://h/a.jpg"));
        QCOMPARE(record.refresh, std::string("9"));
    }

    void anOpenEditDialogKeepsItsRecord() {
        ListFixture f(twoCams);
        f.select("Harbour");
        f.pane->editSelectedCam();
        f.select("Hill");
        f.pane->editSelectedCam();
        EditCamDialog* edit = f.pane->editDialog();
        QCOMPARE(f.frame.findChildren<EditCamDialog*>().size(), 1);
        QCOMPARE(QByteArray::fromStdString(edit->oldRecord().name), QByteArray("Harbour"));
        type(edit->addressBox(), "http://h/new.jpg");
        edit->saveRecord();
        QVERIFY(f.file().contains("[name]Hill\r\nhttp://h/b.jpg\r\n5"));
        QVERIFY(f.file().startsWith("\r\n[name]Harbour\r\nhttp://h/new.jpg\r\n30\r\n"));
    }

    void editAndRemoveActOnTheFirstOfTwoAlike() {
        const QByteArray twins =
            "[name]Twin\r\nfirst\r\n1\r\n\r\n[name]Twin\r\nsecond\r\n2\r\n\r\n";
        ListFixture f(twins);
        f.pane->list()->setCurrentRow(1); // the second entry carries the same name
        f.pane->editSelectedCam();
        QCOMPARE(f.pane->editDialog()->addressBox()->text(), QString("first"));
        f.pane->editDialog()->close();
        f.prompter.answers = {PromptAnswer::Ok};
        f.pane->removeSelectedCam();
        QCOMPARE(f.file(), QByteArray("\r\n\r\n\r\n[name]Twin\r\nsecond\r\n2\r\n\r\n\r\n"));
        QCOMPARE(f.listed(), QStringList{"Twin"});
    }

    void removeAsksFirst() {
        ListFixture f(twoCams);
        f.select("Hill");
        f.prompter.answers = {PromptAnswer::Cancel};
        f.button("cmdRemove")->click();
        QCOMPARE(f.prompter.asked.size(), 1);
        QCOMPARE(f.prompter.asked[0].title, QString("Confirm Delete"));
        QCOMPARE(f.prompter.asked[0].text, QString("Are you sure you want to delete Hill?"));
        QCOMPARE(f.prompter.asked[0].buttons, PromptButtons::OkCancel);
        QCOMPARE(f.file(), twoCams);

        f.prompter.answers = {PromptAnswer::Ok};
        f.pane->removeSelectedCam();
        QCOMPARE(f.listed(), QStringList{"Harbour"});
        QVERIFY(!f.file().contains("Hill"));
    }

    void aNameWithoutItsRecordIsNeitherEditedNorRemoved() {
        const QByteArray upper = "[NAME]Loud\r\nu\r\n1\r\n\r\n[name]Quiet\r\nv\r\n2\r\n\r\n";
        ListFixture f(upper);
        f.select("Loud");
        f.pane->editSelectedCam();
        QVERIFY(!f.pane->editDialog());
        QCOMPARE(f.prompter.asked.size(), 1);
        QVERIFY(f.prompter.asked[0].text.contains("could not be found"));
        f.pane->removeSelectedCam();
        QCOMPARE(f.prompter.asked.size(), 2);
        QVERIFY(f.prompter.asked[1].text.contains("nothing was deleted"));
        QCOMPARE(f.file(), upper);
    }

    void commandsWithoutSelectionAskForOne() {
        ListFixture f(twoCams);
        f.pane->editSelectedCam();
        f.pane->removeSelectedCam();
        QCOMPARE(f.notices->size(), 2);
        QVERIFY(f.prompter.asked.isEmpty());
        QVERIFY(!f.pane->editDialog());
    }

    void doubleClickAsksToStartTheSelectedCam() {
        ListFixture f(twoCams);
        QSignalSpy start(f.pane, &CamListPane::startRequested);
        f.select("Hill");
        f.pane->requestStart();
        QCOMPARE(start.size(), 1);
        QCOMPARE(f.pane->currentListName(), std::string("Hill"));
    }

    void aReadOnlyFolderIsReportedAndTheListMatchesTheFile() {
        ListFixture f(twoCams);
        ReadOnlyFolder readOnly(f.box.programFolder());
        f.pane->addCam();
        AddCamDialog* add = f.pane->addDialog();
        type(add->nameBox(), "New");
        type(add->addressBox(), "u");
        type(add->refreshBox(), "1");
        add->saveRecord();
        QCOMPARE(f.prompter.asked.size(), 1);
        QVERIFY(f.prompter.asked[0].text.startsWith("The cam list could not be saved"));
        QVERIFY(f.pane->addDialog()); // still open with what was typed
        QCOMPARE(f.listed(), (QStringList{"Harbour", "Hill"}));

        f.select("Hill");
        f.prompter.answers = {PromptAnswer::Ok};
        f.pane->removeSelectedCam();
        QCOMPARE(f.prompter.asked.size(), 3);
        QCOMPARE(f.listed(), (QStringList{"Harbour", "Hill"}));
        QCOMPARE(f.file(), twoCams);
    }

    void startUpRemovesTemporariesLeftByACrash() {
        ListFixture f(twoCams);
        const QString old = f.box.path(".00camlist.txt.Ab3dE9");
        const QString young = f.box.path(".00camlist.txt.Zz9yX1");
        const QString other = f.box.path(".00camlist.txt.longer1");
        for (const QString& path : {old, young, other})
            QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        for (const QString& path : {old, other}) {
            QFile file(path);
            file.open(QIODevice::ReadWrite);
            file.setFileTime(QDateTime::currentDateTime().addSecs(-2 * 3600),
                             QFileDevice::FileModificationTime);
        }
        f.pane->LoadCamList(); // start-up
        QVERIFY(!QFile::exists(old));
        QVERIFY(QFile::exists(young)); // another instance may be writing it now
        QVERIFY(QFile::exists(other)); // not one of ours
        QCOMPARE(f.file(), twoCams);
    }

    void theTestButtonReportsWithoutSaving() {
        ListFixture f(twoCams);
        QByteArray asked, camName;
        std::function<void(const AddressReport&)> pending;
        f.pane->setAddressChecker([&](const QByteArray& name) {
            camName = name;
            auto checker = std::make_unique<FakeChecker>();
            checker->asked = &asked;
            checker->pending = &pending;
            return checker;
        });
        f.pane->addCam();
        CamDialog* dialog = f.pane->addDialog();
        QVERIFY(dialog->testButton()->isVisibleTo(dialog));
        const int plainHeight = dialog->height();
        dialog->testButton()->click(); // nothing typed yet: said, nothing fetched
        QVERIFY(dialog->reportLabel()->text().contains("Type the address"));
        QVERIFY(!pending);

        type(dialog->addressBox(), "http://cams.example/a.jpg");
        dialog->testButton()->click();
        QCOMPARE(asked, QByteArray("http://cams.example/a.jpg"));
        QCOMPARE(camName, QByteArray()); // a new cam trusts no certificate yet
        QVERIFY(dialog->isTesting());
        QVERIFY(!dialog->testButton()->isEnabled());
        AddressReport report{
            true, "A JPEG of 64 x 48", {"Status: HTTP 200"}, QImage(64, 48, QImage::Format_RGB32)};
        pending(report);
        QVERIFY(dialog->reportLabel()->text().contains("A JPEG of 64 x 48"));
        QVERIFY(dialog->reportLabel()->text().contains("Status: HTTP 200"));
        QVERIFY(!dialog->previewLabel()->pixmap().isNull());
        QVERIFY(dialog->height() > plainHeight); // the report shows below the buttons
        QTRY_VERIFY(!dialog->isTesting());
        QVERIFY(dialog->testButton()->isEnabled());
        QCOMPARE(f.file(), twoCams); // nothing was saved
        dialog->close();

        // the edit dialog tests with the cam's own trusted certificate
        f.select("Hill");
        f.pane->editSelectedCam();
        f.pane->editDialog()->testButton()->click();
        QCOMPARE(camName, QByteArray("Hill"));
        QCOMPARE(asked, QByteArray("http://h/b.jpg"));
        // closed while its test runs: the report never comes back to it
        QPointer<EditCamDialog> edit = f.pane->editDialog();
        edit->close();
        QTRY_VERIFY(!edit);
    }

    // No keyring answers in this test: the user chooses where the credentials go, and they
    // never reach the cam list.
    void credentialsGoWhereTheUserSays_data() {
        // clang-format off
        QTest::addColumn<QString>("address");
        QTest::addColumn<QList<PromptAnswer>>("answers");
        QTest::addColumn<QByteArray>("listed"); // the address the list holds
        QTest::addColumn<QString>("stored");    // "user:password" read back, or ""
        QTest::addColumn<bool>("inSettings");   // kept in plain text
        const QString plain = "http://cam.example/a.jpg";
        QTest::newRow("this run") << plain << QList{PromptAnswer::ThisRunOnly} << plain.toUtf8() << "bob:pw" << false;
        QTest::newRow("plain text") << plain << QList{PromptAnswer::PlainText} << plain.toUtf8() << "bob:pw" << true;
        QTest::newRow("Cancel: back to the dialog, nothing saved") << plain << QList{PromptAnswer::Cancel} << QByteArray() << "" << false;
        QTest::newRow("moved from the URL") << "http://al%40x:s3cret@cam.example/a.jpg" << QList{PromptAnswer::Yes, PromptAnswer::ThisRunOnly} << plain.toUtf8() << "al@x:s3cret" << false;
        QTest::newRow("left in the URL") << "http://al:s3cret@cam.example/a.jpg" << QList{PromptAnswer::No} << QByteArray("http://al:s3cret@cam.example/a.jpg") << "" << false;
        // clang-format on
    }
    void credentialsGoWhereTheUserSays() {
        QFETCH(QString, address);
        QFETCH(QList<PromptAnswer>, answers);
        ListFixture f(twoCams);
        SettingsStore settings("Tarvique Software", "Tarvique Webcams", f.prompter);
        CamCredentials store("dunmoral-test", settings, "Tarvique Webcams");
        f.pane->setCredentialStore(&store);
        f.pane->addCam();

        AddCamDialog* add = f.pane->addDialog();
        QCOMPARE(add->passwordBox()->echoMode(), QLineEdit::Password);
        add->showPasswordBox()->click();
        QCOMPARE(add->passwordBox()->echoMode(), QLineEdit::Normal);
        type(add->nameBox(), "Door");
        type(add->addressBox(), address);
        type(add->refreshBox(), "5");
        QVERIFY(add->plainPasswordBox()->isHidden()); // no password yet
        const int heightWithout = add->height();
        if (!address.contains('@')) {
            type(add->userBox(), "bob");
            type(add->passwordBox(), "pw");
            // a password over plain HTTP is agreed to here, before saving
            QVERIFY(!add->plainPasswordBox()->isHidden());
            QVERIFY(add->height() > heightWithout); // the dialog grows to show it
            add->plainPasswordBox()->setChecked(true);
        }
        f.prompter.answers = answers;
        pressOk(add);
        QTRY_COMPARE(f.prompter.asked.size(), answers.size());
        QFETCH(QByteArray, listed);
        if (listed.isEmpty()) {
            QVERIFY(!f.model.find("Door") && add->isVisible() && add->isEnabled());
            return;
        }
        QTRY_COMPARE(QByteArray::fromStdString(f.model.find("Door")->url), listed);
        std::optional<Credentials> found;
        bool read = false;
        const CamId id = f.model.idOf("Door");
        store.read({id, "Door", listed},
                   [&](auto, std::optional<Credentials> c, auto&) { found = c, read = true; });
        QTRY_VERIFY(read);
        QTEST(found ? found->user + ":" + found->password : QString(), "stored");
        QCOMPARE(store.mayGoUnencrypted("Door"), !address.contains('@'));
        QVERIFY(!f.file().contains("pw\r\n") && !f.file().contains("bob"));
        QTEST(settings
                  .ReadUserSetting("Tarvique Webcams", "PlainTextPasswords",
                                   "camid-" + QString::number(id), {})
                  .contains("bob"),
              "inSettings");

        // the edit dialog shows them, and a rename takes them along
        if (!found)
            return;
        f.select("Door");
        f.pane->editSelectedCam();
        EditCamDialog* edit = f.pane->editDialog();
        QTRY_COMPARE(edit->userBox()->text(), found->user);
        type(edit->nameBox(), "Gate");
        pressOk(edit);
        read = false;
        store.read({id, "Gate", listed},
                   [&](auto, std::optional<Credentials> c, auto&) { found = c, read = true; });
        QTRY_VERIFY(read && found);
    }

    void theEditDialogSuggestsTheLearnedRate() {

        ListFixture f(twoCams);
        f.pane->setRefreshSuggestions(
            [](const QByteArray& name) -> std::optional<RefreshSuggestion> {
                if (name == "Hill")
                    return RefreshSuggestion{30, "changes about every 30 s"};
                if (name == "Harbour")
                    return RefreshSuggestion{3600, "changes about every 1 h"};
                return std::nullopt;
            });
        f.select("Hill");
        f.pane->editSelectedCam();
        EditCamDialog* edit = f.pane->editDialog();
        QVERIFY(edit->suggestionLabel());
        QCOMPARE(edit->suggestionLabel()->text(), QString("This cam changes about every 30 s."));
        QCOMPARE(edit->refreshBox()->text(), QString("5")); // nothing changes by itself
        edit->useSuggestionButton()->click();
        QCOMPARE(edit->refreshBox()->text(), QString("30"));
        edit->close();
        QTRY_VERIFY(!f.pane->editDialog());
        // the box takes three digits
        f.select("Harbour");
        f.pane->editSelectedCam();
        QCOMPARE(f.pane->editDialog()->useSuggestionButton()->text(), QString("Use 999 s"));
    }

    void startUpCreatesAMissingListAndKeepsExactBytes() {
        ListFixture empty({});
        QFile::remove(empty.box.path("00camlist.txt"));
        empty.pane->LoadCamList();
        QCOMPARE(empty.file(), QByteArray("\r\n"));
        QCOMPARE(empty.pane->list()->count(), 0);

        ListFixture odd("[name]bad\xff\xfe\r\nu\r\n1\r\n");
        odd.pane->list()->setCurrentRow(0);
        QCOMPARE(odd.pane->currentListName(), std::string("bad\xff\xfe"));
    }
};

WEBCAMS_TEST(DialogTest)
#include "test_dialogs.moc"
