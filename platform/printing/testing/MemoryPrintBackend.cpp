/*
 * Plays the printing system in memory: a job opened on one of the made-up printers is recorded
 * instead of printed. OpenJob and OpenRawJob append a record to jobs_ and hand back a small job
 * object that fills that record in through a reference, while Jobs() shows the same record to the
 * test. The references hold because jobs_ is a deque, where adding at the end moves no earlier
 * element; the back end itself must outlive its job objects. Failure messages and layout switches
 * are read at each call, so a change also reaches jobs already open.
 */
#include "platform/printing/testing/MemoryPrintBackend.h"

#include <algorithm>

namespace win {

class MemoryPrintBackend::PageJob final : public PrintJob {
public:
    PageJob(MemoryPrintBackend& backend, Job& job) : backend_(backend), job_(job) {}

    RowOrder StartPage(const PageSetup& setup) override
    {
        Page page;
        page.setup = setup;
        // Only landscape pages turn. A landscape setup 3000 wide and 2000 high is then recorded as
        // 2000 by 3000, the size of the rows that will come.
        page.order.turned = backend_.turnLandscape_ && setup.orientation == DMORIENT_LANDSCAPE;
        page.order.bottomUp = backend_.bottomUp_;
        page.order.mirrored = backend_.mirrored_;
        page.width = page.order.turned ? setup.height : setup.width;
        page.height = page.order.turned ? setup.width : setup.height;
        // Room for the whole page at once, so that the bands appended by WriteRows do not make the
        // vector grow and copy again and again.
        if (backend_.keepPixels_)
            page.pixels.reserve(std::size_t(page.width) * std::size_t(page.height));
        job_.pages.push_back(std::move(page));
        return job_.pages.back().order;
    }

    void WriteRows(const std::uint8_t* rows, int count) override
    {
        if (!backend_.keepPixels_)
            return;
        // Rows belong to the page started last, so StartPage must have come first. They are kept
        // in the order they arrive, and a test must allow for page.order when it looks up a pixel.
        Page& page = job_.pages.back();
        // Every sheet of a print test comes through here: one resize and a plain loop per kind of row keep
        // the unoptimised sanitizer build from spending a call per pixel.
        const std::size_t pixelCount = std::size_t(count) * std::size_t(page.width);
        const std::size_t start = page.pixels.size();
        page.pixels.resize(start + pixelCount);
        std::uint32_t* out = page.pixels.data() + start;
        // Colour rows are three bytes a pixel, red first, with no padding between rows: 12 34 56
        // (hex) becomes 0x00123456.
        if (page.setup.color) {
            for (std::size_t at = 0; at < pixelCount; ++at, rows += 3)
                out[at] = std::uint32_t(rows[0]) << 16 | std::uint32_t(rows[1]) << 8 | rows[2];
        } else {
            // One grey byte is copied into all three channels: 0x80 becomes 0x00808080.
            for (std::size_t at = 0; at < pixelCount; ++at)
                out[at] = std::uint32_t(rows[at]) * 0x010101;
        }
    }

    void EndPage() override
    {
        if (!backend_.pageFailure_.empty()) {
            job_.pages.pop_back();  // a refused page never leaves the printer
            throw EPrintError(backend_.pageFailure_);
        }
    }

    // When this raises, finished stays false, so an Abort that follows still marks the job
    // aborted. An Abort after a successful end changes nothing.
    void Finish() override { backend_.FinishDocument(job_); }
    void Abort() noexcept override { job_.aborted = !job_.finished; }

private:
    MemoryPrintBackend& backend_;
    Job& job_;
};

class MemoryPrintBackend::BytesJob final : public RawJob {
public:
    explicit BytesJob(Job& job) : job_(job) {}
    // Appended by count, so zero bytes in the data are kept.
    void Write(const void* bytes, std::size_t count) override { job_.bytes.append(static_cast<const char*>(bytes), count); }
    // Raw jobs do not pass through FinishDocument, so FailDocuments has no effect on them.
    void Finish() override { job_.finished = true; }
    void Abort() noexcept override { job_.aborted = !job_.finished; }

private:
    Job& job_;
};

MemoryPrintBackend::Printer MemoryPrintBackend::MakePrinter(std::string name, Resolution resolution, std::vector<Paper> papers)
{
    Printer printer;
    printer.name = std::move(name);
    printer.capabilities.papers = std::move(papers);
    printer.capabilities.resolutions = {resolution};
    printer.capabilities.color = true;
    printer.capabilities.maxCopies = 99;
    printer.capabilities.collate = true;
    // The papers parameter has been moved from by now, so the first paper is read from the
    // capabilities. No papers leaves the default paper empty.
    printer.defaults.paper = printer.capabilities.papers.empty() ? std::string() : printer.capabilities.papers.front().keyword;
    printer.defaults.resolution = resolution;
    printer.defaults.color = true;
    return printer;
}

void MemoryPrintBackend::AddPrinter(Printer printer)
{
    // A default named before the first printer was added is kept.
    if (printers_.empty() && default_.empty()) {
        default_ = printer.name;
    }
    printers_.push_back(std::move(printer));
}

void MemoryPrintBackend::SetDefaultPrinter(std::string name)
{
    default_ = std::move(name);
}

void MemoryPrintBackend::FailPages(std::string message)
{
    pageFailure_ = std::move(message);
}

void MemoryPrintBackend::FailDocuments(std::string message)
{
    documentFailure_ = std::move(message);
}

void MemoryPrintBackend::FinishDocument(Job& job) const
{
    if (!documentFailure_.empty())
        throw EPrintError(documentFailure_);
    job.finished = true;
}

// The name must match exactly, case included. The reference points into printers_ and may dangle
// after the next AddPrinter, so the callers copy what they need at once.
const MemoryPrintBackend::Printer& MemoryPrintBackend::Find(const std::string& name) const
{
    const auto found = std::find_if(printers_.begin(), printers_.end(), [&](const Printer& p) { return p.name == name; });
    if (found == printers_.end()) {
        throw EPrintError("There is no printer named " + name, ERROR_INVALID_PRINTER_NAME);
    }
    return *found;
}

std::vector<PrinterEntry> MemoryPrintBackend::Printers()
{
    std::vector<PrinterEntry> entries;
    for (const Printer& printer : printers_) {
        PrinterEntry entry;
        entry.name = printer.name;
        entry.device = printer.device;
        entry.state = "idle";
        entry.isDefault = printer.name == default_;
        entries.push_back(std::move(entry));
    }
    return entries;
}

PrinterCapabilities MemoryPrintBackend::Capabilities(const std::string& printer)
{
    return Find(printer).capabilities;
}

PrinterDefaults MemoryPrintBackend::Defaults(const std::string& printer)
{
    return Find(printer).defaults;
}

std::unique_ptr<PrintJob> MemoryPrintBackend::OpenJob(const JobTicket& ticket)
{
    // Called only for its exception: an unknown printer raises before a job is recorded.
    Find(ticket.printer);
    jobs_.push_back(Job{ticket, false, {}, {}, false, false});
    return std::make_unique<PageJob>(*this, jobs_.back());
}

std::unique_ptr<RawJob> MemoryPrintBackend::OpenRawJob(const JobTicket& ticket)
{
    Find(ticket.printer);
    jobs_.push_back(Job{ticket, true, {}, {}, false, false});
    return std::make_unique<BytesJob>(jobs_.back());
}

}  // namespace win
