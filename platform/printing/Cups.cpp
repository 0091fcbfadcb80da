// The only unit that includes libcups: the CUPS back end, the page raster streams and the reading of
// IPP printer attributes.

#include "platform/printing/detail/Cups.h"

#include "platform/printing/detail/DevMode.h"
#include "platform/printing/detail/PrintErrors.h"
#include "platform/printing/detail/SpoolFile.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/OnDemandLibrary.h"
#include "platform/rtl/TempFiles.h"

#include <cups/cups.h>
#include <cups/raster.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>

namespace win {

using namespace detail;

namespace {

// libcups and what it loads are needed only to print: loaded at the first errand to the scheduler.
#define RIVUVE_CUPS_FUNCTIONS(X) \
    X(cupsAddOption) X(cupsCancelDestJob) X(cupsCopyDestInfo) X(cupsCreateDestJob) X(cupsDoRequest) X(cupsEncryption) \
    X(cupsFindDestDefault) X(cupsFindDestSupported) X(cupsFinishDestDocument) X(cupsFreeDestInfo) X(cupsFreeDests) \
    X(cupsFreeOptions) X(cupsGetDestMediaByIndex) X(cupsGetDestMediaCount) X(cupsGetDests2) X(cupsGetFd) \
    X(cupsGetNamedDest) X(cupsGetOption) X(cupsLastError) X(cupsLastErrorString) X(cupsLocalizeDestMedia) \
    X(cupsLocalizeDestValue) X(cupsRasterClose) X(cupsRasterErrorString) X(cupsRasterInitPWGHeader) \
    X(cupsRasterOpenIO) X(cupsRasterWriteHeader2) X(cupsRasterWritePixels) X(cupsServer) X(cupsSetPasswordCB2) \
    X(cupsSetServer) X(cupsStartDestDocument) X(cupsWriteRequestData) X(httpClose) X(httpConnect2) X(ippAddString) \
    X(ippContainsString) X(ippDelete) X(ippFindAttribute) X(ippGetCollection) X(ippGetCount) X(ippGetInteger) \
    X(ippGetRange) X(ippGetResolution) X(ippGetString) X(ippGetValueTag) X(ippNew) X(ippNewRequest) X(ippPort) \
    X(ippReadIO) X(pwgMediaForPPD) X(pwgMediaForPWG) X(pwgMediaForSize)

// Calls to libcups in this unit go through a member of this table, as in
// Cups().ippDelete(response). A function that is not in the list above has no member here, so a
// new call needs its name added there first.
struct CupsFunctions {
    RIVUVE_ON_DEMAND_TABLE(RIVUVE_CUPS_FUNCTIONS)
};

// Tells whether Cups() has already loaded the library, without loading it. The constructor of
// CupsBackend asks it; it turns true once and is not set back.
std::atomic<bool> cupsLoaded{false};

// The table is filled on the first call and shared from then on; C++ lets one thread run the
// initializer while others wait. A failed load throws out of the initializer, which leaves the
// static uninitialized, so the next call tries again. Once a call has succeeded, later ones cannot
// throw, and the destructors below rely on that.
const CupsFunctions& Cups()
{
    static const CupsFunctions table = [] {
        try {
            const CupsFunctions functions = rtl::LoadOnDemand<CupsFunctions>("libcups.so.2", "The printing system");
            // Set only after the load has returned, so a failed load leaves it false.
            cupsLoaded = true;
            return functions;
        } catch (const rtl::Exception& error) {
            // Turned into the printing error that callers such as CupsBackend::Printers catch; a
            // missing library then looks like a scheduler that is not ready.
            throw EPrintError(error.Message(), ERROR_NOT_READY);
        }
    }();
    return table;
}

// ---- Reading IPP attributes

std::vector<std::string> Keywords(ipp_attribute_t* attribute)
{
    std::vector<std::string> values;
    for (int index = 0; attribute && index < Cups().ippGetCount(attribute); ++index) {
        if (const char* value = Cups().ippGetString(attribute, index, nullptr)) {
            values.emplace_back(value);
        }
    }
    return values;
}

bool HasKeyword(ipp_attribute_t* attribute, const char* keyword)
{
    return Cups().ippContainsString(attribute, keyword) != 0;
}

// Resolutions in dots per inch, whatever unit the printer uses. A missing attribute, or one of
// another type, gives an empty list.
std::vector<Resolution> Resolutions(ipp_attribute_t* attribute)
{
    std::vector<Resolution> values;
    for (int index = 0; attribute && index < Cups().ippGetCount(attribute); ++index) {
        // The tag belongs to the attribute as a whole, so a wrong one ends the loop at the first
        // value.
        if (Cups().ippGetValueTag(attribute) != IPP_TAG_RESOLUTION) {
            break;
        }
        ipp_res_t units = IPP_RES_PER_INCH;
        int y = 0;
        const int x = Cups().ippGetResolution(attribute, index, &y, &units);
        // The units come from the wire unchecked: read as a number, not as the enumeration.
        int unitsValue = 0;
        static_assert(sizeof(unitsValue) == sizeof(units));
        std::memcpy(&unitsValue, &units, sizeof(units));
        if (unitsValue == IPP_RES_PER_CM) {
            // An inch is 2.54 cm, and adding 50 before dividing by 100 rounds to the nearest whole
            // number: 118 dots per cm gives 118 * 254 + 50 = 30022, so 300 dpi. The LL keeps the
            // product from overflowing an int.
            values.push_back(Resolution{int((x * 254LL + 50) / 100), int((y * 254LL + 50) / 100)});
        } else {
            values.push_back(Resolution{x, y});
        }
    }
    return values;
}

// The largest value an integer or range attribute allows.
int UpperBound(ipp_attribute_t* attribute, int fallback)
{
    // Only the first value is looked at; an absent or empty attribute gives the fallback, and so
    // does a value that is neither a range nor an integer.
    if (!attribute || Cups().ippGetCount(attribute) < 1) {
        return fallback;
    }
    if (Cups().ippGetValueTag(attribute) == IPP_TAG_RANGE) {
        int upper = 0;
        // The call returns the lower end, which is dropped, and stores the upper one: copies of 1
        // to 99 give 99.
        Cups().ippGetRange(attribute, 0, &upper);
        return upper;
    }
    return Cups().ippGetValueTag(attribute) == IPP_TAG_INTEGER ? Cups().ippGetInteger(attribute, 0) : fallback;
}

// libcups speaks UTF-8 while the strings handed to callers are ANSI. A null pointer becomes an
// empty string, so an option or text that is not there can be passed straight in.
std::string Ansi(const char* utf8)
{
    return utf8 ? rtl::Utf8ToAnsi(utf8) : std::string();
}

// A size the printer reports for a standard medium, a little off its nominal one (a PPD's sizes are
// whole points), is taken at the nominal size, so A4 is 210 x 297 mm on every printer.
void NominalSize(const std::string& keyword, int& width, int& length)
{
    const pwg_media_t* media = Cups().pwgMediaForPWG(keyword.c_str());
    // Sizes are in hundredths of a millimetre, so the tolerance is 1 mm on each side, and both
    // sides must be within it. A PPD's A4 of 595 x 842 points comes as about 20990 x 29704 and is
    // taken as 21000 x 29700. The differences are computed in 64 bits, so an extreme size from the
    // printer cannot overflow them. A keyword without a known size leaves width and length alone.
    if (media && std::abs(std::int64_t{media->width} - width) <= 100 && std::abs(std::int64_t{media->length} - length) <= 100) {
        width = media->width;
        length = media->length;
    }
}

// What every printer's -supported attributes say beyond its papers. supported(name) finds the attribute
// name-supported.
template <class Supported>
void ReadSupported(PrinterCapabilities& capabilities, Supported supported)
{
    // The keyword stands in as the name too. CupsBackend::Capabilities replaces it with a
    // localized one; CapabilitiesFromIpp leaves it.
    for (const std::string& keyword : Keywords(supported("media-source"))) {
        capabilities.sources.push_back(PaperSource{keyword, keyword});
    }
    capabilities.resolutions = Resolutions(supported("printer-resolution"));
    ipp_attribute_t* sides = supported("sides");
    // Either way of turning the sheet is enough to count as duplex.
    capabilities.duplex = HasKeyword(sides, "two-sided-long-edge") || HasKeyword(sides, "two-sided-short-edge");
    capabilities.color = HasKeyword(supported("print-color-mode"), "color");
    // A printer that does not say how many copies it makes is taken to make one.
    capabilities.maxCopies = UpperBound(supported("copies"), 1);
    capabilities.collate = HasKeyword(supported("multiple-document-handling"), "separate-documents-collated-copies");
    capabilities.formats = Keywords(supported("document-format"));
    // Page resolutions are filled only for a printer that takes PWG raster; for others the list
    // stays empty.
    if (std::find(capabilities.formats.begin(), capabilities.formats.end(), "image/pwg-raster") !=
        capabilities.formats.end()) {
        capabilities.pageResolutions = Resolutions(supported("pwg-raster-document-resolution"));
    }
    // The media list holds the limits for custom sizes among its ordinary names. pwgMediaForPWG
    // works the size out of the name itself: custom_min_100x148mm gives a minimum of 10000 x 14800
    // hundredths of a millimetre. Ordinary names pass through without effect, and without such
    // entries the limits keep their initial values.
    for (const std::string& keyword : Keywords(supported("media"))) {
        const pwg_media_t* media = Cups().pwgMediaForPWG(keyword.c_str());
        if (!media) {
            continue;
        }
        if (keyword.rfind("custom_min_", 0) == 0) {
            capabilities.custom.minWidth = media->width;
            capabilities.custom.minLength = media->length;
        } else if (keyword.rfind("custom_max_", 0) == 0) {
            capabilities.custom.maxWidth = media->width;
            capabilities.custom.maxLength = media->length;
        }
    }
}

// An integer member of a collection, or 0 when there is none of that type, so a margin the printer
// leaves out reads as no margin.
int MemberInteger(ipp_t* collection, const char* name)
{
    ipp_attribute_t* member = Cups().ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return member ? Cups().ippGetInteger(member, 0) : 0;
}

// The papers of a media-col-database attribute, or of media-supported's standard names when it has none.
std::vector<Paper> PapersOfAttributes(ipp_t* attributes)
{
    std::vector<Paper> papers;
    ipp_attribute_t* database = Cups().ippFindAttribute(attributes, "media-col-database", IPP_TAG_BEGIN_COLLECTION);
    for (int index = 0; database && index < Cups().ippGetCount(database); ++index) {
        ipp_t* column = Cups().ippGetCollection(database, index);
        // The size is a collection nested in the entry, while the margins are members of the entry
        // itself. An entry without a size cannot be a paper and is skipped.
        ipp_attribute_t* sizeAttribute = Cups().ippFindAttribute(column, "media-size", IPP_TAG_BEGIN_COLLECTION);
        ipp_t* size = sizeAttribute ? Cups().ippGetCollection(sizeAttribute, 0) : nullptr;
        if (!size) {
            continue;
        }
        Paper paper;
        paper.width = MemberInteger(size, "x-dimension");
        paper.length = MemberInteger(size, "y-dimension");
        paper.margins = RECT{MemberInteger(column, "media-left-margin"), MemberInteger(column, "media-top-margin"),
                             MemberInteger(column, "media-right-margin"), MemberInteger(column, "media-bottom-margin")};
        ipp_attribute_t* name = Cups().ippFindAttribute(column, "media-size-name", IPP_TAG_ZERO);
        const pwg_media_t* media = Cups().pwgMediaForSize(paper.width, paper.length);
        // The printer's own name comes first, then the standard name for the size, and last a
        // custom name made from the two dimensions. This has to come before NominalSize, which
        // looks the paper up by its keyword.
        paper.keyword = name && Cups().ippGetString(name, 0, nullptr) ? Cups().ippGetString(name, 0, nullptr)
                        : media                                ? media->pwg
                                                               : CustomMediaKeyword(paper.width, paper.length);
        NominalSize(paper.keyword, paper.width, paper.length);
        paper.name = paper.keyword;
        papers.push_back(std::move(paper));
    }
    // The plain name list is consulted only when the database gave no paper at all, so the two
    // sources are never mixed.
    if (!papers.empty()) {
        return papers;
    }
    for (const std::string& keyword : Keywords(Cups().ippFindAttribute(attributes, "media-supported", IPP_TAG_ZERO))) {
        const pwg_media_t* media = Cups().pwgMediaForPWG(keyword.c_str());
        // Names starting with custom_ are left out: ReadSupported reads the limits for custom
        // sizes from them, and they are not sheets to choose. Papers from this list have zero
        // margins, since a name tells only the size.
        if (media && keyword.rfind("custom_", 0) != 0) {
            papers.push_back(Paper{keyword, keyword, media->width, media->length, RECT{}});
        }
    }
    return papers;
}

// ---- The connection to the scheduler

// A connection for one errand; the scheduler asking for a password fails it (no prompt).
class Connection {
public:
    Connection()
    {
        // The callback answers a request for a password with null, which makes libcups give up on
        // authentication. It is set before connecting, so it is in place for whatever is asked
        // over this connection.
        Cups().cupsSetPasswordCB2([](const char*, http_t*, const char*, const char*, void*) -> const char* { return nullptr; },
                           nullptr);
        // The 1 asks for a blocking connection and 30000 is the time limit for connecting, in
        // milliseconds. Server, port and encryption are libcups' current settings.
        http_ = Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC, Cups().cupsEncryption(), 1, 30000, nullptr);
        // When a constructor throws, its destructor does not run, so httpClose is never given a
        // null connection.
        if (!http_) {
            throw EPrintError(std::string("The printing system at ") + Cups().cupsServer() + " cannot be reached", ERROR_NOT_READY);
        }
    }
    ~Connection() { Cups().httpClose(http_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* Http() const { return http_; }

    // The body of a GET of resource from the scheduler; empty when it has none.
    std::string Get(const std::string& resource) const
    {
        // cupsGetFd writes to a file descriptor, so the body goes through an anonymous file in
        // memory and leaves nothing on disk. When the file cannot be made, the result is empty,
        // just as for a failed GET, and Localizer falls back to its next source of names.
        const int fd = memfd_create("rivuve-cups", MFD_CLOEXEC);
        if (fd < 0) {
            return {};
        }
        std::string body;
        // The download leaves the file position at the end; without going back to the start,
        // reading would find nothing.
        if (Cups().cupsGetFd(http_, resource.c_str(), fd) == HTTP_STATUS_OK && lseek(fd, 0, SEEK_SET) == 0) {
            rtl::ReadToEnd(fd, body, std::int64_t{16} << 20);
        }
        close(fd);
        return body;
    }

private:
    http_t* http_ = nullptr;
};

// The scheduler's last failure as a printing error.
EPrintError LastError(const std::string& what)
{
    const ipp_status_t status = Cups().cupsLastError();
    const DWORD code = status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ? ERROR_NOT_READY
                       : status == IPP_STATUS_ERROR_NOT_FOUND        ? ERROR_INVALID_PRINTER_NAME
                                                                     : ERROR_ACCESS_DENIED;
    const char* text = Cups().cupsLastErrorString();
    return EPrintError(what + (text && *text ? std::string(": ") + Ansi(text) : std::string()), code);
}

// A destination of the scheduler by our name for it ("queue" or "queue/instance").
class Destination {
public:
    // Looks the printer up and asks it for its details, so making one of these is also the test
    // that the printer exists and answers. The object keeps no hold on the connection, but the
    // callers pass the same connection along with it in later calls.
    Destination(const Connection& connection, const std::string& printer)
    {
        const std::string name = rtl::AnsiToUtf8(printer);
        // The name is split at its first slash: "Office/draft" is queue "Office" with instance
        // "draft". Without a slash, substr up to npos takes the whole name, and the empty instance
        // is passed on as null.
        const std::size_t slash = name.find('/');
        const std::string queue = name.substr(0, slash);
        const std::string instance = slash == std::string::npos ? std::string() : name.substr(slash + 1);
        dest_ = Cups().cupsGetNamedDest(connection.Http(), queue.c_str(), instance.empty() ? nullptr : instance.c_str());
        if (!dest_) {
            const ipp_status_t status = Cups().cupsLastError();
            // A null destination can mean two things, and the last status tells them apart: a
            // scheduler that cannot be reached, or a name it does not know.
            if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
                throw LastError("The printing system cannot be reached");
            }
            throw EPrintError("There is no printer named \"" + printer + "\"", ERROR_INVALID_PRINTER_NAME);
        }
        info_ = Cups().cupsCopyDestInfo(connection.Http(), dest_);
        if (!info_) {
            // The destructor does not run after a throw from here, so the destination must be
            // freed by hand. The error is built afterwards from the status libcups still holds.
            Cups().cupsFreeDests(1, dest_);
            throw LastError("The printer \"" + printer + "\" does not answer");
        }
    }
    ~Destination()
    {
        Cups().cupsFreeDestInfo(info_);
        Cups().cupsFreeDests(1, dest_);
    }
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    cups_dest_t* Dest() const { return dest_; }
    cups_dinfo_t* Info() const { return info_; }

private:
    cups_dest_t* dest_ = nullptr;
    cups_dinfo_t* info_ = nullptr;
};

// ---- The queue's own names for its papers and sources

// "key" = "value"; lines of a strings file.
std::map<std::string, std::string> ReadStrings(const std::string& text)
{
    std::map<std::string, std::string> strings;
    // Reads the next quoted string from at onwards into out and leaves at just after its closing
    // quote. A backslash takes the next character as it is, except that \n becomes a line break.
    // It returns false when no string starts, or when the text ends before the closing quote.
    const auto quoted = [&](std::size_t& at, std::string& out) {
        at = text.find('"', at);
        if (at == std::string::npos) {
            return false;
        }
        for (++at; at < text.size() && text[at] != '"'; ++at) {
            if (text[at] == '\\' && at + 1 < text.size()) {
                ++at;
                out += text[at] == 'n' ? '\n' : text[at];
            } else {
                out += text[at];
            }
        }
        // At this point at stands on the closing quote or at the end of the text. The comparison
        // uses the old value and the increment then steps over the quote.
        return at++ < text.size();
    };
    for (std::size_t at = 0; at < text.size();) {
        std::string key;
        std::string value;
        if (!quoted(at, key)) {
            break;
        }
        const std::size_t equals = text.find_first_not_of(" \t", at);
        if (equals == std::string::npos || text[equals] != '=') {
            // A quoted text without an equals sign is not a pair, so reading goes on at the next
            // line. On the last line find gives npos, which is not below the size and ends the
            // loop.
            at = text.find('\n', at);
            continue;
        }
        at = equals + 1;
        if (!quoted(at, value)) {
            break;
        }
        strings.emplace(std::move(key), std::move(value));
    }
    return strings;
}

// The texts of a PPD's *PageSize choices by their PWG names ("*PageSize A4/A4: ...").
std::map<std::string, std::string> PageSizeTexts(const std::string& ppd)
{
    std::map<std::string, std::string> texts;
    for (std::size_t at = 0; (at = ppd.find("*PageSize ", at)) != std::string::npos; ++at) {
        // The keyword counts only at the start of a line, so a mention of it inside another line
        // is not taken for a choice.
        if (at > 0 && ppd[at - 1] != '\n') {
            continue;
        }
        const std::size_t end = ppd.find_first_of(":\n", at);
        if (end == std::string::npos || ppd[end] != ':') {
            continue;
        }
        // The 10 is the length of "*PageSize " with its space. From "*PageSize A4/A4 Paper: ..."
        // the choice is "A4/A4 Paper", which gives the keyword A4 and the text "A4 Paper", stored
        // under iso_a4_210x297mm. A choice without a slash has no text of its own and is left out.
        const std::string choice = ppd.substr(at + 10, end - at - 10);
        const std::size_t slash = choice.find('/');
        const std::string keyword = choice.substr(0, slash);
        const pwg_media_t* media = Cups().pwgMediaForPPD(keyword.c_str());
        if (media && slash != std::string::npos) {
            texts.emplace(media->pwg, choice.substr(slash + 1));
        }
    }
    return texts;
}

// Finds the names to show for papers and sources. The queue's two files are fetched once, in the
// constructor, and an absent file just leaves its map empty. Lookups go from the queue's strings
// to the PPD's texts, for papers only, and then to libcups.
struct Localizer {
    std::map<std::string, std::string> strings;
    std::map<std::string, std::string> pageSizes;

