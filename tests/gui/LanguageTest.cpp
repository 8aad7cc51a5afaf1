// Language files with the real main window: every section the window applies, the catalogue's
// messages, the shipped files, the Language menu with a real restart, and the first-start dialog.
#include "common/Locale.h"
#include "common/MyTables.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/widgets/PageControl.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "settings/DialogLANG.h"
#include "settings/core/LanguageFile.h"

#include "TestSupport.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"
#include "gui/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringEncoder>
#include <QTimer>
#include <QtTest>

using namespace testsupport;

namespace {

// A main window started with a language file of this text.
MainWindowFixture StartWith(const QString &fileText, const QString &name = QStringLiteral("Test"))
{
    // The folder comes from FolderFor for the same name, and the text becomes that name's file in
    // its Lang folder, so a window started on this folder reads exactly this text; the window
    // stays hidden.
    const ProgramFolder folder = FolderFor(name);
    folder.addLanguage(name, fileText);
    return MainWindowFixture({.show = false, .programDir = folder.dir});
}

// Gives the caption a user sees for each component kind the language file can name; any other
// kind, a combo box for instance, yields an empty string, so a check against a non-empty caption
// fails for it.
QString Text(QObject *component)
{
    if (auto *menu = qobject_cast<QMenu *>(component))
        return menu->title();
    if (auto *action = qobject_cast<QAction *>(component))
        return action->text();
    if (auto *label = qobject_cast<QLabel *>(component))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(component))
        return button->text();
    return QString();
}

// Matches object names without regard to case, because the language tables may spell a name
// differently from the window's object, as mnuAMCH1 does against mnuAMCh1; the first match in
// findChildren order wins, and nullptr means no object has that name.
QObject *Named(TForm1 &form, const QString &name)
{
    for (QObject *child : form.findChildren<QObject *>())
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return nullptr;
}

// Item texts in list order, so comparisons also check the order the language file gave.
QStringList Items(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
    return items;
}

// Reads each Language menu item's data, which holds the plain file name, rather than its text,
// where an ampersand shows up doubled; when checked is given, the names of checked items are
// appended to it in the same pass.
QStringList MenuItems(const TForm1 &form, QStringList *checked = nullptr)
{
    QStringList items;
    for (QAction *item : form.mnuLang->actions()) {
        items.append(item->data().toString());
        if (checked && item->isChecked())
            checked->append(item->data().toString());
    }
    return items;
}

// Clicks SELECT (or closes the dialog) once the modal dialog shows.
void AnswerDialogSoon(bool select, QString *offered = nullptr)
{
    // A zero-delay timer fires only once an event loop runs, here the modal loop of the dialog
    // opened right after this call, so this must be called before the call that opens the dialog.
    QTimer::singleShot(0, [select, offered] {
        auto *dialog = qobject_cast<TDialogLANG *>(QApplication::activeModalWidget());
        // On failure QVERIFY returns from this lambda only; the failure is still recorded for the
        // running test.
        QVERIFY(dialog);
        // Items are joined with '|' so the caller compares one string, such as
        // "Chinese.Simplified|Japanese".
        if (offered)
            *offered = Items(dialog->cmbLang).join(QLatin1Char('|'));
        // Closing instead of clicking SELECT is the path on which firstStartDialog expects no
        // parameter file to be written.
        if (select)
            QTest::mouseClick(dialog->btnSelect, Qt::LeftButton);
        else
            dialog->close();
    });
}

} // namespace

// Each private slot is one test that QTEST_MAIN runs in declaration order; a slot ending in _data
// supplies the rows for the slot of the same name without that suffix.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void withoutALanguageFileTheDesignTextsStay();
    void languageFileThatCannotBeReadKeepsTheChoice();
    void mainMenuFamilies();
    void keyCaseAndEmptyCaption();
    void twelveKeySections();
    void shortSectionsAreAppliedByPosition();
    void commaListsAndKeptSelections();
    void sensorList();
    void utf16LanguageFile();
    void shippedFilesChangeEveryCaptionTheyName_data();
    void shippedFilesChangeEveryCaptionTheyName();
    void languageMenuAndARealRestart();
    void languageMenuWithOddNamesAndWithoutFiles();
    void namesThatWouldNotSurviveLineOneAreNotOffered();
    void firstStartDialog();
};

