// Message boxes, window centring and the application's handling of errors escaping a handler.
#include "common/Locale.h"
#include "platform/Checked.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/MessageBox.h"

#include "TestSupport.h"
#include "gui/MessageBoxRecorder.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// The main window's message box: the catalogue text, captioned by CAPT0007.
void ShowMsg(const QString &id, int kind)
{
    // The kind selects the icon: 0 Information, 1 Critical, 2 Warning, and any other value,
    // negative included, Information.
    ShowMessageBox(nullptr, GetMsg("CAPT0007"), GetMsg(id), kind);
}

// A widget whose handler of one posted event fails with a range error.
class FailingWidget : public QWidget {
public:
    // Counts User events handled. A test may start it negative so that every event checks a
    // different index.
    int handled = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            ++handled;
            const std::vector<int> table{1, 2, 3};
            // At checks the index against the table's 0..2. Starting from 0, the first two events
            // use indices 3 and 4, which give the two range messages expected below.
            return At(table, 3 + handled - 1) != 0;
        }
        return QWidget::event(e);
    }
};

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a new catalogue behind the global g_Locale; cleanup only clears the pointer.
    void init()
    {
        m_locale = std::make_unique<TLocale>();
        g_Locale = m_locale.get();
        g_Locale->InitCatalogue();
    }
    void cleanup() { g_Locale = nullptr; }

    void iconAndCaptionByKind_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::newRow("information") << "MSGI0100" << 0 << int(QMessageBox::Information);
        QTest::newRow("error") << "MSGE0006" << 1 << int(QMessageBox::Critical);
        QTest::newRow("warning") << "MSGE0005" << 2 << int(QMessageBox::Warning);
        // Kinds 5 and -1 are outside 0..2 and fall back to the Information icon.
        QTest::newRow("other kind") << "MSGI0104" << 5 << int(QMessageBox::Information);
        QTest::newRow("negative kind") << "MSGE0733" << -1 << int(QMessageBox::Information);
    }
    void iconAndCaptionByKind()
    {
        QFETCH(QString, id);
        QFETCH(int, kind);
        QFETCH(int, icon);
        testsupport::MessageBoxRecorder recorder;
        ShowMsg(id, kind);
        QCOMPARE(recorder.boxes().size(), 1);
        const testsupport::ShownMessageBox &box = recorder.boxes().first();
        // The caption comes from CAPT0007 in the built-in catalogue.
        QCOMPARE(box.caption, QString("VELTRASCAN - Waveform Analyzer"));
        QCOMPARE(box.text, GetMsg(id));
        QVERIFY(!box.text.isEmpty());
        QCOMPARE(int(box.icon), icon);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box.modal);
        QVERIFY(box.visible);
    }

    void captionFollowsTheLanguageFile()
    {
        const QString dir = testsupport::tempDir();
        QDir().mkpath(dir + "Lang");
        QFile param(dir + "param.qzr");
        QVERIFY(param.open(QIODevice::WriteOnly));
        param.write("Test\r\n");
        param.close();
        QFile lang(dir + "Lang/Test.lang");
        QVERIFY(lang.open(QIODevice::WriteOnly));
        // A catalogue entry replaces the built-in text. "<b>&1</b>" is expected verbatim in the
        // caption, with no markup or placeholder handling.
        lang.write("[MSG]\r\nCAPT0007=Analyseur <b>&1</b>\r\nMSGI0100=Export fini\r\n");
        lang.close();
        bool ok = true;
        QVERIFY(g_Locale->LoadLanguage(ok, dir).Loaded);

        testsupport::MessageBoxRecorder recorder;
        ShowMsg("MSGI0100", 5);
        ShowMessageBox(nullptr, GetMsg("CAPT0001"), "<i>plain</i>", 2);
        QCOMPARE(recorder.boxes().size(), 2);
        QCOMPARE(recorder.boxes()[0].caption, QString("Analyseur <b>&1</b>"));
        QCOMPARE(recorder.boxes()[0].text, QString("Export fini"));
        QCOMPARE(int(recorder.boxes()[0].icon), int(QMessageBox::Information));
        // CAPT0001 is absent from the language file, so its built-in text remains.
        QCOMPARE(recorder.boxes()[1].caption, QString("VELTRASCAN"));
        QCOMPARE(int(recorder.boxes()[1].icon), int(QMessageBox::Warning));
    }

    // Without the hook the box is a real one; closing it from outside ends ShowMessageBox.
    void realBoxIsModalAndWaits()
    {
        QString seenTitle;
        bool closed = false;
        // Fires while ShowMessageBox is still inside the box's modal loop and presses Ok. If the
        // call had not waited, closed would stay false.
        QTimer::singleShot(100, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box) {
                seenTitle = box->windowTitle();
                box->button(QMessageBox::Ok)->click();
                closed = true;
            }
        });
        ShowMessageBox(nullptr, "Caption", "Text", 0);
        QVERIFY(closed);
        QCOMPARE(seenTitle, QString("Caption"));
    }

    void errorInAHandlerIsShownAndTheProgramGoesOn()
    {
        testsupport::MessageBoxRecorder recorder;
        FailingWidget widget;
        // Two failing events are posted; each must raise its own critical box, and later events
        // must still run.
        QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
        bool ranAfter = false;
        QTimer::singleShot(0, [&] { ranAfter = true; });
        QTRY_VERIFY(ranAfter);
        QTRY_COMPARE(widget.handled, 2);
        // The second error arrives while the first box is up and gets a box of its own.
        QCOMPARE(recorder.boxes().size(), 2);
        QStringList texts;
        for (const testsupport::ShownMessageBox &box : recorder.boxes()) {
            QCOMPARE(int(box.icon), int(QMessageBox::Critical));
            texts << box.text;
        }
        // The boxes may come in either order, so the texts are sorted before comparing.
        texts.sort();
        QCOMPARE(texts,
                 QStringList({"Range check error: index 3 outside 0..2", "Range check error: index 4 outside 0..2"}));

        recorder.clear();
        // 2147483647 + 1 exceeds qint32, so CheckedAdd reports an integer overflow through the
        // same path.
        QTimer::singleShot(0, [] { (void)CheckedAdd(qint32(2147483647), qint32(1)); });
        QTRY_COMPARE(recorder.boxes().size(), 1);
        QCOMPARE(recorder.boxes()[0].text, QString("Integer overflow in addition"));

        // Errors arriving while boxes are up nest a few boxes deep, then are only written out.
        int boxesUp = 0;
        // The hook counts each box shown. Of the seven errors below, only four raise a box.
        SetMessageBoxHook([&boxesUp](QMessageBox *) { ++boxesUp; });
        FailingWidget many;
        many.handled = -100; // every event fails with a different index
        for (int i = 0; i < 7; ++i) QCoreApplication::postEvent(&many, new QEvent(QEvent::User));
        // Accepts the top modal box and then processes events, so any box nested under it becomes
        // active and is accepted in turn.
        QTimer::singleShot(300, [] {
            while (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                box->accept();
                QCoreApplication::processEvents();
            }
        });
        // Seven events move the counter from -100 to -93.
        QTRY_COMPARE(many.handled, -93);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(boxesUp, 4);
        SetMessageBoxHook(nullptr);
    }

    void centring_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(301, 201);
        QTest::newRow("main window") << QSize(1110, 640);
        QTest::newRow("wider than the screen") << QSize(2501, 100);
    }
    void centring()
    {
        QFETCH(QSize, size);
        QWidget form;
        form.setFixedSize(size);
        CenterFormOnScreen(&form);
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        // The test assumes a 1920x1080 primary screen.
        QCOMPARE(screen, QSize(1920, 1080));
        const QSize outer = form.frameGeometry().size();
        // Centring uses the outer frame size with integer halving. For the wide row the expected x
        // is negative, so the form is not clamped to the screen.
        QCOMPARE(form.frameGeometry().topLeft(),
                 QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
    }

private:
    std::unique_ptr<TLocale> m_locale;
};

int main(int argc, char *argv[])
{
    // The tests run under VeltraApplication instead of QTEST_MAIN, because its handling of errors
    // that escape event handlers is what errorInAHandlerIsShownAndTheProgramGoesOn checks.
    VeltraApplication app(argc, argv);
    MessageBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MessageBoxTest.moc"