    Localizer(const Connection& connection, const Destination& destination)
    {
        // The queue's bare name, without an instance, since the files belong to the queue.
        const std::string queue = destination.Dest()->name;
        strings = ReadStrings(connection.Get("/strings/" + queue + ".strings"));
        pageSizes = PageSizeTexts(connection.Get("/printers/" + queue + ".ppd"));
    }

    std::string Paper(const Connection& connection, const Destination& destination, cups_size_t& size) const
    {
        // Keys in the strings file carry the attribute's name in front, as in
        // "media.iso_a4_210x297mm"; the map of PPD texts uses the bare PWG name.
        if (const auto found = strings.find("media." + std::string(size.media)); found != strings.end()) {
            return Ansi(found->second.c_str());
        }
        if (const auto found = pageSizes.find(size.media); found != pageSizes.end()) {
            return Ansi(found->second.c_str());
        }
        return Ansi(Cups().cupsLocalizeDestMedia(connection.Http(), destination.Dest(), destination.Info(),
                                          CUPS_MEDIA_FLAGS_DEFAULT, &size));
    }

    std::string Source(const Connection& connection, const Destination& destination, const std::string& keyword) const
    {
        if (const auto found = strings.find("media-source." + keyword); found != strings.end()) {
            return Ansi(found->second.c_str());
        }
        return Ansi(Cups().cupsLocalizeDestValue(connection.Http(), destination.Dest(), destination.Info(), "media-source",
                                          keyword.c_str()));
    }
};

// The form an IPP keyword takes: 600 by 600 gives "600dpi", 1200 by 600 gives "1200x600dpi".
std::string ResolutionKeyword(Resolution resolution)
{
    return resolution.x == resolution.y ? std::to_string(resolution.x) + "dpi"
                                        : std::to_string(resolution.x) + "x" + std::to_string(resolution.y) + "dpi";
}

// Vertical duplex turns over the long edge and horizontal over the short one; any other value
// means one side. CupsBackend::Capabilities maps the printer's default the opposite way, so the
// two must agree.
const char* SidesKeyword(SHORT duplex)
{
    return duplex == DMDUP_VERTICAL ? "two-sided-long-edge" : duplex == DMDUP_HORIZONTAL ? "two-sided-short-edge" : "one-sided";
}

// ---- Raster streams

// What a job asks of its printer, from its ticket and its first page.
struct JobAttributes {
    std::string name;
    int copies = 1;
    bool collate = false;
    // Set by the first StartPage. It stays empty for raw jobs, and Submit then sends no paper,
    // sides, colour or resolution.
    std::optional<PageSetup> firstPage;
};

// Pages as a raster stream into a spool file. Copies the queue cannot make are repeated pages: collated,
// the whole document again at the end; otherwise each page again after itself.
class RasterJob final : public PrintJob {
public:
    using Deliver = std::function<void(SpoolFile& spool, const JobAttributes& attributes)>;