// An empty name and a name with no file behind it both leave the design texts in place, report
// English as the language and leave FLanguageFile empty.
void LanguageTest::withoutALanguageFileTheDesignTextsStay()
{
    for (const QString &name : {QString(), QStringLiteral("Missing")}) {
        MainWindowFixture form({.show = false, .programDir = FolderFor(name).dir});
        QCOMPARE(form->windowTitle(), QStringLiteral("VELTRASCAN Data Analyzer"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("VELTRASCAN Data Analyzer"));
        QCOMPARE(form->FLanguage, QStringLiteral("English"));
        QCOMPARE(form->FLanguageFile, QString());
        QCOMPARE(form->menuDataFile->title(), QStringLiteral("File(&F)"));
    }
}

void LanguageTest::languageFileThatCannotBeReadKeepsTheChoice()
{
    // The built-in texts for this run; the chosen name stays in "param.qzr" for the next.
    for (const OddFile kind :
         {OddFile::Folder, OddFile::Pipe, OddFile::DeviceLink, OddFile::BrokenLink, OddFile::LinkLoop}) {
        // Each kind of unreadable entry is tried in turn at Lang/Deutsch.lang, and the kind's
        // printable name labels every check so that a failing row can be identified.
        const QByteArray name(oddFileName(kind));
        const ProgramFolder folder = FolderFor("Deutsch");
        QDir().mkpath(folder.path("Lang"));
        // makeOddFile puts that kind of entry where the language file is expected; if it cannot,
        // the case fails with its name.
        QVERIFY2(makeOddFile(folder.path("Lang/Deutsch.lang"), kind), name);
        const Watchdog watchdog(name.constData());
        MessageBoxRecorder boxes;
        {
            // The window lives in its own block so that it is closed and destroyed before
            // param.qzr is read back below.
            MainWindowFixture form({.show = false, .programDir = folder.dir});
            // Start-up must still succeed and, as the check after the block shows, without any
            // box; FLanguage keeps the chosen name while FLanguageFile stays empty.
            QVERIFY2(g_StartupOK, name);
            QCOMPARE(form->windowTitle(), QStringLiteral("VELTRASCAN Data Analyzer"));
            QCOMPARE(form->menuDataFile->title(), QStringLiteral("File(&F)"));
            QCOMPARE(form->FLanguageFile, QString());
            QCOMPARE(form->FLanguage, QStringLiteral("Deutsch"));
            form->close();
        }
        QVERIFY2(boxes.boxes().isEmpty(), name);
        // Line one of param.qzr holds the language name, and it must still be Deutsch after the
        // close, so the choice carries over to the next start.
        QCOMPARE(folder.paramLines().first(), QStringLiteral("Deutsch"));
        if (QTest::currentTestFailed())
            qWarning("case: %s", name.constData());
    }
}

void LanguageTest::mainMenuFamilies()
{
    // Builds a full MAIN_MENU section: seven MNUF, four MNUW, five MNUA and five MNUC keys whose
    // values are their family and number, plus MNUL0001 for the Language menu.
    QString full = "[MAIN_MENU]\n";
    for (const auto &[family, last] : {std::pair{"MNUF", 7}, {"MNUW", 4}, {"MNUA", 5}, {"MNUC", 5}})
        for (int n = 1; n <= last; ++n) full += QString::asprintf("%s%.4d=%s %d\n", family, n, family, n);
    full += "MNUL0001=Sprache(&S)\n";
    {
        // The first window reads the full section and is destroyed at the end of its block before
        // the second one starts.
        auto form = StartWith(full);
        QCOMPARE(form->menuDataFile->title(), QStringLiteral("MNUF 1"));
        QCOMPARE(form->mnuPrint->title(), QStringLiteral("MNUF 3"));
        QCOMPARE(form->mnuCSV->text(), QStringLiteral("MNUF 7"));
        QCOMPARE(form->mnuAMCh1->text(), QStringLiteral("MNUA 3")); // "mnuAMCH1" in the table
        QCOMPARE(form->mnuXY1->text(), QStringLiteral("MNUC 4"));
        QCOMPARE(form->mnuLang->title(), QStringLiteral("Sprache(&S)")); // not MNUC0005
    }
    // Without MNUF0003 every later key lands one entry early.
    auto form = StartWith(QString(full).remove("MNUF0003=MNUF 3\n"));
    // The second window reads the same section with that one line taken out; the expected captions
    // below show where the remaining values land, and mnuXY1 and mnuLang keep their design
    // captions.
    QCOMPARE(form->menuFileOpen->text(), QStringLiteral("MNUF 2"));
    QCOMPARE(form->mnuPrint->title(), QStringLiteral("MNUW 1"));
    QCOMPARE(form->mnuExit->text(), QStringLiteral("MNUW 2"));
    QCOMPARE(form->mnuCSV->text(), QStringLiteral("MNUA 1"));
    QCOMPARE(form->mnuAMBoth->text(), QStringLiteral("Sprache(&S)")); // MNUL0001
    QCOMPARE(form->mnuXY1->text(), QStringLiteral("X-Y"));
    QCOMPARE(form->mnuLang->title(), QStringLiteral("Language(&L)"));
}

// Checks key case in two sections: the lower-case mnuf0001 still sets the File menu, while the
// lower-case msgi0104 leaves the built-in message in place; an empty CAPT0007 empties the window
// title.
void LanguageTest::keyCaseAndEmptyCaption()
{
    // The recorder exists before either window is made, so the boxes of both windows below land in
    // it.
    MessageBoxRecorder boxes;
    auto form = StartWith("[MAIN_MENU]\nmnuf0001=Datei\n[MSG]\nmsgi0104=lower\nCAPT0007=\n");
    QCOMPARE(form->menuDataFile->title(), QStringLiteral("Datei"));
    QCOMPARE(form->windowTitle(), QString());
    QCOMPARE(GetMsg("MSGI0104"),
             QStringLiteral("The setting of the language was changed. After software "
                            "reactivates, the setting is reflected"));
    // Even with nullptr, the language-choice handler shows exactly one box, and its caption is the
    // now empty CAPT0007 text.
    form->MenuItemClick(nullptr);
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().caption, QString());

    // MSGI0104 empty: the box after a choice is empty.
    auto second = StartWith("[MSG]\nMSGI0104=\n");
    // clear() drops the first window's box, so that first() below refers to the second window's
    // box.
    boxes.clear();
    second->MenuItemClick(nullptr);
    QCOMPARE(boxes.boxes().first().text, QString());
    // This file has no CAPT0007, so the title and the application name take the built-in message
    // text, which differs from the design caption seen when no file is read.
    QCOMPARE(second->windowTitle(), QStringLiteral("VELTRASCAN - Waveform Analyzer"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("VELTRASCAN - Waveform Analyzer"));
}

void LanguageTest::twelveKeySections()
{
    // Builds a section of count keys K1 to Kn with values T1 to Tn, leaving the value at position
    // emptyAt empty; an emptyAt of 0 never matches because i starts at 1.
    const auto section = [](const char *name, int count, int emptyAt) {
        QString text = QStringLiteral("[%1]\n").arg(name);
        for (int i = 1; i <= count; ++i)
            text += QStringLiteral("K%1=%2\n").arg(i).arg(i == emptyAt ? QString() : QStringLiteral("T%1").arg(i));
        return text;
    };
    // Eleven or thirteen keys, one short of twelve or one over, make both sections be ignored, so
    // the design captions MAX and Measurement Status stay.
    for (int count : {11, 13}) {
        auto form = StartWith(section("MAIN_MEAS_TAB", count, 0) + section("MAIN_INFO_TAB", count, 0));
        QCOMPARE(form->Label28->text(), QStringLiteral("MAX"));
        QCOMPARE(form->Label35->text(), QStringLiteral("Measurement Status"));
    }
    // Exactly twelve keys are applied by position: the first value goes to Label28, the fourth to
    // Label31 and the twelfth to Label27, while the empty third value keeps Label22's design text.
    auto form = StartWith(section("MAIN_MEAS_TAB", 12, 3) + section("MAIN_INFO_TAB", 12, 0));
    QCOMPARE(form->Label28->text(), QStringLiteral("T1"));
    QCOMPARE(form->Label22->text(), QStringLiteral("P-P")); // third key empty
    QCOMPARE(form->Label31->text(), QStringLiteral("T4"));
    QCOMPARE(form->Label27->text(), QStringLiteral("T12"));
    QCOMPARE(form->Label36->text(), QStringLiteral("AVG")); // not in the section's list
    QCOMPARE(form->Label35->text(), QStringLiteral("T12")); // "label35" in the table
}

void LanguageTest::shortSectionsAreAppliedByPosition()
{
    // Sections shorter than the window's lists apply their values to the first positions only: two
    // marker values set lblL1 and lblL2 while lblDX keeps its design text, and in the control
    // panel the empty second value changes nothing and the third reaches chkTrigSerch.
    auto form = StartWith("[MAIN_MAKER_TAB]\na=Cx1\nb=Cx2\n[MAIN_CTRL_PNL]\n1=Tempo\n2=\n3=Suche\n"
                          "[MAIN_SENSOR]\ns1=Sonde\ns2=Beschl\n");
    QCOMPARE(form->lblL1->text(), QStringLiteral("Cx1"));
    QCOMPARE(form->lblL2->text(), QStringLiteral("Cx2"));
    QCOMPARE(form->lblDX->text(), QStringLiteral("\u22BFX"));
    QCOMPARE(form->Label1->text(), QStringLiteral("Tempo"));
    QCOMPARE(form->chkTrigSerch->text(), QStringLiteral("Suche"));
    QCOMPARE(form->Label3->text(), QStringLiteral("Channel"));
    // Two sensor names replace the first two of the five design items and the other three stay;
    // the label under the list shows the selected item, which is the first.
    QCOMPARE(Items(form->cmbAttachedSensor), (QStringList{"Sonde", "Beschl", "Accelerometer 12G", "MIC Lo", "MIC Hi"}));
    QCOMPARE(form->lblAttachedSensor->text(), QStringLiteral("Sonde"));

    // A missing or empty sensor section keeps the design list.
    for (const char *text : {"[MSG]\n", "[MAIN_SENSOR]\n"}) {
        auto other = StartWith(text);
        // Five items with Probe selected is the design list, unchanged.
        QCOMPARE(other->cmbAttachedSensor->count(), 5);
        QCOMPARE(other->cmbAttachedSensor->currentText(), QStringLiteral("Probe"));
    }
}

void LanguageTest::commaListsAndKeptSelections()
{
    // Each case pairs a trigger-edge value with the items the three-item list must show
    // afterwards.
    struct Case {
        const char *value;
        QStringList items;
    };
    // A list is replaced only when the split gives exactly as many items as the list holds:
    // "HOCH,RUNTER" gives two and "HOCH,RUNTER,BEIDE," gives four with the last one empty, so both
    // keep RISE, FALL, BOTH; blanks after commas stay part of the items.
    const Case cases[] = {
        {"HOCH,RUNTER", {"RISE", "FALL", "BOTH"}},
        {"HOCH,RUNTER,BEIDE,", {"RISE", "FALL", "BOTH"}},
        {"HOCH, RUNTER, BEIDE", {"HOCH", " RUNTER", " BEIDE"}},
        {"HOCH,RUNTER,BEIDE", {"HOCH", "RUNTER", "BEIDE"}},
    };
    for (const Case &c : cases) {
        auto form = StartWith(QStringLiteral("[MAIN_CTRL_PNL]\nCMBTRIGEDGE=%1\nCMBTRIGCH=K1,K2\nCMBTRIGMODE=A,E\n"
                                             "[MAIN_MAKER_TAB]\nCMBCH=C1,C2,C3\n")
                                  .arg(c.value));
        QCOMPARE(Items(form->cmbTrigEdge), c.items);
        QCOMPARE(Items(form->cmbTrig), (QStringList{"K1", "K2"}));
        QCOMPARE(Items(form->cmbTrigMode), (QStringList{"A", "E"}));
        QCOMPARE(Items(form->cmbCursor), (QStringList{"CH1", "CH2"})); // three items for two: ignored
    }
    // Applying the language again keeps whatever the lists show.
    auto form = StartWith("[MAIN_CTRL_PNL]\nCMBTRIGEDGE=H,R,B\nCMBTRIGCH=K1,K2\nCMBTRIGMODE=A,E\n"
                          "[MAIN_MAKER_TAB]\nCMBCH=C1,C2\n");
    // The selections are moved away from the first item, including on cmbSpeed, which no section
    // here names.
    form->cmbTrigEdge->setCurrentIndex(2);
    form->cmbTrig->setCurrentIndex(1);
    form->cmbTrigMode->setCurrentIndex(1);
    form->cmbCursor->setCurrentIndex(1);
    form->cmbSpeed->setCurrentIndex(4);
    // LocalizeMainForm reports success as true; running it a second time must keep each list's
    // index, so the same positions now show B, K2, E and C2.
    QVERIFY(form->LocalizeMainForm());
    QCOMPARE(form->cmbTrigEdge->currentText(), QStringLiteral("B"));
    QCOMPARE(form->cmbTrig->currentText(), QStringLiteral("K2"));
    QCOMPARE(form->cmbTrigMode->currentText(), QStringLiteral("E"));
    QCOMPARE(form->cmbCursor->currentText(), QStringLiteral("C2"));
    QCOMPARE(form->cmbSpeed->currentIndex(), 4);
}

void LanguageTest::sensorList()
{
    // The folder holds eight sensor names and an ex_param.qzr that selects device index 6.
    const ProgramFolder folder = FolderFor("Seven");
    folder.addLanguage("Seven", "[MAIN_SENSOR]\n1=P\n2=A4\n3=A12\n4=ML\n5=MH\n6=V1\n7=V2\n8=ignored\n");
    folder.write("ex_param.qzr", "[Attached device]\r\ndeviceIndex=6\r\n");
    MainWindowFixture form({.show = false, .programDir = folder.dir});
    // At most seven names are taken: the eighth is dropped, and the list grows from the five
    // design items to seven.
    QCOMPARE(Items(form->cmbAttachedSensor), (QStringList{"P", "A4", "A12", "ML", "MH", "V1", "V2"}));
    // Index 6 is the seventh item, which exists only because the file supplied seven names; the
    // label and FSensor follow the same index.
    QCOMPARE(form->cmbAttachedSensor->currentIndex(), 6);
    QCOMPARE(form->lblAttachedSensor->text(), QStringLiteral("V2"));
    QCOMPARE(form->FSensor, 6);
}

void LanguageTest::utf16LanguageFile()
{
    const ProgramFolder folder = FolderFor("Wide");
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    const QString text = QString::fromUtf8("[MSG]\r\nCAPT0007=波形 16\r\n[MAIN_PCTAB]\r\nPCTB0002=マーカ\r\n");
    // The file is a little-endian byte-order mark, FF FE, followed by the text encoded as UTF-16LE
    // with CRLF line ends.
    folder.write("Lang/Wide.lang", QByteArray("\xFF\xFE", 2) + QByteArray(encoder.encode(text)));
    MainWindowFixture form({.show = false, .programDir = folder.dir});
    // The window title comes from CAPT0007 and tab 1 from PCTB0002; FLanguage is the file's base
    // name.
    QCOMPARE(form->windowTitle(), QString::fromUtf8("波形 16"));
    QCOMPARE(form->PageControl1->tabText(1), QString::fromUtf8("マーカ"));
    QCOMPARE(form->FLanguage, QStringLiteral("Wide"));
}

void LanguageTest::shippedFilesChangeEveryCaptionTheyName_data()
{
    // One row for each shipped language file.
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "English";
    QTest::newRow("Japanese") << "Japanese";
}

void LanguageTest::shippedFilesChangeEveryCaptionTheyName()
{
    QFETCH(QString, language);
    const ProgramFolder folder = FolderFor(language);
    // The shipped file is copied into the test folder, and ini reads that copy, which is the same
    // file the window reads.
    folder.addShippedLanguage(language);
    const IniFile ini(folder.path("Lang/" + language + ".lang"));
    // Every section the program reads, with the same keys in both files.
    const IniFile english(shippedLanguageDir() + "English.lang");
    for (const QString &section : english.SectionNames())
        QCOMPARE(ini.SectionKeys(section), english.SectionKeys(section));
    // The section list is compared as a whole, so an extra, missing or reordered section fails.
    QCOMPARE(ini.SectionNames(),
             (QStringList{"MSG", "MSG_HEADERINFO", "MAIN_MENU", "MAIN_SENSOR", "MAIN_PCTAB", "MAIN_MEAS_TAB",
                          "MAIN_MAKER_TAB", "MAIN_INFO_TAB", "MAIN_CTRL_PNL", "FFT_FORM", "PRTPREVIEW_FORM"}));
    // Together, the two message sections hold one key for each built-in message.
    QCOMPARE(ini.SectionKeys("MSG").size() + ini.SectionKeys("MSG_HEADERINFO").size(),
             qsizetype(BuiltInMessages.size()));

    MessageBoxRecorder boxes;
    // The window must start on the shipped file with no box shown and with FLanguage equal to the
    // row's name.
    MainWindowFixture form({.show = false, .programDir = folder.dir});
    QVERIFY(g_StartupOK);
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(form->FLanguage, language);
    // Every message key read through GetMsg must return the file's value unchanged.
    for (const char *section : {"MSG", "MSG_HEADERINFO"})
        for (const QString &key : ini.SectionKeys(section))
            QCOMPARE(GetMsg(key), ini.ReadString(section, key, QString()));
    QCOMPARE(form->windowTitle(), ini.ReadString("MSG", "CAPT0007", QString()));

    // Finds the component by its case-insensitive name and compares its caption; for a label the
    // file's "&&" is expected as a single "&", while menus and buttons keep the text as written.
    const auto shown = [&](const QString &name, const QString &value) {
        QObject *component = Named(*form, name);
        QVERIFY2(component, qPrintable(name));
        QCOMPARE(Text(component), qobject_cast<QLabel *>(component) ? QString(value).replace("&&", "&") : value);
    };
    // MenuCaptions yields pairs of position and value; the position indexes MenuNames to get the
    // component's name, and the shipped file holds 21 such pairs.
    for (const TMenuCaption &caption : MenuCaptions(ini, "MAIN_MENU"))
        shown(MenuNames[size_t(caption.Position)], caption.Value);
    QCOMPARE(MenuCaptions(ini, "MAIN_MENU").size(), size_t(21));
    // PositionalValues must yield exactly count values, and value i is checked on the component
    // named at index i of the given name table.
    const auto byPosition = [&](const char *section, const auto &names, int count) {
        const QStringList values = PositionalValues(ini, section, count);
        QCOMPARE(values.size(), count);
        for (int i = 0; i < count; ++i) shown(names[size_t(i)], values[i]);
    };
    byPosition("MAIN_MEAS_TAB", MeasTabNames, 12);
    byPosition("MAIN_INFO_TAB", InfoTabNames, 12);
    byPosition("MAIN_MAKER_TAB", MarkerTabNames, 7);
    byPosition("MAIN_CTRL_PNL", CtrlPanelNames, 11);
    // The first three tabs take their captions from these three keys, and PCTB0007 belongs to the
    // third tab.
    const char *tabKeys[] = {"PCTB0001", "PCTB0002", "PCTB0007"};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(form->PageControl1->tabText(i), ini.ReadString("MAIN_PCTAB", tabKeys[i], QString()));
    QCOMPARE(Items(form->cmbAttachedSensor), PositionalValues(ini, "MAIN_SENSOR", 7));
    // A comma list joined back with commas must equal the file's value, so the shipped lists carry
    // no blanks after their commas.
    QCOMPARE(Items(form->cmbCursor).join(','), ini.ReadString("MAIN_MAKER_TAB", "CMBCH", QString()));
    QCOMPARE(Items(form->cmbTrig).join(','), ini.ReadString("MAIN_CTRL_PNL", "CMBTRIGCH", QString()));
    QCOMPARE(Items(form->cmbTrigEdge).join(','), ini.ReadString("MAIN_CTRL_PNL", "CMBTRIGEDGE", QString()));
    QCOMPARE(Items(form->cmbTrigMode).join(','), ini.ReadString("MAIN_CTRL_PNL", "CMBTRIGMODE", QString()));
    // Asking for seven values gives six, so the print preview section holds six values.
    QCOMPARE(PositionalValues(ini, "PRTPREVIEW_FORM", 7).size(), 6);
    QVERIFY(ini.ValueExists("FFT_FORM", "CAPT0001") && ini.ValueExists("FFT_FORM", "CAPT0002"));

    // The English file holds the built-in texts; the Japanese one translates every one of them.
    for (const BuiltInMessage &message : BuiltInMessages) {
        // IDs beginning with MHI live in MSG_HEADERINFO and all others in MSG; the default
        // "missing" tells an absent key apart from an empty value.
        const QString section = QString::fromLatin1(message.Id).startsWith("MHI") ? "MSG_HEADERINFO" : "MSG";
        const QString value = ini.ReadString(section, message.Id, "missing");
        // The English file must match the built-in texts exactly, while the Japanese one only
        // needs a non-empty value for each.
        if (language == "English")
            QCOMPARE(value, QString::fromUtf8(message.Text));
        else
            QVERIFY2(value != "missing" && !value.isEmpty(), message.Id);
    }
    if (language == "Japanese")
        QCOMPARE(form->menuDataFile->title(), QString::fromUtf8("ファイル(&F)"));
}

void LanguageTest::languageMenuAndARealRestart()
{
    // A folder chosen for Japanese, holding the shipped Japanese file with a small Deutsch file
    // beside it.
    const ProgramFolder folder = FolderFor("Japanese");
    folder.addShippedLanguage("Japanese");
    folder.addLanguage("Deutsch", "[MSG]\nCAPT0007=VELTRASCAN - Wellenform-Analyse\n[MAIN_MENU]\nMNUF0001=Datei(&D)\n");
    MessageBoxRecorder boxes;
    QString choiceMessage;
    {
        MainWindowFixture form({.programDir = folder.dir});
        QStringList checked;
        // Items are sorted by name, and the running language, Japanese, is the one that is
        // checked.
        QCOMPARE(MenuItems(*form, &checked), (QStringList{"Deutsch", "Japanese"}));
        QCOMPARE(checked, QStringList{"Japanese"});
        QVERIFY(form->mnuLang->menuAction()->isVisible());
        // The message is read before the choice, while the Japanese texts are loaded, so it can be
        // compared with the box's text.
        choiceMessage = GetMsg("MSGI0104");
        // Triggering the Deutsch item moves the check, sets FLanguage and shows one information
        // box with that message.
        form->mnuLang->actions().first()->trigger(); // Deutsch
        checked.clear();
        MenuItems(*form, &checked);
        QCOMPARE(checked, QStringList{"Deutsch"});
        QCOMPARE(form->FLanguage, QStringLiteral("Deutsch"));
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text, choiceMessage);
        QCOMPARE(boxes.boxes().first().icon, QMessageBox::Information);
        // The running program keeps its texts.
        QCOMPARE(form->windowTitle(), QString::fromUtf8("VELTRASCAN - 波形解析ソフト"));
        // Closing writes the choice to line one of param.qzr, which is checked after the block.
        form->close();
    }
    QCOMPARE(folder.paramLines().first(), QStringLiteral("Deutsch"));
    // The box's text came from the Japanese file's message, not the built-in English one.
    QVERIFY(choiceMessage.contains(QString::fromUtf8("言語")));

    // A second window on the same folder starts in Deutsch: that file sets the title and the File
    // menu, and the Deutsch item is the one checked.
    MainWindowFixture form({.programDir = folder.dir});
    QCOMPARE(form->FLanguage, QStringLiteral("Deutsch"));
    QCOMPARE(form->windowTitle(), QStringLiteral("VELTRASCAN - Wellenform-Analyse"));
    QCOMPARE(form->menuDataFile->title(), QStringLiteral("Datei(&D)"));
    QStringList checked;
    MenuItems(*form, &checked);
    QCOMPARE(checked, QStringList{"Deutsch"});
}

