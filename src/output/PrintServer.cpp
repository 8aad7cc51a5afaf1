/*
 * Queries printers and prints through the CUPS client library. Each public call first points the
 * library at the given server and port, which changes process-wide library state. It then looks
 * the device up as a destination named queue or queue/instance. A destination counts as having
 * settings only when the server hands out a PPD for it. AskPrinter falls back to the default
 * destination for an empty device name; PrintFileOn submits a PDF with A4, one-sided and portrait
 * options.
 */
#include "output/PrintServer.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <unistd.h>

namespace {

void UseServer(const PrintServer &server)
{
    // An empty name passes null, which returns CUPS to its default server; a port of 0 or less
    // leaves the port as it was.
    cupsSetServer(server.Name.empty() ? nullptr : server.Name.c_str());
    if (server.Port > 0)
        ippSetPort(server.Port);
}

std::string OptionOf(const cups_dest_t &dest, const char *name)
{
    const char *value = cupsGetOption(name, dest.num_options, dest.options);
    return value != nullptr ? std::string(value) : std::string();
}

std::string DestName(const cups_dest_t &dest)
{
    std::string name = dest.name;
    // "queue/instance" is the same form LookUp splits again.
    if (dest.instance != nullptr)
        name += '/' + std::string(dest.instance);
    return name;
}

std::string DefaultPrinter()
{
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr)
        return std::string();
    std::string name = DestName(*dest);
    // cupsGetNamedDest returns a single destination, freed with a count of 1.
    cupsFreeDests(1, dest);
    return name;
}

// The print system's PPD of a queue, fetched into a temporary file and removed again: a printer
// without one has no settings to print with.
bool HasPpd(const std::string &queue)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const char *ppd = cupsGetPPD(queue.c_str());
#pragma GCC diagnostic pop
    if (ppd == nullptr)
        return false;
    ::unlink(ppd);
    return true;
}

// Fills in what the print system says of answer.Device.
void LookUp(PrinterAnswer &answer)
{
    if (answer.Device.empty())
        return;
    const std::size_t slash = answer.Device.find('/');
    const std::string queue = answer.Device.substr(0, slash);
    // "Laser/duplex" gives queue "Laser" and instance "duplex"; "Laser" alone asks for the queue
    // with no instance.
    const std::string instance = slash == std::string::npos ? std::string() : answer.Device.substr(slash + 1);
    cups_dest_t *dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), slash == std::string::npos ? nullptr : instance.c_str());
    if (dest == nullptr)
        return;
    answer.HasSettings = HasPpd(queue);
    if (answer.HasSettings) {
        answer.MakeAndModel = OptionOf(*dest, "printer-make-and-model");
        answer.Location = OptionOf(*dest, "printer-location");
    }
    cupsFreeDests(1, dest);
}

} // namespace

PrintServer CurrentPrintServer()
{
    return PrintServer{cupsServer(), ippPort()};
}

PrinterAnswer AskPrinter(const PrintServer &server, const std::string &device)
{
    UseServer(server);
    PrinterAnswer answer;
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // The list is freed at once; only its count is used, to tell whether any printer is known.
    cupsFreeDests(count, dests);
    answer.Listed = count > 0;
    if (!answer.Listed)
        return answer;
    answer.Device = device.empty() ? DefaultPrinter() : device;
    LookUp(answer);
    return answer;
}

PrintJobOutcome PrintFileOn(const PrintServer &server, const std::string &device, const std::string &pdfPath,
                            const std::string &title)
{
    UseServer(server);
    PrintJobOutcome outcome;
    outcome.Printer.Device = device;
    LookUp(outcome.Printer);
    // Without a PPD, or for an unknown device, no job is submitted.
    if (!outcome.Printer.HasSettings)
        return outcome;
    cups_option_t *options = nullptr;
    int count = 0;
    count = cupsAddOption("media", "A4", count, &options);
    count = cupsAddOption("sides", "one-sided", count, &options);
    count = cupsAddOption("orientation-requested", "3", count, &options); // portrait
    // The job goes to the queue; an instance only chose the settings.
    const std::string queue = device.substr(0, device.find('/'));
    outcome.Job = cupsPrintFile(queue.c_str(), pdfPath.c_str(), title.c_str(), count, options);
    cupsFreeOptions(count, options);
    // cupsPrintFile returns job id 0 on failure, and the reason is taken from the library's last
    // error.
    if (outcome.Job == 0)
        outcome.Error = cupsLastErrorString();
    return outcome;
}