    // The stream keeps a pointer to this object as the context for Write, so the job must stay at
    // its address. Members are initialized in the order they are declared, which is why
    // repeatCopies_ can read attributes_ after the argument has been moved from: attributes_ has
    // to stay declared before it. A single copy never needs repeating.
    RasterJob(std::unique_ptr<SpoolFile> spool, cups_mode_t mode, std::string sheetBack, JobAttributes attributes,
              bool repeatCopies, Deliver deliver)
        : spool_(std::move(spool)), sheetBack_(std::move(sheetBack)), attributes_(std::move(attributes)),
          repeatCopies_(repeatCopies && attributes_.copies > 1), deliver_(std::move(deliver))
    {
        raster_ = Cups().cupsRasterOpenIO(&RasterJob::Write, this, mode);
        if (!raster_) {
            throw EPrintError("The page stream cannot be made", ERROR_NOT_ENOUGH_MEMORY);
        }
    }

    // After Finish there is neither a stream nor a spool file left, so this does nothing; a job
    // dropped midway is cleaned up here.
    ~RasterJob() override { Abort(); }

    // Writes the page's header and tells the caller in which order to supply the rows. The order
    // of calls is StartPage, then WriteRows until the page is full, then EndPage, and Finish after
    // the last page.
    RowOrder StartPage(const PageSetup& page) override
    {
        if (!attributes_.firstPage) {
            attributes_.firstPage = page;
            // Taken at the first page and not at zero, so whatever the stream wrote when it was
            // opened is not repeated with the pages.
            documentStart_ = spool_->Size();
        }
        // Noted before the header is written, so a repeated page brings its header along.
        pageStart_ = spool_->Size();
        ++pages_;
        const bool landscape = page.orientation == DMORIENT_LANDSCAPE;
        // The keyword is tried first and the dimensions serve when it is not a known name. The
        // page fails only when neither gives a medium.
        const pwg_media_t* media = Cups().pwgMediaForPWG(page.paper.keyword.c_str());
        if (!media) {
            media = Cups().pwgMediaForSize(page.paper.width, page.paper.length);
        }
        // Pages are counted from 1, so in a duplex job the even ones are backs. Only these get the
        // printer's sheet-back setting; for fronts null is passed.
        const bool back = page.duplex != DMDUP_SIMPLEX && pages_ % 2 == 0;
        cups_page_header2_t header;
        if (!media || !Cups().cupsRasterInitPWGHeader(&header, const_cast<pwg_media_t*>(media), page.color ? "srgb_8" : "sgray_8",
                                               page.resolution.x, page.resolution.y, SidesKeyword(page.duplex),
                                               back ? sheetBack_.c_str() : nullptr)) {
            throw EPrintError("The page cannot be described: " + Ansi(Cups().cupsRasterErrorString()), ERROR_INVALID_PARAMETER);
        }
        // The sheet as drawn: the pixels of the page, upright.
        header.cupsWidth = unsigned(landscape ? page.height : page.width);
        header.cupsHeight = unsigned(landscape ? page.width : page.height);
        header.cupsBytesPerLine = header.cupsWidth * (page.color ? 3 : 1);
        bytesPerLine_ = header.cupsBytesPerLine;
        Check(Cups().cupsRasterWriteHeader2(raster_, &header) != 0);
        RowOrder order;
        order.turned = landscape;
        // libcups works out from the sheet-back setting how a back side must be transformed and
        // stores 1 or -1. The fields are unsigned, so -1 has to be compared as unsigned. The
        // caller applies the flip by the order in which it supplies rows and pixels.
        order.mirrored = header.cupsInteger[CUPS_RASTER_PWG_CrossFeedTransform] == unsigned(-1);
        order.bottomUp = header.cupsInteger[CUPS_RASTER_PWG_FeedTransform] == unsigned(-1);
        return order;
    }