void LanguageTest::languageMenuWithOddNamesAndWithoutFiles()
{
    // With an empty name, FolderFor gives a folder that starts on the built-in texts; the four
    // file names contain a dot, a blank, the folder's own name and an ampersand.
    const ProgramFolder folder = FolderFor("");
    for (const char *name : {"Chinese.Simplified", "a b", "Lang", "R&D"}) folder.addLanguage(name, "[MSG]\n");
    MessageBoxRecorder boxes;
    MainWindowFixture form({.programDir = folder.dir});
    QStringList checked;
    // The order is by character code, so the upper-case names come before "a b", and the dot stays
    // part of the name.
    QCOMPARE(MenuItems(*form, &checked), (QStringList{"Chinese.Simplified", "Lang", "R&D", "a b"}));
    QVERIFY(checked.isEmpty()); // built-in texts and no English.lang
    // Each item in turn sets FLanguage to its data and becomes checked, so the last one triggered
    // is "a b".
    for (QAction *item : form->mnuLang->actions()) {
        item->trigger();
        QCOMPARE(form->FLanguage, item->data().toString());
        QVERIFY(item->isChecked());
    }
    QCOMPARE(form->findChild<QMenu *>("mnuLang"), form->mnuLang);
    // The visible text doubles the ampersand so that it is shown rather than taken as a shortcut
    // mark, while the data keeps "R&D".
    QCOMPARE(form->mnuLang->actions()[2]->text(), QStringLiteral("R&&D"));
    form->close();
    // The close saves the last choice, "a b", as line one.
    QCOMPARE(folder.paramLines().first(), QStringLiteral("a b"));

    // No language files: the menu is hidden.
    MainWindowFixture bare({.show = true});
    QVERIFY(!bare->mnuLang->menuAction()->isVisible());
    QVERIFY(bare->mnuLang->actions().isEmpty());
}

