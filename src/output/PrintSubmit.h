#pragma once
// Hands a finished PDF file to the print system as one job on a named queue.
#include <QString>

// The job number, or 0 when the print system refused the job (error then says why).
int SubmitPrintFile(const QString &printer, const QString &pdfPath, const QString &title, QString *error);