    // Rows must be packed without gaps, bytesPerLine_ bytes each, and already in the order
    // StartPage returned. Writing fewer bytes than asked counts as a failure.
    void WriteRows(const std::uint8_t* rows, int count) override
    {
        const std::size_t bytes = std::size_t(count) * bytesPerLine_;
        Check(Cups().cupsRasterWritePixels(raster_, const_cast<unsigned char*>(rows), unsigned(bytes)) == bytes);
    }

    // Makes uncollated copies by repeating the bytes of the page just written. Two copies of pages
    // A and B come out as A A B B, while Finish makes collated ones as A B A B.
    void EndPage() override
    {
        if (repeatCopies_ && !attributes_.collate) {
            // The end is fixed before the loop because each repeat makes the file longer. With a
            // page from 1000 to 5000 and three copies, the same 4000 bytes are added twice and the
            // file ends at 13000.
            const std::uint64_t end = spool_->Size();
            for (int copy = 1; copy < attributes_.copies; ++copy) {
                spool_->Repeat(pageStart_, end - pageStart_);
            }
        }
    }

    void Finish() override
    {
        // The stream is closed before the size is taken and before the file is handed over, so
        // nothing is written to it through the stream afterwards.
        CloseRaster();
        if (repeatCopies_ && attributes_.collate) {
            const std::uint64_t end = spool_->Size();
            for (int copy = 1; copy < attributes_.copies; ++copy) {
                spool_->Repeat(documentStart_, end - documentStart_);
            }
        }
        JobAttributes sent = attributes_;
        if (repeatCopies_) {
            // The copies are already in the file. Passing the number on as well would have the
            // queue multiply them again: three copies would become nine.
            sent.copies = 1;
        }
        // When delivery throws, the spool file is still held and goes with Abort or the
        // destructor.
        deliver_(*spool_, sent);
        spool_.reset();
    }

