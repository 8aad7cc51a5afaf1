/*
 * Builds and runs the first-start language dialog: a fixed-size window with a drawn icon, two
 * labels, a language list and a SELECT button. The list is refilled each time the program shows
 * the dialog, from the names found in the program directory's Lang folder, with English as the
 * only item when there are none. SELECT stores the current item, writes the default parameter file
 * for that language and accepts the dialog.
 */
#include "settings/DialogLANG.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "common/Locale.h"
#include "platform/ProgramDir.h"
#include "platform/SafeWrite.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/MessageBox.h"
#include "settings/core/LanguageFile.h"
#include "settings/core/PrmFile.h"

TDialogLANG *DialogLANG = nullptr;

namespace {

// The program's icon: a small scope screen with a yellow trace.
QPixmap ProgramIconPicture()
{
    // The picture is 50 by 50, the same size as the label that shows it, on a dark grey
    // background; the black rectangle is the screen.
    QPixmap picture(50, 50);
    picture.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(5, 8, 40, 30), Qt::black);
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    // Vertical grid lines at x 15, 25 and 35, and one horizontal line at y 23, the middle row of
    // the screen, where the trace starts and ends.
    for (int x = 15; x < 45; x += 10) painter.drawLine(x, 8, x, 37);
    painter.drawLine(5, 23, 44, 23);
    QPainterPath trace;
    trace.moveTo(6, 23);
    // Two cubic segments make one period of a wave: up from the middle line to x 25, then down and
    // back to the right edge at 44.
    trace.cubicTo(14, 4, 20, 4, 25, 23);
    trace.cubicTo(30, 42, 36, 42, 44, 23);
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0x00), 2));
    painter.drawPath(trace);
    painter.fillRect(QRect(8, 42, 12, 4), QColor(0x00, 0xC0, 0xFF));
    painter.fillRect(QRect(30, 42, 12, 4), QColor(0xC0, 0xC0, 0xC0));
    return picture;
}

// A built-in message text: the catalogue does not exist yet when the dialog runs.
QString BuiltInText(const char *id)
{
    // Linear search by id; an unknown id gives an empty text.
    for (const BuiltInMessage &message : BuiltInMessages)
        if (qstrcmp(message.Id, id) == 0)
            return QString::fromUtf8(message.Text);
    return QString();
}

} // namespace

TDialogLANG::TDialogLANG(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DialogLANG"));
    setWindowTitle(QStringLiteral("Select Setup Language"));
    setFont(UiFont());
    setFixedSize(272, 137);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(7, 7, 50, 50);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(ProgramIconPicture());

    ProductName = new QLabel(QStringLiteral("Select the language for this"), this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setFont(SansFont(11));
    ProductName->move(81, 15);
    ProductName->adjustSize();

    Label1 = new QLabel(QStringLiteral("application from the choices below"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(SansFont(11));
    Label1->move(81, 33);
    Label1->adjustSize();

    cmbLang = new QComboBox(this);
    cmbLang->setObjectName(QStringLiteral("cmbLang"));
    cmbLang->setFont(SansFont(11));
    cmbLang->setGeometry(81, 64, 178, 21);

    btnSelect = new QPushButton(QStringLiteral("SELECT"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setGeometry(81, 104, 75, 25);
    btnSelect->setDefault(true);
    connect(btnSelect, &QPushButton::clicked, this, [this] { btnSelectClick(); });

    // FormCreate only takes the program directory and centres the dialog, so the list stays empty
    // until the first show.
    FormCreate();
}

void TDialogLANG::FormCreate()
{
    FExeDir = ProgramDir();
    RestorePosition();
}

void TDialogLANG::RestorePosition()
{
    CenterFormOnScreen(this);
}

void TDialogLANG::RefreshFromState()
{
    ListLanguages(FExeDir + QStringLiteral("Lang/"));
}

void TDialogLANG::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show caused by the program refills the list; a spontaneous show from the window
    // system keeps the current list and selection.
    if (!event->spontaneous())
        FormShow();
}

void TDialogLANG::keyPressEvent(QKeyEvent *event)
{
    // There is no cancel button: Esc does not close the dialog.
    if (event->key() == Qt::Key_Escape) {
        // Accepted and not passed on, so QDialog never turns Esc into a reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDialogLANG::FormShow()
{
    RefreshFromState();
}

void TDialogLANG::ListLanguages(const QString &folder)
{
    cmbLang->clear();
    const QStringList names = ListLanguageNames(folder);
    // An empty or missing folder still gives one item, so SELECT always has a current text.
    cmbLang->addItems(names.isEmpty() ? QStringList{QStringLiteral("English")} : names);
    cmbLang->setCurrentIndex(0);
}

void TDialogLANG::btnSelectClick()
{
    FLang = cmbLang->currentText();
    // accept follows whether or not the file was written; a failed write shows only the warning.
    WriteDefaultPrmFile();
    accept();
}

bool TDialogLANG::WriteDefaultPrmFile()
{
    if (WriteFileWhole(FExeDir + QStringLiteral("param.qzr"), DefaultPrmFileBytes(FLang)))
        return true;
    // The built-in texts are used because no language file is loaded at this point.
    ShowMessageBox(this, BuiltInText("CAPT0007"), BuiltInText("MSGE0005"), MsgWarning);
    return false;
}
