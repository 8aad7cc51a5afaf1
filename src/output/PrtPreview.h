#pragma once
// The print preview: shows the captured windows one page at a time, takes a comment of up to 48 lines
// for each page, shows the printer that will be used and prints all pages with PRINT. Created hidden
// at start-up and shown modally by the capture, which returns when it closes.
//   PrtPreview.cpp        layout, showing and closing, paging, captions
//   PrtPreviewPrint.cpp   the printer and the printing of all pages
// The print system is asked on a thread of its own, at creation and at every activation: a print
// server that never answers must not hold the window. Until its answer comes the printer box is
// empty and PRINT disabled; the answer fills them in.
#include <QDialog>
#include <QImage>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "output/PrintServer.h"
#include "platform/widgets/ProgramWindow.h"

class QGroupBox;
class QLabel;
class QScrollArea;
class QToolButton;
class JobMailbox;
class TProMemo;

class TfrmPrtPreview : public QDialog, public TProgramWindow {
    Q_OBJECT
public:
    explicit TfrmPrtPreview(QWidget *parent = nullptr); // runs FormCreate
    ~TfrmPrtPreview() override; // runs FormDestroy

    // Test seam: the resolution of the printed pages in pixels per inch; 0 takes the printer's own.
    static int s_PrintResolution;

    // ---------------------------------------------------------------- state
    qint32 FSavedPage = 0; // page shown before printing
    qint32 FCurPage = 1; // page shown, 1..FPageCount
    qint32 FPageCount = 3; // set by the capture before every showing
    std::vector<QStringList> FPageComments; // the comment of each page, as lines
    QString FPrinterDevice; // the printer in use (its queue name); empty: none
    QString FPrinterDriver; // its make and model
    QString FPrinterPort; // its location
    bool FPrinterDevMode = false; // the printer is there with its settings
    QString FFontName; // font of the memo and of the printed texts

    // ---------------------------------------------------------------- components
    QLabel *imgHeadPanel = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *lblPrinterInfo = nullptr;
    QToolButton *btnPrint = nullptr, *btnCancel = nullptr, *btnBack = nullptr, *btnNext = nullptr;
    QScrollArea *scbox = nullptr;
    QLabel *imgPreview = nullptr;
    QLabel *lblComment = nullptr;
    QImage FPreviewPicture; // the page picture imgPreview shows

    // ---------------------------------------------------------------- the steps of every window
    QWidget *Window() override { return this; }
    void ApplyCaptions() override; // the PRTPREVIEW_FORM section
    void RestorePosition() override; // the middle of the screen: it keeps no place
    void SavePosition() override {}
    void RefreshFromState() override; // the page shown, from the captures

    // ---------------------------------------------------------------- events and operations
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void FormDestroy();
    void btnBackClick();
    void btnNextClick();
    void btnCancelClick();
    void btnPrintClick();
    void SetButtonsEnabled(bool enable);
    void ClearPreview();
    void DrawPreviewPage();
    static void LocalizePrintPreview(QWidget *form, const QString &languageFile, const QString &section);
    void PrintPages(); // PrtPreviewPrint.cpp
    // A question to the print system is out whose answer the window has not shown yet.
    bool PrinterAnswerPending() const { return m_asking || m_askAgain; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateComponents();
    QToolButton *MakeButton(const char *name, const QString &caption, const QString &glyph, int left);
    void StoreComment(); // memo text -> comment of the page shown
    void LoadComment(); // comment of the page shown -> memo
    void TurnTo(int page); // BACK and NEXT: keep the comment, show the page and its comment
    void AskPrintSystem(); // starts a question, or asks again when the one out is answered
    void PrinterAnswered(const PrinterAnswer &answer);
    void ShowPrinter(); // the printer box and PRINT from the latest answer
    void TakePrinterFields(const PrinterAnswer &answer); // FPrinterDriver, FPrinterPort, FPrinterDevMode
    bool WritePages(const QString &pdf, const QString &title,
                    const std::function<void(class QPainter &, int)> &drawPage, int pageCount);
    std::optional<PrintJobOutcome> SubmitPages(const QString &pdf, const QString &title);
    bool m_activating = false;
    bool m_printing = false; // PRINT's click is running
    bool m_asking = false; // a question to the print system is out
    bool m_askAgain = false; // an activation came while it was out
    std::optional<PrinterAnswer> m_printerAnswer; // the latest answer
    std::shared_ptr<JobMailbox> m_printerMailbox; // where the answers come in
};

// The one print preview; created hidden at start-up.
extern TfrmPrtPreview *frmPrtPreview;
// The preview's comment memo; created and released by the preview.
extern TProMemo *g_CommentMemo;