    // The stream goes first because its callback writes through spool_. Both steps do nothing when
    // repeated, so Abort may be called more than once and after Finish.
    void Abort() noexcept override
    {
        CloseRaster();
        spool_.reset();
    }

private:
    // Called by libcups, which is C code that an exception must not pass through. The exception is
    // therefore kept in failure_ and -1 returned; Check raises it once control is back in C++.
    static ssize_t Write(void* context, unsigned char* bytes, size_t count)
    {
        auto& job = *static_cast<RasterJob*>(context);
        try {
            job.spool_->Write(bytes, count);
            return ssize_t(count);
        } catch (...) {
            job.failure_ = std::current_exception();
            return -1;
        }
    }

    // Raises what went wrong writing, or a failure of the stream itself.
    void Check(bool done)
    {
        // The kept exception comes first, since it names the real cause, such as a failed write to
        // the spool file, where libcups knows only that its callback failed. Exchanging it for
        // null makes sure it is raised once.
        if (failure_) {
            std::rethrow_exception(std::exchange(failure_, nullptr));
        }
        if (!done) {
            throw EPrintError("The page cannot be written: " + Ansi(Cups().cupsRasterErrorString()), ERROR_NOT_ENOUGH_MEMORY);
        }
    }

    void CloseRaster() noexcept
    {
        // Clearing the pointer lets Finish, Abort and the destructor each call this while the
        // stream is closed just once. A stream that exists also means the library is loaded, so
        // Cups() does not throw in this noexcept function.
        if (raster_) {
            Cups().cupsRasterClose(raster_);
            raster_ = nullptr;
        }
    }

