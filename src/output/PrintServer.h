#pragma once
// The print system asked with libcups itself, on any thread: what the preview shows of the printer
// and the submission of a finished PDF file. Nothing here touches Qt, so that a thread stuck in a
// request to a print server that never answers can be left behind when the program ends.
#include <string>

// The print server a thread asks; libcups keeps it per thread, so a job's thread takes the one of
// the thread that starts it.
struct PrintServer {
    std::string Name; // host name or socket path
    int Port = 0;
};

// The server the calling thread would ask.
PrintServer CurrentPrintServer();

// The print system's answer about one printer.
struct PrinterAnswer {
    bool Listed = false; // the print system lists at least one printer
    std::string Device; // the printer asked about; the default printer when none was named
    bool HasSettings = false; // it is there with its settings (its PPD)
    std::string MakeAndModel;
    std::string Location;
};

// Asks `server` whether it lists printers and about `device` (its queue name, "name/instance" for an
// instance; empty: the default printer).
PrinterAnswer AskPrinter(const PrintServer &server, const std::string &device);

// The outcome of one print job.
struct PrintJobOutcome {
    PrinterAnswer Printer; // the printer looked up again just before the job
    int Job = 0; // the job number; 0: not printed
    std::string Error; // why not, as the print system says
};

// Looks `device` up again and, when it is there with its settings, hands the PDF file to it as one
// job titled `title` on A4 paper, one-sided, portrait.
PrintJobOutcome PrintFileOn(const PrintServer &server, const std::string &device, const std::string &pdfPath,
                            const std::string &title);
