/*
 * Hands a finished PDF to a CUPS queue as one job on A4, one-sided and portrait, passing every
 * string in the local 8-bit encoding.
 */
#include "output/PrintSubmit.h"

#include <cups/cups.h>

int SubmitPrintFile(const QString &printer, const QString &pdfPath, const QString &title, QString *error)
{
    // Only the text before the first '/' reaches CUPS, so "office/draft" is sent to queue
    // "office".
    const QByteArray name = printer.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray file = pdfPath.toLocal8Bit();
    const QByteArray jobTitle = title.toLocal8Bit();
    cups_option_t *options = nullptr;
    int count = 0;
    count = cupsAddOption("media", "A4", count, &options);
    count = cupsAddOption("sides", "one-sided", count, &options);
    count = cupsAddOption("orientation-requested", "3", count, &options); // portrait
    const int job = cupsPrintFile(name.constData(), file.constData(), jobTitle.constData(), count, options);
    // The option list is freed whether or not the job was accepted.
    cupsFreeOptions(count, options);
    if (job == 0 && error != nullptr)
        *error = QString::fromLocal8Bit(cupsLastErrorString());
    return job;
}