    std::unique_ptr<SpoolFile> spool_;
    std::string sheetBack_;
    JobAttributes attributes_;
    bool repeatCopies_;
    Deliver deliver_;
    cups_raster_t* raster_ = nullptr;
    std::exception_ptr failure_;
    std::uint64_t documentStart_ = 0;
    std::uint64_t pageStart_ = 0;
    int pages_ = 0;
    unsigned bytesPerLine_ = 0;
};

// Raw bytes into a spool file, delivered whole.
class RawSpoolJob final : public RawJob {
public:
    RawSpoolJob(std::unique_ptr<SpoolFile> spool, std::function<void(SpoolFile&)> deliver)
        : spool_(std::move(spool)), deliver_(std::move(deliver))
    {
    }
    void Write(const void* bytes, std::size_t count) override { spool_->Write(bytes, count); }
    // Nothing is sent until here: Write only adds to the spool file. When delivery throws, the
    // file is kept until Abort or the destructor drops it.
    void Finish() override
    {
        deliver_(*spool_);
        spool_.reset();
    }
    void Abort() noexcept override { spool_.reset(); }

private:
    std::unique_ptr<SpoolFile> spool_;
    std::function<void(SpoolFile&)> deliver_;
};

// ---- The back end

class CupsBackend final : public PrintBackend {
public:
    CupsBackend()
    {
        // The environment is read again: a test may have pointed CUPS_SERVER elsewhere. Until libcups is
        // loaded it has read nothing.
        if (cupsLoaded)
            Cups().cupsSetServer(nullptr);
    }

    // Failing to reach the scheduler is no error for the caller: the exception ends here and the
    // list is returned without printers.
    std::vector<PrinterEntry> Printers() override
    {
        std::lock_guard guard(lock_);
        std::vector<PrinterEntry> printers;
        try {
            Connection connection;
            cups_dest_t* dests = nullptr;
            const int count = Cups().cupsGetDests2(connection.Http(), &dests);
            // A count of 0 can mean that there are no printers or that the request failed; only
            // the last status tells which.
            if (count == 0 && Cups().cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
                throw LastError(std::string("The printing system at ") + Cups().cupsServer() + " cannot be reached");
            }
            for (int index = 0; index < count; ++index) {
                printers.push_back(EntryOf(dests[index]));
            }
            Cups().cupsFreeDests(count, dests);
        } catch (const EPrintError& error) {
            // The message is printed once for each backend object, however often the list is asked
            // for.
            if (!toldUnreachable_) {
                std::fprintf(stderr, "%s; there are no printers\n", rtl::AnsiToUtf8(error.what()).c_str());
                toldUnreachable_ = true;
            }
        }
        return printers;
    }