void LanguageTest::namesThatWouldNotSurviveLineOneAreNotOffered()
{
    // A line break would split line 1 of "param.qzr"; a leading byte-order mark is taken off on reading.
    const QStringList unfit{QStringLiteral("Jp\nX"), QStringLiteral("Tab\tX"), QStringLiteral("\uFEFFBom")};
    struct Case {
        bool withDeutsch;
        QStringList menu; // empty: the menu is hidden
        QString dialog; // the dialog's items joined by "|"
    };
    // With Deutsch present, only Deutsch is offered in both the menu and the dialog; without it
    // the menu is hidden and the dialog offers English alone.
    const Case cases[] = {{true, {"Deutsch"}, "Deutsch"}, {false, {}, "English"}};
    for (const Case &c : cases) {
        const ProgramFolder folder = FolderFor("English");
        for (const QString &name : unfit) folder.addLanguage(name, "[MSG]\n");
        if (c.withDeutsch)
            folder.addLanguage("Deutsch", "[MSG]\n");
        {
            // The window's scope ends before param.qzr is removed below.
            MessageBoxRecorder boxes;
            MainWindowFixture form({.programDir = folder.dir});
            QCOMPARE(MenuItems(*form), c.menu);
            QCOMPARE(form->mnuLang->menuAction()->isVisible(), !c.menu.isEmpty());
        }
        // The first-start dialog lists the same folder.
        QVERIFY(QFile::remove(folder.path("param.qzr")));
        SetProgramDirForTests(folder.dir);
        QString offered;
        AnswerDialogSoon(true, &offered);
        TForm1::ShowFirstStartLanguageDialog();
        QCOMPARE(offered, c.dialog);
        // SELECT writes the offered name as line one, followed by the twenty default lines, 21
        // lines in all.
        QCOMPARE(folder.paramLines().first(), c.dialog);
        QCOMPARE(folder.paramLines().size(), 21);
    }
}

