/*
 * Keeps one font set and a cache of realised fonts for the whole process, and enumerates the
 * families with their metrics. One lock guards both set and cache, and the set must be loaded
 * before a font is realised, or an exception is thrown. Enumeration realises each candidate
 * through the cache, first to learn its character sets and then once per set for the metrics. The
 * form for a device context takes only the resolution from it.
 */
#include "platform/text/FontEngine.h"

#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/detail/FontConfig.h"
#include "platform/text/detail/FontEngine.h"
#include "platform/text/detail/FontMetrics.h"

#include <algorithm>
#include <mutex>
#include <string_view>

namespace win {

using namespace detail;

namespace {

// How many realised fonts stay cached after their last user lets go of them.
constexpr std::size_t kCachedFaces = 256;

// font and dpi together are the key: the same logical font at two resolutions makes two entries.
// lastUse is the engine's use count at the latest request, so the smallest value marks the entry
// unused for longest.
struct CachedFace {
    LOGFONT font;
    int dpi;
    std::shared_ptr<const FontFace> face;
    unsigned long long lastUse;
};

struct Engine {
    std::mutex lock;
    // Null until InitializeFonts and again after FinalizeFonts.
    std::unique_ptr<FontConfig> config;
    std::vector<CachedFace> faces;
    unsigned long long uses = 0;
};

Engine& TheEngine()
{
    // Built at the first call, so it does not depend on the order in which other files' globals
    // are initialized.
    static Engine engine;
    return engine;
}

// The loaded font set; the caller holds the engine's lock.
const FontConfig& LoadedConfig(const Engine& engine)
{
    if (!engine.config)
        throw rtl::EInvalidOperation("The fonts are used before they are loaded");
    return *engine.config;
}

constexpr struct {
    int charset;
    std::string_view script;
} kScripts[] = {
    {ANSI_CHARSET, "Western"},        {EASTEUROPE_CHARSET, "Central European"},
    {RUSSIAN_CHARSET, "Cyrillic"},    {GREEK_CHARSET, "Greek"},
    {TURKISH_CHARSET, "Turkish"},     {HEBREW_CHARSET, "Hebrew"},
    {ARABIC_CHARSET, "Arabic"},       {BALTIC_CHARSET, "Baltic"},
    {VIETNAMESE_CHARSET, "Vietnamese"}, {THAI_CHARSET, "Thai"},
    {SHIFTJIS_CHARSET, "Japanese"},   {GB2312_CHARSET, "CHINESE_GB2312"},
    {HANGEUL_CHARSET, "Hangul"},      {CHINESEBIG5_CHARSET, "CHINESE_BIG5"},
    {JOHAB_CHARSET, "Johab"},         {MAC_CHARSET, "Mac"},
    {OEM_CHARSET, "OEM/DOS"},         {SYMBOL_CHARSET, "Symbol"},
};

std::string_view ScriptName(int charset)
{
    for (const auto& entry : kScripts)
        if (entry.charset == charset)
            return entry.script;
    return {};
}

}  // namespace

// The set is built before the lock is taken, so if a font file is missing the exception leaves the
// former set and cache as they were. The cached faces go together with the old set they were made
// from.
void detail::InitializeFonts(const std::vector<std::filesystem::path>& folders)
{
    auto config = std::make_unique<FontConfig>(folders);
    Engine& engine = TheEngine();
    std::lock_guard lock(engine.lock);
    engine.faces.clear();
    engine.config = std::move(config);
}

// Empties only the cache: a face that a caller still shares lives on until its last owner lets go.
void detail::FinalizeFonts()
{
    Engine& engine = TheEngine();
    std::lock_guard lock(engine.lock);
    engine.faces.clear();
    engine.config.reset();
}

// The lock ends with the call but the reference does not: it holds only until the fonts are
// initialized again or finalized.
const FontConfig& detail::Fonts()
{
    Engine& engine = TheEngine();
    std::lock_guard lock(engine.lock);
    return LoadedConfig(engine);
}

// Runs wholly under the lock, so two threads asking for the same new font get one face. If the
// constructor throws, nothing has been added or evicted.
std::shared_ptr<const FontFace> detail::RealizeFont(const LOGFONT& font, int dpi)
{
    Engine& engine = TheEngine();
    std::lock_guard lock(engine.lock);
    const FontConfig& config = LoadedConfig(engine);
    ++engine.uses;
    for (auto& cached : engine.faces) {
        if (cached.dpi == dpi && cached.font == font) {
            cached.lastUse = engine.uses;
            return cached.face;
        }
    }
    auto face = std::make_shared<const FontFace>(config, font, dpi);
    // Room is made only after the new face exists. With 256 entries the one with the lowest
    // lastUse goes, and the count stays at 256.
    if (engine.faces.size() >= kCachedFaces)
        engine.faces.erase(std::min_element(engine.faces.begin(), engine.faces.end(),
                                            [](const CachedFace& a, const CachedFace& b) {
                                                return a.lastUse < b.lastUse;
                                            }));
    engine.faces.push_back({font, dpi, face, engine.uses});
    return face;
}

std::vector<std::shared_ptr<const FontFace>> detail::RealizedFaces()
{
    Engine& engine = TheEngine();
    std::lock_guard lock(engine.lock);
    std::vector<std::shared_ptr<const FontFace>> faces;
    faces.reserve(engine.faces.size());
    for (const auto& cached : engine.faces)
        faces.push_back(cached.face);
    return faces;
}

// An empty face name lists each family once, in its regular style; a given name lists its four
// styles. Answers the last callback's result, or 1 if nothing matched. No engine lock is held
// while proc runs, so it may realise fonts itself.
int detail::EnumFontFamiliesEx(const LOGFONT& filter, int dpi, const FontEnumProc& proc)
{
    const bool allNames = filter.lfFaceName.Empty();
    int result = 1;
    for (const auto& family : FontConfig::Families()) {
        if (!allNames && !rtl::SameText(family.name, filter.lfFaceName.View()))
            continue;
        for (int style = 0; style < (allNames ? 1 : 4); ++style) {
            LOGFONT request;
            request.lfFaceName = family.name;
            // Bit 0 is bold and bit 1 italic, so style 3 asks for bold italic.
            request.lfWeight = style & 1 ? FW_BOLD : FW_NORMAL;
            request.lfItalic = style & 2 ? 1 : 0;
            const auto face = RealizeFont(request, dpi);
            for (const int charset : face->Charsets()) {
                if (filter.lfCharSet != DEFAULT_CHARSET && filter.lfCharSet != charset)
                    continue;
                request.lfCharSet = BYTE(charset);
                // Realised again because the character set is part of the request, and the metrics
                // are to be those of this set.
                const TEXTMETRIC tm = TextMetricsA(*RealizeFont(request, dpi));
                ENUMLOGFONTEX entry;
                entry.elfLogFont = request;
                entry.elfLogFont.lfHeight = tm.tmHeight;
                entry.elfLogFont.lfWidth = tm.tmAveCharWidth;
                entry.elfLogFont.lfWeight = tm.tmWeight;
                entry.elfLogFont.lfOutPrecision = OUT_STROKE_PRECIS;
                entry.elfLogFont.lfClipPrecision = CLIP_STROKE_PRECIS;
                entry.elfLogFont.lfQuality = DRAFT_QUALITY;
                // TMPF_FIXED_PITCH is set, against its name, for fonts of variable pitch, hence
                // the apparent swap. The high four bits carry the family.
                entry.elfLogFont.lfPitchAndFamily =
                    BYTE((tm.tmPitchAndFamily & 0xF0) |
                         (tm.tmPitchAndFamily & TMPF_FIXED_PITCH ? VARIABLE_PITCH : FIXED_PITCH));
                const std::string& styleName = face->Tables().styleName;
                entry.elfStyle = styleName;
                entry.elfFullName = std::string(family.name) + (styleName == "Regular" ? "" : " " + styleName);
                entry.elfScript = std::string(ScriptName(charset));
                result = proc(entry, tm, TRUETYPE_FONTTYPE);
                if (result == 0)
                    return 0;
            }
        }
    }
    return result;
}

int EnumFontFamiliesEx(HDC dc, const LOGFONT* filter, FONTENUMPROC proc, LPARAM lParam, DWORD /*flags*/)
{
    if (!filter || !proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int dpi = 0;
    {
        // The callbacks run without the lock, free to draw on the context.
        auto lock = LockGdi();
        const DeviceContext* context = FindDC(dc);
        if (!context)
            return 0;
        // Copied out while the lock is held, since the context may be gone once the callbacks run.
        dpi = context->device.dpiY;
    }
    return EnumFontFamiliesEx(*filter, dpi, [&](const ENUMLOGFONTEX& font, const TEXTMETRIC& metrics, DWORD type) {
        return proc(&font, &metrics, type, lParam);
    });
}

}  // namespace win