    // Asks the printer for everything in one go and, as a by-product, stores its defaults in
    // defaults_ for Defaults to return. It throws when the printer is unknown or does not answer.
    PrinterCapabilities Capabilities(const std::string& printer) override
    {
        std::lock_guard guard(lock_);
        Connection connection;
        Destination destination(connection, printer);
        http_t* http = connection.Http();
        cups_dest_t* dest = destination.Dest();
        cups_dinfo_t* info = destination.Info();
        const auto supported = [&](const char* name) { return Cups().cupsFindDestSupported(http, dest, info, name); };
        PrinterCapabilities capabilities;
        ReadSupported(capabilities, supported);
        const Localizer names(connection, destination);
        const std::vector<std::string> order = Keywords(supported("media"));
        // A paper's place in the printer's own media list. A paper that is not listed gets the
        // length of the list and so goes to the end.
        const auto rank = [&](const Paper& paper) {
            return std::find(order.begin(), order.end(), paper.keyword) - order.begin();
        };
        const int count = Cups().cupsGetDestMediaCount(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
        for (int index = 0; index < count; ++index) {
            cups_size_t size;
            if (!Cups().cupsGetDestMediaByIndex(http, dest, info, index, CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
                continue;
            }
            Paper paper{size.media, names.Paper(connection, destination, size), size.width, size.length,
                        RECT{size.left, size.top, size.right, size.bottom}};
            // The localized name above is looked up with the size as libcups gave it; only the
            // stored paper gets the nominal one.
            NominalSize(paper.keyword, paper.width, paper.length);
            capabilities.papers.push_back(std::move(paper));
        }
        // The stable sort keeps papers of equal rank, such as all the unlisted ones, in the order
        // libcups gave them.
        std::stable_sort(capabilities.papers.begin(), capabilities.papers.end(),
                         [&](const Paper& a, const Paper& b) { return rank(a) < rank(b); });
        for (PaperSource& source : capabilities.sources) {
            source.name = names.Source(connection, destination, source.keyword);
        }

        PrinterDefaults defaults;
        // The printer's default for an attribute as text, or an empty string when it has none or
        // it is not a string. The comparisons below therefore also decide what a silent printer
        // gets.
        const auto fallback = [&](const char* name) {
            ipp_attribute_t* value = Cups().cupsFindDestDefault(http, dest, info, name);
            return value && Cups().ippGetString(value, 0, nullptr) ? std::string(Cups().ippGetString(value, 0, nullptr)) : std::string();
        };
        defaults.paper = fallback("media");
        defaults.source = fallback("media-source");
        const std::vector<Resolution> resolution = Resolutions(Cups().cupsFindDestDefault(http, dest, info, "printer-resolution"));
        // A default-made Resolution stands for a printer that names no default.
        defaults.resolution = resolution.empty() ? Resolution{} : resolution.front();
        const std::string sides = fallback("sides");
        defaults.duplex = sides == "two-sided-long-edge"    ? DMDUP_VERTICAL
                          : sides == "two-sided-short-edge" ? DMDUP_HORIZONTAL
                                                            : DMDUP_SIMPLEX;
        // Anything but "monochrome" counts as colour, even no answer, but only on a printer that
        // can print in colour.
        defaults.color = fallback("print-color-mode") != "monochrome" && capabilities.color;
        ipp_attribute_t* copies = Cups().cupsFindDestDefault(http, dest, info, "copies");
        defaults.copies = copies && Cups().ippGetValueTag(copies) == IPP_TAG_INTEGER ? Cups().ippGetInteger(copies, 0) : 1;
        // Collated unless the printer says otherwise, so a printer that gives no default is
        // collated.
        defaults.collate = fallback("multiple-document-handling") != "separate-documents-uncollated-copies";
        // Overwrites what an earlier call stored, so calling Capabilities again is the way to
        // refresh the defaults.
        defaults_[printer] = defaults;
        return capabilities;
    }

    // Returns the stored defaults, and asks the printer only when there are none yet. A change at
    // the printer is not seen until Capabilities runs again.
    PrinterDefaults Defaults(const std::string& printer) override
    {
        {
            std::lock_guard guard(lock_);
            if (const auto found = defaults_.find(printer); found != defaults_.end()) {
                return found->second;
            }
        }
        // The inner block has released the lock by now. Capabilities takes the same mutex, which
        // is not recursive, so calling it with the lock held would hang. It either stores an entry
        // or throws, so the lookup below finds one.
        Capabilities(printer);
        std::lock_guard guard(lock_);
        return defaults_[printer];
    }

    // Asks the printer what it takes, then returns a job that spools its pages locally. The
    // scheduler receives nothing until Finish runs the callback, which calls Submit.
    std::unique_ptr<PrintJob> OpenJob(const JobTicket& ticket) override
    {
        std::string format;
        std::string sheetBack;
        int maxCopies = 1;
        {
            std::lock_guard guard(lock_);
            Connection connection;
            Destination destination(connection, ticket.printer);
            const auto supported = [&](const char* name) {
                return Cups().cupsFindDestSupported(connection.Http(), destination.Dest(), destination.Info(), name);
            };
            ipp_attribute_t* formats = supported("document-format");
            // PWG raster is preferred when the printer takes both. The choice also decides the
            // stream's mode below, so the bytes and the format named to the scheduler match.
            format = HasKeyword(formats, "image/pwg-raster")                ? "image/pwg-raster"
                     : HasKeyword(formats, "application/vnd.cups-raster") ? "application/vnd.cups-raster"
                                                                           : "";
            if (format.empty()) {
                throw EPrintError("The printer \"" + ticket.printer +
                                  "\" takes neither image/pwg-raster nor application/vnd.cups-raster");
            }
            maxCopies = UpperBound(supported("copies"), 1);
            // The lock and the connection are given up at the end of this block, so neither is
            // held while the pages are drawn. Submit makes its own.
            sheetBack = SheetBack(connection, destination);
        }
        auto spool = std::make_unique<SpoolFile>(rtl::OsFileName(rtl::PrivateTempFolder()), 0600);
        JobAttributes attributes{ticket.document, ticket.copies, ticket.collate, std::nullopt};
        const std::string printer = ticket.printer;
        // Copies are repeated in the stream only when the queue makes no more than one. The
        // callback holds this, so the backend must outlive the job, and copies of the printer's
        // name and the format, since the ticket may be gone by then.
        return std::make_unique<RasterJob>(
            std::move(spool), format == "image/pwg-raster" ? CUPS_RASTER_WRITE_PWG : CUPS_RASTER_WRITE_COMPRESSED,
            sheetBack, std::move(attributes), maxCopies < 2,
            [this, printer, format](SpoolFile& file, const JobAttributes& sent) { Submit(printer, format, sent, file); });
    }

    std::unique_ptr<RawJob> OpenRawJob(const JobTicket& ticket) override
    {
        {
            std::lock_guard guard(lock_);
            Connection connection;
            // Made only for its checks: an unknown or silent printer is reported now and not after
            // the whole document has been spooled.
            Destination destination(connection, ticket.printer);
        }
        auto spool = std::make_unique<SpoolFile>(rtl::OsFileName(rtl::PrivateTempFolder()), 0600);
        // Raw bytes go as one uncollated copy, whatever the ticket says, and have no first page to
        // take options from.
        JobAttributes attributes{ticket.document, 1, false, std::nullopt};
        const std::string printer = ticket.printer;
        return std::make_unique<RawSpoolJob>(std::move(spool), [this, printer, attributes](SpoolFile& file) {
            Submit(printer, "application/vnd.cups-raw", attributes, file);
        });
    }

private:
    static PrinterEntry EntryOf(const cups_dest_t& dest)
    {
        // An option the destination lacks comes back null, and Ansi turns that into an empty
        // string.
        const auto option = [&](const char* name) { return Ansi(Cups().cupsGetOption(name, dest.num_options, dest.options)); };
        PrinterEntry entry;
        // Joined in the form that Destination splits again, so an entry's name can be passed back
        // to the other methods as it is.
        entry.name = Ansi(dest.name) + (dest.instance ? "/" + Ansi(dest.instance) : std::string());
        entry.location = option("printer-location");
        entry.makeAndModel = option("printer-make-and-model");
        entry.info = option("printer-info");
        // The scheduler gives the address without the user and password it may hold.
        entry.device = option("device-uri");
        const std::string state = option("printer-state");
        // The option holds IPP's number as text: 4 is processing and 5 is stopped. Everything
        // else, a missing state included, shows as idle.
        entry.state = state == "4" ? "printing" : state == "5" ? "stopped" : "idle";
        entry.isDefault = dest.is_default != 0;
        return entry;
    }

    // How the printer wants the back of a sheet (pwg-raster-document-sheet-back), "normal" when it does
    // not say.
    static std::string SheetBack(const Connection& connection, const Destination& destination)
    {
        ipp_t* request = Cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        const char* uri = Cups().cupsGetOption("printer-uri-supported", destination.Dest()->num_options, destination.Dest()->options);
        Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri ? uri : "");
        Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "pwg-raster-document-sheet-back");
        // cupsDoRequest takes over the request and frees it, so only the response is deleted here.
        ipp_t* response = Cups().cupsDoRequest(connection.Http(), request, "/");
        ipp_attribute_t* value = Cups().ippFindAttribute(response, "pwg-raster-document-sheet-back", IPP_TAG_KEYWORD);
        std::string sheetBack = value && Cups().ippGetString(value, 0, nullptr) ? Cups().ippGetString(value, 0, nullptr) : "normal";
        Cups().ippDelete(response);
        return sheetBack;
    }