void LanguageTest::firstStartDialog()
{
    // The layout.
    {
        // A dialog built on its own and never run, so that its design layout can be checked.
        TDialogLANG dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("DialogLANG"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Setup Language"));
        QCOMPARE(dialog.size(), QSize(272, 137));
        // The dialog has no close button in its title bar, and SELECT is its default button,
        // pressed by Enter.
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(dialog.ProgramIcon->geometry(), QRect(7, 7, 50, 50));
        QCOMPARE(dialog.ProductName->text(), QStringLiteral("Select the language for this"));
        QCOMPARE(dialog.ProductName->pos(), QPoint(81, 15));
        QCOMPARE(dialog.Label1->text(), QStringLiteral("application from the choices below"));
        QCOMPARE(dialog.Label1->pos(), QPoint(81, 33));
        QCOMPARE(dialog.cmbLang->pos(), QPoint(81, 64));
        QCOMPARE(dialog.cmbLang->width(), 178);
        QCOMPARE(dialog.btnSelect->geometry(), QRect(81, 104, 75, 25));
        QCOMPARE(dialog.btnSelect->text(), QStringLiteral("SELECT"));
        QVERIFY(dialog.btnSelect->isDefault());
    }

    // No Lang folder: English alone; SELECT writes English and the 20 default lines.
    const ProgramFolder bare;
    // A folder without a Lang folder offers English only.
    SetProgramDirForTests(bare.dir);
    QString offered;
    AnswerDialogSoon(true, &offered);
    TForm1::ShowFirstStartLanguageDialog();
    QCOMPARE(offered, QStringLiteral("English"));
    // The file is English followed by twenty default lines, all with CRLF ends: sixteen lines of
    // 0, one line of 1, then three lines of 0.
    QCOMPARE(bare.read("param.qzr"),
             QByteArray("English\r\n" + QByteArray("0\r\n").repeated(16) + "1\r\n" + QByteArray("0\r\n").repeated(3)));
    {
        // The next start reads this file, succeeds and reports English.
        MainWindowFixture form({.show = false, .programDir = bare.dir}); // the next start: built-in texts
        QVERIFY(g_StartupOK);
        QCOMPARE(form->FLanguage, QStringLiteral("English"));
    }

    // Files in Lang are offered by name; the first is selected.
    const ProgramFolder withFiles;
    // With files in Lang, their base names are offered in sorted order and the first is
    // preselected, so SELECT writes Chinese.Simplified.
    withFiles.addLanguage("Chinese.Simplified", "[MSG]\n");
    withFiles.addLanguage("Japanese", "[MSG]\n");
    SetProgramDirForTests(withFiles.dir);
    AnswerDialogSoon(true, &offered);
    TForm1::ShowFirstStartLanguageDialog();
    QCOMPARE(offered, QStringLiteral("Chinese.Simplified|Japanese"));
    QCOMPARE(withFiles.paramLines().first(), QStringLiteral("Chinese.Simplified"));

    // Closed without SELECT (and Esc does not close it): nothing is written.
    const ProgramFolder closed;
    SetProgramDirForTests(closed.dir);
    // Two zero-delay timers run in the order they were queued: the first presses Esc and finds the
    // dialog still shown, and the second closes it without SELECT.
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
    });
    AnswerDialogSoon(false);
    TForm1::ShowFirstStartLanguageDialog();
    // Neither param.qzr nor any other file may appear in the folder.
    QVERIFY(!closed.exists("param.qzr"));
    QVERIFY(QDir(closed.dir).entryList(QDir::Files).isEmpty());
}

// QTEST_MAIN supplies main, creating the application object and running every slot; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