    // Sends a spooled document as one job; a job the scheduler refuses halfway is cancelled, so nothing
    // stays there.
    void Submit(const std::string& printer, const std::string& format, const JobAttributes& attributes, SpoolFile& file)
    {
        std::lock_guard guard(lock_);
        Connection connection;
        Destination destination(connection, printer);
        http_t* http = connection.Http();
        cups_option_t* options = nullptr;
        int count = 0;
        const std::string copies = std::to_string(attributes.copies);
        // cupsAddOption may move the array and returns the new number of options, so both the
        // pointer and the count must be carried from call to call.
        count = Cups().cupsAddOption("copies", copies.c_str(), count, &options);
        count = Cups().cupsAddOption("multiple-document-handling",
                              attributes.collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies",
                              count, &options);
        if (const std::optional<PageSetup>& page = attributes.firstPage) {
            count = Cups().cupsAddOption("sides", SidesKeyword(page->duplex), count, &options);
            count = Cups().cupsAddOption("media", page->paper.keyword.c_str(), count, &options);
            // Without a chosen source nothing is sent, and the choice stays with the printer.
            if (!page->source.keyword.empty()) {
                count = Cups().cupsAddOption("media-source", page->source.keyword.c_str(), count, &options);
            }
            count = Cups().cupsAddOption("print-color-mode", page->color ? "color" : "monochrome", count, &options);
            count = Cups().cupsAddOption("printer-resolution", ResolutionKeyword(page->resolution).c_str(), count, &options);
        }
        const std::string title = rtl::AnsiToUtf8(attributes.name);
        int job = 0;
        // Cancels the job if there is one, frees the options and always throws, so the code after
        // a call to it does not run.
        const auto fail = [&](const std::string& what) {
            // Taken first, because cancelling is another request and would replace the status and
            // text that explain the failure.
            const EPrintError error = LastError(what);
            if (job > 0) {
                Cups().cupsCancelDestJob(http, destination.Dest(), job);
            }
            Cups().cupsFreeOptions(count, options);
            throw error;
        };
        // IPP's success codes end at IPP_STATUS_OK_EVENTS_COMPLETE, so anything above it is a
        // refusal. The job number is then reset to 0, which keeps fail from cancelling a job that
        // was not made.
        if (Cups().cupsCreateDestJob(http, destination.Dest(), destination.Info(), &job, title.c_str(), count, options) >
            IPP_STATUS_OK_EVENTS_COMPLETE) {
            job = 0;
            fail("The printer \"" + printer + "\" refuses the job");
        }
        // The 1 at the end marks this as the job's last document. HTTP_STATUS_CONTINUE means that
        // the scheduler is waiting for the data.
        if (Cups().cupsStartDestDocument(http, destination.Dest(), destination.Info(), job, title.c_str(), format.c_str(), 0,
                                  nullptr, 1) != HTTP_STATUS_CONTINUE) {
            fail("The printer \"" + printer + "\" refuses the document");
        }
        bool sent = true;
        file.ReadAll([&](const char* bytes, std::size_t size) {
            // After the first failed write sent stays false and the remaining pieces are read but
            // not sent.
            sent = sent && Cups().cupsWriteRequestData(http, bytes, size) == HTTP_STATUS_CONTINUE;
        });
        // Finishing stands first in the condition so that it runs even when a write has failed;
        // the request is ended either way before fail cancels the job.
        if (Cups().cupsFinishDestDocument(http, destination.Dest(), destination.Info()) > IPP_STATUS_OK_EVENTS_COMPLETE || !sent) {
            fail("The printer \"" + printer + "\" refuses the document");
        }
        Cups().cupsFreeOptions(count, options);
    }

    // Held for the whole of each exchange with the scheduler and for any use of the fields below,
    // but not while a job is being spooled. It is not recursive: code that holds it must not call
    // a method that takes it, Submit included.
    std::mutex lock_;
    // Keyed by the printer's name as the caller gave it. Capabilities writes it and Defaults reads
    // it.
    std::map<std::string, PrinterDefaults> defaults_;
    bool toldUnreachable_ = false;
};

// Feeds ippReadIO from memory. The context is the caller's string_view, which shrinks by what was
// taken; once it is empty the result is 0, which tells the reader that the input has ended.
ssize_t ReadBytes(void* context, ipp_uchar_t* buffer, size_t count)
{
    auto& rest = *static_cast<std::string_view*>(context);
    const std::size_t taken = std::min(count, rest.size());
    std::memcpy(buffer, rest.data(), taken);
    rest.remove_prefix(taken);
    return ssize_t(taken);
}

}  // namespace

std::unique_ptr<PrintBackend> detail::MakeCupsBackend()
{
    return std::make_unique<CupsBackend>();
}

// A file has no printer to ask about back sides, so they are written as "normal".
std::unique_ptr<PrintJob> detail::OpenPrintToFile(const std::string& fileName, const JobTicket& ticket)
{
    return OpenRasterFile(rtl::OsFileName(fileName), ticket, "normal");
}

// Writes PWG raster to a file with the same RasterJob that serves printers. The file is committed
// to path only from Finish, so an aborted job never gets that far.
std::unique_ptr<PrintJob> detail::OpenRasterFile(const std::string& path, const JobTicket& ticket, const std::string& sheetBack)
{
    const std::size_t slash = path.rfind('/');
    // The spool file is made in the folder of the target: "out.pwg" gives ".", "/out.pwg" gives
    // "/", and "/tmp/a/out.pwg" gives "/tmp/a". The root needs its own case, as cutting at the
    // slash would leave an empty name.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    auto spool = std::make_unique<SpoolFile>(folder, 0666);
    JobAttributes attributes{ticket.document, ticket.copies, ticket.collate, std::nullopt};
    // Copies are always repeated in the file itself, since no queue will make them later; the
    // callback can therefore ignore the attributes.
    return std::make_unique<RasterJob>(std::move(spool), CUPS_RASTER_WRITE_PWG, sheetBack, std::move(attributes), true,
                                       [path](SpoolFile& file, const JobAttributes&) { file.Commit(path); });
}

// Reads capabilities from a printer's raw IPP answer, without a scheduler. Papers and sources keep
// their keywords as names, because there is no queue to localize them. libcups is still needed for
// parsing.
PrinterCapabilities detail::CapabilitiesFromIpp(std::string_view response)
{
    ipp_t* attributes = Cups().ippNew();
    std::string_view rest = response;
    // IPP_STATE_DATA means that the attributes were read to their end. Any other state, as after a
    // message cut short, is rejected, and the half-filled message is freed first.
    if (Cups().ippReadIO(&rest, ReadBytes, 1, nullptr, attributes) != IPP_STATE_DATA) {
        Cups().ippDelete(attributes);
        throw EPrintError("The printer's answer is no IPP message", ERROR_INVALID_DATA);
    }
    PrinterCapabilities capabilities;
    capabilities.papers = PapersOfAttributes(attributes);
    // ReadSupported passes bare names. cupsFindDestSupported adds the ending itself, but here the
    // attributes are searched directly, so "sides" must become "sides-supported".
    ReadSupported(capabilities, [&](const char* name) {
        return Cups().ippFindAttribute(attributes, (std::string(name) + "-supported").c_str(), IPP_TAG_ZERO);
    });
    // The capabilities hold copies of the strings, so the message can go before they are returned.
    Cups().ippDelete(attributes);
    return capabilities;
}

}  // namespace win
