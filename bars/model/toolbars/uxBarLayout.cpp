#include "bars/model/toolbars/uxBarLayout.h"

#include "bars/model/services/uxBarDockServices.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBarMergeData.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/uxBarUndoOnFailure.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/classes/Fixups.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryIniFile.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StringUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/services/DialogService.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace bars {
namespace {

constexpr int kLayoutVersion = 35;
// The options of the main section, in writing order; erased by name, as the registry key may hold other
// settings besides.
const char* const kMainKeys[] = {"Version",     "MenusShowRecentItemsFirst", "ShowFullMenusAfterDelay",
                                 "LargeIcons",  "MenuAnimations",            "ShowHint",
                                 "ShowShortCutInHint", "BarCount"};
const std::string kBarPrefix = "Bar";
const std::string kLinkPrefix = "ItemLink";
const std::string kSubItemPrefix = "SubItem_";

bool StartsWithText(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && rtl::AnsiSameText(std::string_view(text).substr(0, prefix.size()), prefix);
}

// The n that digits spell as the layout writes it (no sign, no leading zero); -1 for anything else.
int IndexOfDigits(const std::string& digits)
{
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoi(digits);
}

// The n of a name that is the prefix followed by n; -1 for any other name.
int IndexAfterPrefix(const std::string& name, const std::string& prefix)
{
    return StartsWithText(name, prefix) ? IndexOfDigits(name.substr(prefix.size())) : -1;
}

std::string MainSectionName(const std::string& base, TuxBarStoringKind storingKind)
{
    return storingKind == skRegistry ? base : base + "Main";
}

std::string ItemsSectionName(const std::string& base) { return base + "Items"; }

// Stored integers are taken only in the range the value can have: enumerations outside theirs take their
// first value, positions and sizes are clamped.
int ReadEnum(rtl::TCustomIniFile* ini, const std::string& section, const std::string& ident, int current, int last)
{
    const int value = ini->ReadInteger(section, ident, current);
    return value < 0 || value > last ? 0 : value;
}

int ReadClamped(rtl::TCustomIniFile* ini, const std::string& section, const std::string& ident, int current,
                int low, int high)
{
    return std::clamp(ini->ReadInteger(section, ident, current), low, high);
}

int ReadPosition(rtl::TCustomIniFile* ini, const std::string& section, const std::string& ident, int current)
{
    return ReadClamped(ini, section, ident, current, -32768, 32767);
}

int ReadSize(rtl::TCustomIniFile* ini, const std::string& section, const std::string& ident, int current)
{
    return ReadClamped(ini, section, ident, current, 0, 32767);
}

void WriteByte(rtl::TCustomIniFile* ini, const std::string& section, const std::string& ident, std::uint8_t value)
{
    rtl::TMemoryStream stream;
    stream.WriteBuffer(&value, 1);
    ini->WriteBinaryStream(section, ident, stream);
}

// The first byte of a binary value; false when the value is missing or empty.
bool ReadByte(rtl::TCustomIniFile* ini, const std::string& section, const std::string& ident, std::uint8_t& value)
{
    rtl::TMemoryStream stream;
    if (ini->ReadBinaryStream(section, ident, stream) <= 0) {
        return false;
    }
    stream.ReadBuffer(&value, 1);
    return true;
}

// An INI file holds the set as one decimal digit or as a hexadecimal byte; anything else is no set.
bool ReadUserDefine(rtl::TCustomIniFile* ini, const std::string& section, TuxBarStoringKind storingKind,
                    TuxBarUserDefines& value)
{
    std::uint8_t byte = 0;
    if (storingKind == skRegistry) {
        if (!ReadByte(ini, section, "UserDefine", byte)) {
            return false;
        }
    } else {
        const std::string text = ini->ReadString(section, "UserDefine", std::string());
        std::string bytes;
        if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
            byte = std::uint8_t(text[0] - '0');
        } else if (text.size() == 2 && rtl::TryHexToBin(text, bytes)) {
            byte = std::uint8_t(bytes[0]);
        } else {
            return false;
        }
    }
    value = TuxBarUserDefines(byte & 0x0F);
    return true;
}

}  // namespace

namespace detail {

// The sections of a store with an index after a common prefix, to bound the counts a store claims by
// the sections it has: INI sections are listed once, registry keys per parent key.
class LayoutSections {
public:
    rtl::TCustomIniFile* Store() const { return ini_; }

    LayoutSections(rtl::TCustomIniFile* ini, TuxBarStoringKind storingKind) : ini_(ini), storingKind_(storingKind)
    {
    }

    // The indexes n, ascending, of the sections named namePrefix followed by n.
    std::vector<int> Indexes(const std::string& namePrefix)
    {
        std::vector<int> result;
        if (storingKind_ == skRegistry) {
            const std::size_t cut = namePrefix.rfind('\\');
            const std::string parent = cut == std::string::npos ? std::string() : namePrefix.substr(0, cut + 1);
            const std::string childPrefix = namePrefix.substr(parent.size());
            rtl::TStringList children;
            ini_->ReadSubSections(parent, children);
            for (int i = 0; i < children.Count(); ++i) {
                if (const int n = IndexAfterPrefix(children.Strings(i), childPrefix); n >= 0) {
                    result.push_back(n);
                }
            }
            std::sort(result.begin(), result.end());
            result.erase(std::unique(result.begin(), result.end()), result.end());
            return result;
        }
        ListIniSections();
        if (auto found = byPrefix_.find(rtl::AnsiUpperCase(namePrefix)); found != byPrefix_.end()) {
            result = found->second;
        }
        return result;
    }

private:
    void ListIniSections()
    {
        if (listed_) {
            return;
        }
        listed_ = true;
        rtl::TStringList sections;
        ini_->ReadSections(sections);
        // A list's link sections follow one another: their prefix, spelt alike, is upper-cased and looked
        // up once for the run of them rather than once per section.
        std::string spelt;
        std::vector<int>* indexes = nullptr;
        for (int i = 0; i < sections.Count(); ++i) {
            const std::string& name = sections.Strings(i);
            std::size_t digitsAt = name.size();
            while (digitsAt > 0 && name[digitsAt - 1] >= '0' && name[digitsAt - 1] <= '9') {
                --digitsAt;
            }
            if (const int n = IndexOfDigits(name.substr(digitsAt)); n >= 0) {
                if (!indexes || name.compare(0, digitsAt, spelt) != 0) {
                    spelt.assign(name, 0, digitsAt);
                    indexes = &byPrefix_[rtl::AnsiUpperCase(spelt)];
                }
                indexes->push_back(n);
            }
        }
        for (auto& [prefix, indexes] : byPrefix_) {
            std::sort(indexes.begin(), indexes.end());
            indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
        }
    }

    rtl::TCustomIniFile* ini_;
    TuxBarStoringKind storingKind_;
    bool listed_ = false;
    std::map<std::string, std::vector<int>> byPrefix_;
};

}  // namespace detail

namespace {

// The stored indexes below the claimed count that have a section.
std::vector<int> StoredIndexes(detail::LayoutSections& sections, const std::string& namePrefix, int claimed)
{
    std::vector<int> indexes = sections.Indexes(namePrefix);
    indexes.erase(std::lower_bound(indexes.begin(), indexes.end(), std::max(claimed, 0)), indexes.end());
    return indexes;
}

// --- links ---

bool WritesRecentUse(TuxBarItemLinks* links)
{
    TuxBarManager* manager = links->OwningBarManager();
    return manager && manager->IsNonStandardStyle() && links->UsesRecentItems();
}

// INI files hold no pictures, but the design snapshot must: a reset that dropped a designed user glyph would
// leave its link marked as showing one it no longer has.
bool KeepsUserGlyph(rtl::TCustomIniFile* ini, TuxBarStoringKind storingKind, TuxBarManager* manager)
{
    return storingKind == skRegistry || (manager && ini == manager->DesignSnapshot());
}

// The recent use is written with the link's place in the recent order when recentIndex is given.
void WriteLinkLayout(TuxBarItemLink* link, rtl::TCustomIniFile* ini, const std::string& section,
                     TuxBarStoringKind storingKind, bool ofBar, std::optional<int> recentIndex)
{
    const TuxBarUserDefines userDefine = link->UserDefine();
    ini->WriteString(section, "ItemName", link->Item()->Name());
    ini->WriteBool(section, "BeginGroup", link->OwnBeginGroup());
    WriteByte(ini, section, "UserDefine", userDefine);
    if (userDefine & UserDefineBit(udCaption)) {
        ini->WriteString(section, "UserCaption", link->UserCaption());
    }
    if (userDefine & UserDefineBit(udPaintStyle)) {
        ini->WriteInteger(section, "UserPaintStyle", link->UserPaintStyle());
    }
    if (userDefine & UserDefineBit(udWidth)) {
        ini->WriteInteger(section, "UserWidth", link->UserWidth());
    }
    gui::TBitmap* userGlyph = link->UserGlyph();
    TuxBarManager* manager = link->OwningBarManager();
    if (KeepsUserGlyph(ini, storingKind, manager) && (userDefine & UserDefineBit(udGlyph)) && userGlyph
        && !userGlyph->Empty()) {
        rtl::TMemoryStream glyph;
        userGlyph->SaveToStream(glyph);
        ini->WriteBinaryStream(section, "UserGlyph", glyph);
    }
    if (ofBar) {
        ini->WriteInteger(section, "ButtonGroup", link->ButtonGroup());
        ini->WriteInteger(section, "Position", link->Position());
        WriteByte(ini, section, "ViewLevels", link->ViewLevels());
        ini->WriteBool(section, "Visible", link->Visible());
    }
    if (recentIndex) {
        ini->WriteInteger(section, "UseCount", link->UseCount());
        ini->WriteInteger(section, "RecentIndex", *recentIndex);
    }
    if (manager && manager->IsWritingSnapshot()) {
        ini->WriteBool(section, "MostRecentlyUsed", link->MostRecentlyUsed());
    }
}

void ReadUserValues(TuxBarItemLink& link, rtl::TCustomIniFile* ini, const std::string& section,
                    TuxBarStoringKind storingKind)
{
    TuxBarUserDefines userDefine = 0;
    if (!ReadUserDefine(ini, section, storingKind, userDefine)) {
        return;
    }
    link.SetUserDefine(userDefine);
    if (userDefine & UserDefineBit(udCaption)) {
        link.SetUserCaption(ini->ReadString(section, "UserCaption", std::string()));
    }
    if (userDefine & UserDefineBit(udPaintStyle)) {
        link.SetUserPaintStyle(TuxBarPaintStyle(ReadEnum(ini, section, "UserPaintStyle", 0, psCaptionGlyph)));
    }
    if (userDefine & UserDefineBit(udWidth)) {
        link.SetUserWidth(ReadSize(ini, section, "UserWidth", 100));
    }
    if (KeepsUserGlyph(ini, storingKind, link.OwningBarManager()) && (userDefine & UserDefineBit(udGlyph))) {
        rtl::TMemoryStream stream;
        if (ini->ReadBinaryStream(section, "UserGlyph", stream) > 0) {
            gui::TBitmap glyph;
            glyph.LoadFromStream(stream);
            link.SetUserGlyph(&glyph);
        }
    }
}

void ReadLinkLayout(TuxBarItemLink& link, rtl::TCustomIniFile* ini, const std::string& section,
                    TuxBarStoringKind storingKind, bool ofBar, bool recentUse)
{
    TuxBarManager* manager = link.OwningBarManager();
    const std::string itemName = ini->ReadString(section, "ItemName", std::string());
    TuxBarItem* item = itemName.empty() || !manager ? nullptr : manager->FindItemByName(itemName);
    if (!item) {
        return;
    }
    try {
        link.SetItem(item);
    } catch (const rtl::Exception&) {
        // The owner refuses the item here (a separator on a toolbar): the link goes, as for an unknown name.
        return;
    }
    link.SetBeginGroup(ini->ReadBool(section, "BeginGroup", false));
    ReadUserValues(link, ini, section, storingKind);
    if (ofBar) {
        link.SetButtonGroup(TuxBarButtonGroupPosition(ReadEnum(ini, section, "ButtonGroup", 0, bgpMember)));
        link.SetPosition(TuxBarItemPosition(ReadEnum(ini, section, "Position", 0, ipContinuesRow)));
        if (std::uint8_t levels = 0; ReadByte(ini, section, "ViewLevels", levels)) {
            link.SetViewLevels(TuxBarItemViewLevels(levels & AllViewLevels));
        }
        link.SetLoadedVisible(ini->ReadBool(section, "Visible", true));
    }
    if (recentUse) {
        link.SetLoadedUseCount(std::max(ini->ReadInteger(section, "UseCount", 0), 0));
        link.SetLoadedRecentIndex(ini->ReadInteger(section, "RecentIndex", -1));
    }
}

// One stored link list as the links collection reads it: only the link sections that exist below the
// stored count, in order, so a count far beyond them costs nothing.
class StoredLinks : public IuxBarLinksLayoutSource {
public:
    StoredLinks(TuxBarItemLinks* links, rtl::TCustomIniFile* ini, detail::LayoutSections& sections, std::string section,
                TuxBarStoringKind storingKind, bool ofBar)
        : ini_(ini), section_(std::move(section)), storingKind_(storingKind), ofBar_(ofBar),
          recentUse_(WritesRecentUse(links)),
          indexes_(StoredIndexes(sections, section_ + uxBarLayoutDelimiter(storingKind) + kLinkPrefix,
                                 ini->ReadInteger(section_, "ItemLinkCount", 0)))
    {
    }

    int StoredLinkCount() override { return int(indexes_.size()); }
    void ReadLink(TuxBarItemLink& link, int index) override
    {
        ReadLinkLayout(link, ini_, LinkSectionName(section_, indexes_.at(std::size_t(index)), storingKind_),
                       storingKind_, ofBar_, recentUse_);
    }

private:
    rtl::TCustomIniFile* ini_;
    std::string section_;
    TuxBarStoringKind storingKind_;
    bool ofBar_;
    bool recentUse_;
    std::vector<int> indexes_;
};

void ReadRecentUseFlag(TuxBarItemLink* link, rtl::TCustomIniFile* ini, const std::string& section, int index)
{
    link->SetMostRecentlyUsed(ini->ReadBool(LinkSectionName(section, index, skIniFile), "MostRecentlyUsed", true));
}

// --- bars ---

// The dock control's name, with its owners' names up to its form in front when it lies outside the
// manager's owner.
std::string DockControlName(const TuxBarManager* manager, const TuxBarDockControl* dockControl)
{
    const classes::TComponent* dock = dockControl ? uxBarDocking().Component(dockControl) : nullptr;
    if (!dock || dock->Name().empty()) {
        return {};
    }
    std::string name = dock->Name();
    if (dock->Owner() == manager->Owner()) {
        return name;
    }
    for (classes::TComponent* owner = dock->Owner(); owner; owner = owner->Owner()) {
        name = owner->Name() + "." + name;
        if (dynamic_cast<gui::TCustomForm*>(owner)) {
            break;
        }
    }
    return name;
}

classes::TComponent* FindNestedComponent(classes::TComponent* root, const std::string& path)
{
    classes::TComponent* found = root;
    std::size_t start = 0;
    while (found && start <= path.size()) {
        const std::size_t dot = std::min(path.find('.', start), path.size());
        found = found->FindComponent(path.substr(start, dot - start));
        start = dot + 1;
    }
    return found;
}

// Null when the name names nothing; raises when it names something that is no dock control.
TuxBarDockControl* FindDockControl(const TuxBarManager* manager, const std::string& name)
{
    if (name.empty()) {
        return nullptr;
    }
    classes::TComponent* found = nullptr;
    if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
        found = FindNestedComponent(classes::FindGlobalComponent(name.substr(0, dot)), name.substr(dot + 1));
    } else if (manager->Owner()) {
        found = manager->Owner()->FindComponent(name);
    }
    if (!found) {
        return nullptr;
    }
    auto* dockControl = uxBarDocking().AsBarDockControl(found);
    if (!dockControl) {
        throw rtl::Exception("'" + name + "' is not a dock control");
    }
    return dockControl;
}

// Where one stored bar section is read from, for the readers of its place values.
struct StoredBar {
    const TuxBarManager* manager;
    rtl::TCustomIniFile* ini;
    const std::string& section;
};

// One place value a bar stores: its key; whether a section must write it for a read to leave the bar as it
// is (a value left out is taken from the bar as the read goes, and hiding the bar may have moved it by then);
// how it is read, the bar's own value the default; and the bar's getter and setter. Reading a bar's place
// and asking whether a read would change it both go through the one table below.
template <typename T>
struct BarPlaceValue {
    const char* key;
    bool mustBeWritten;
    T (*read)(const StoredBar& stored, const char* key, T current);
    T (*get)(const TuxBar& bar);
    void (*set)(TuxBar& bar, T value);
};

TuxBarDockControl* ReadDockControl(const StoredBar& stored, const char* key, TuxBarDockControl*)
{
    return FindDockControl(stored.manager, stored.ini->ReadString(stored.section, key, std::string()));
}

TuxBarDockingStyle ReadDockingStyle(const StoredBar& stored, const char* key, TuxBarDockingStyle current)
{
    return TuxBarDockingStyle(ReadEnum(stored.ini, stored.section, key, current, dsBottom));
}

int ReadBarPosition(const StoredBar& stored, const char* key, int current)
{
    return ReadPosition(stored.ini, stored.section, key, current);
}

int ReadBarSize(const StoredBar& stored, const char* key, int current)
{
    return ReadSize(stored.ini, stored.section, key, current);
}

bool ReadBarBool(const StoredBar& stored, const char* key, bool current)
{
    return stored.ini->ReadBool(stored.section, key, current);
}

// In the order a read sets them: the docked and floating places before the dock and style that use them.
const auto kBarPlaceValues = std::make_tuple(
    BarPlaceValue<std::string>{
        "Caption", false,
        [](const StoredBar& stored, const char* key, std::string current) {
            return stored.ini->ReadString(stored.section, key, current);
        },
        [](const TuxBar& bar) { return bar.Caption(); },
        [](TuxBar& bar, std::string value) { bar.SetCaption(value); }},
    BarPlaceValue<TuxBarDockControl*>{
        "DockedDockControl", false, ReadDockControl, [](const TuxBar& bar) { return bar.DockedDockControl(); },
        [](TuxBar& bar, TuxBarDockControl* value) { bar.SetDockedDockControl(value); }},
    BarPlaceValue<TuxBarDockingStyle>{
        "DockedDockingStyle", true, ReadDockingStyle, [](const TuxBar& bar) { return bar.DockedDockingStyle(); },
        [](TuxBar& bar, TuxBarDockingStyle value) { bar.SetDockedDockingStyle(value); }},
    BarPlaceValue<int>{"DockedLeft", true, ReadBarPosition, [](const TuxBar& bar) { return bar.DockedLeft(); },
                       [](TuxBar& bar, int value) { bar.SetDockedLeft(value); }},
    BarPlaceValue<int>{"DockedTop", true, ReadBarPosition, [](const TuxBar& bar) { return bar.DockedTop(); },
                       [](TuxBar& bar, int value) { bar.SetDockedTop(value); }},
    BarPlaceValue<bool>{"OneOnRow", true, ReadBarBool, [](const TuxBar& bar) { return bar.OneOnRow(); },
                        [](TuxBar& bar, bool value) { bar.SetOneOnRow(value); }},
    BarPlaceValue<int>{"FloatLeft", true, ReadBarPosition, [](const TuxBar& bar) { return bar.FloatLeft(); },
                       [](TuxBar& bar, int value) { bar.SetFloatLeft(value); }},
    BarPlaceValue<int>{"FloatTop", true, ReadBarPosition, [](const TuxBar& bar) { return bar.FloatTop(); },
                       [](TuxBar& bar, int value) { bar.SetFloatTop(value); }},
    BarPlaceValue<int>{"FloatClientWidth", true, ReadBarSize,
                       [](const TuxBar& bar) { return bar.FloatClientWidth(); },
                       [](TuxBar& bar, int value) { bar.SetFloatClientWidth(value); }},
    BarPlaceValue<int>{"FloatClientHeight", true, ReadBarSize,
                       [](const TuxBar& bar) { return bar.FloatClientHeight(); },
                       [](TuxBar& bar, int value) { bar.SetFloatClientHeight(value); }},
    BarPlaceValue<TuxBarDockControl*>{
        "DockControl", false, ReadDockControl, [](const TuxBar& bar) { return bar.DockControl(); },
        [](TuxBar& bar, TuxBarDockControl* value) {
            if (value || bar.DockControl()) {
                bar.SetDockControl(value);
            }
        }},
    BarPlaceValue<TuxBarDockingStyle>{
        "DockingStyle", true, ReadDockingStyle, [](const TuxBar& bar) { return bar.DockingStyle(); },
        [](TuxBar& bar, TuxBarDockingStyle value) { bar.SetDockingStyle(value); }},
    // The bar keeps a row within the dock's range whatever was stored.
    BarPlaceValue<int>{
        "Row", true,
        [](const StoredBar& stored, const char* key, int current) {
            return std::clamp(stored.ini->ReadInteger(stored.section, key, current), 0, MaxDockRow);
        },
        [](const TuxBar& bar) { return bar.Row(); }, [](TuxBar& bar, int value) { bar.SetRow(value); }},
    // A bar the section does not say is visible is hidden, whatever it was.
    BarPlaceValue<bool>{
        "Visible", true,
        [](const StoredBar& stored, const char* key, bool) { return stored.ini->ReadBool(stored.section, key, false); },
        [](const TuxBar& bar) { return bar.Visible(); }, [](TuxBar& bar, bool value) { bar.SetVisible(value); }});

void ReadBarValues(TuxBar* bar, rtl::TCustomIniFile* ini, const std::string& section)
{
    const StoredBar stored{bar->OwningBarManager(), ini, section};
    std::apply([&](const auto&... value) { (value.set(*bar, value.read(stored, value.key, value.get(*bar))), ...); },
               kBarPlaceValues);
    bar->MergeData().mergedIntoOther = false;
}

// Whether a bar's stored values are those it has, each that must be written out: reading them changes
// nothing it shows.
bool StoredValuesMatch(TuxBar* bar, rtl::TCustomIniFile* ini, const std::string& section)
{
    const StoredBar stored{bar->OwningBarManager(), ini, section};
    try {
        return std::apply(
            [&](const auto&... value) {
                return ((!value.mustBeWritten || ini->ValueExists(section, value.key)) && ...)
                       && ((value.read(stored, value.key, value.get(*bar)) == value.get(*bar)) && ...);
            },
            kBarPlaceValues);
    } catch (const std::exception&) {
        return false;
    }
}

// Captions are unique, so a bar's stored caption is refused while another bar has it; a bar read later may
// give it up for its own stored caption. Those reads are tried again until none of them takes: otherwise a
// layout read over bars whose captions had moved along them (the designed layout after a damaged one) left a
// bar with the caption it was to give up.
void ReadCaptionsHeldByLaterBars(rtl::TCustomIniFile* iniFile, const std::string& base,
                                 const std::vector<std::pair<TuxBar*, int>>& read)
{
    std::vector<std::pair<TuxBar*, std::string>> refused;
    for (const auto& [bar, n] : read) {
        if (std::string caption = iniFile->ReadString(BarSectionName(base, n), "Caption", bar->Caption());
            caption != bar->Caption()) {
            refused.emplace_back(bar, std::move(caption));
        }
    }
    for (std::size_t before = refused.size() + 1; refused.size() < before;) {
        before = refused.size();
        std::erase_if(refused, [](const auto& wanted) {
            wanted.first->SetCaption(wanted.second);
            return wanted.first->Caption() == wanted.second;
        });
    }
}

// --- the manager's parts ---

// Before a layout is written, what an earlier one left goes. An INI store loses every section of the base;
// the registry key may hold other settings, so there only the layout's own values and keys go.
void EraseLayout(rtl::TCustomIniFile* ini, const std::string& base, TuxBarStoringKind storingKind)
{
    if (storingKind == skIniFile) {
        rtl::TStringList sections;
        ini->ReadSections(sections);
        for (int i = 0; i < sections.Count(); ++i) {
            if (StartsWithText(sections.Strings(i), base)) {
                ini->EraseSection(sections.Strings(i));
            }
        }
        return;
    }
    for (const char* key : kMainKeys) {
        ini->DeleteKey(base, key);
    }
    rtl::TStringList children;
    ini->ReadSubSections(base, children);
    for (int i = 0; i < children.Count(); ++i) {
        const std::string& name = children.Strings(i);
        if (rtl::AnsiSameText(name, "Items") || IndexAfterPrefix(name, kBarPrefix) >= 0
            || StartsWithText(name, kSubItemPrefix)) {
            ini->EraseSection(base + name);
        }
    }
}

// Bars made while the program runs (the application menu's pane) are no part of the layout.
bool IsBarWritten(const TuxBar* bar) { return bar->MergedInto() == nullptr && bar->StoredInLayout(); }

// A showing menu holds the generated links of its expanded container items in place of a container's
// link, which may have stepped aside meanwhile: the layout keeps the links as designed.
std::vector<TuxBarItemLink*> DesignedLinks(TuxBarItemLinks* links)
{
    TCustomuxBarControl* control = links->BarControl();
    if (control && uxBarLinkControls().ItemLinks(control) == links) {
        return uxBarLinkControls().DesignedLinks(control);
    }
    std::vector<TuxBarItemLink*> designed;
    for (int i = 0; i < links->Count(); ++i) {
        if (TuxBarItemLink* link = links->At(i); link->OriginLink() == link) {
            designed.push_back(link);
        }
    }
    return designed;
}

// The designed links' places in the recent order, counted among them alone: generated links hold places
// in it while they show, and a link that stepped aside goes back before the link at its old place.
std::map<const TuxBarItemLink*, int> DesignedRecentOrder(const std::vector<TuxBarItemLink*>& designed)
{
    std::vector<std::pair<std::pair<int, bool>, const TuxBarItemLink*>> keyed;
    for (const TuxBarItemLink* link : designed) {
        if (const int index = link->GetRecentIndex(); index >= 0) {
            keyed.push_back({{index, link->Collection() != nullptr}, link});
        }
    }
    std::ranges::sort(keyed, {}, [](const auto& entry) { return entry.first; });
    std::map<const TuxBarItemLink*, int> order;
    for (const auto& [key, link] : keyed) {
        order.emplace(link, int(order.size()));
    }
    return order;
}

void ReadBarLayoutFrom(detail::LayoutSections& sections, TuxBar* bar, rtl::TCustomIniFile* iniFile, const std::string& base,
                       bool readBarValues, TuxBarStoringKind storingKind, int index);

}  // namespace

// --- TuxBarIniFileEventData ---

TuxBarIniFileEventData::TuxBarIniFileEventData(rtl::TCustomIniFile* iniFile, TuxBarStoringKind storingKind,
                                               std::string base, bool writing)
    : iniFile_(iniFile), storingKind_(storingKind), base_(std::move(base)),
      delimiter_(uxBarLayoutDelimiter(storingKind)), writing_(writing)
{
}

std::string TuxBarIniFileEventData::Section(const std::string& name)
{
    std::string section = base_ + name;
    if (writing_ && named_.insert(rtl::AnsiUpperCase(section)).second) {
        iniFile_->EraseSection(section);
    }
    return section;
}

// --- names ---

std::string uxBarLayoutDelimiter(TuxBarStoringKind storingKind) { return storingKind == skRegistry ? "\\" : "."; }

std::string BarSectionName(const std::string& base, int index) { return base + kBarPrefix + std::to_string(index); }

std::string LinkSectionName(const std::string& barSection, int index, TuxBarStoringKind storingKind)
{
    return barSection + uxBarLayoutDelimiter(storingKind) + kLinkPrefix + std::to_string(index);
}

std::string SubItemSectionName(const std::string& base, const std::string& itemName)
{
    return base + kSubItemPrefix + itemName;
}

// --- links and bars ---

void WriteLinksLayout(TuxBarItemLinks* links, rtl::TCustomIniFile* iniFile, const std::string& section,
                      TuxBarStoringKind storingKind)
{
    const bool ofBar = dynamic_cast<TuxBar*>(links->OwnerObject()) != nullptr;
    const bool recentUse = WritesRecentUse(links);
    const std::vector<TuxBarItemLink*> designed = DesignedLinks(links);
    const std::map<const TuxBarItemLink*, int> recentOrder = DesignedRecentOrder(designed);
    int written = 0;
    for (TuxBarItemLink* link : designed) {
        if (!link->Item() || link->Item()->Name().empty() || link->MergedFromBar()) {
            continue;
        }
        std::optional<int> recentIndex;
        if (recentUse) {
            const auto place = recentOrder.find(link);
            recentIndex = place == recentOrder.end() ? -1 : place->second;
        }
        WriteLinkLayout(link, iniFile, LinkSectionName(section, written, storingKind), storingKind, ofBar, recentIndex);
        ++written;
    }
    iniFile->WriteInteger(section, "ItemLinkCount", written);
}

void ReadMostRecentlyUsedFlags(TuxBarItemLinks* links, rtl::TCustomIniFile* iniFile, const std::string& section)
{
    const int count = std::min(iniFile->ReadInteger(section, "ItemLinkCount", 0), links->Count());
    for (int i = 0; i < count; ++i) {
        ReadRecentUseFlag(links->At(i), iniFile, section, i);
    }
    for (int i = 0; i < links->Count(); ++i) {
        links->At(i)->ResetUsageFromFlag();
    }
    links->NormalizeRecentOrder();
}

void WriteBarLayout(TuxBar* bar, rtl::TCustomIniFile* iniFile, const std::string& base, TuxBarStoringKind storingKind,
                    int index)
{
    const TuxBarManager* manager = bar->OwningBarManager();
    const std::string section = BarSectionName(base, index);
    iniFile->WriteString(section, "Caption", bar->Caption());
    if (const std::string name = DockControlName(manager, bar->DockControl()); !name.empty()) {
        iniFile->WriteString(section, "DockControl", name);
    }
    if (const std::string name = DockControlName(manager, bar->DockedDockControl()); !name.empty()) {
        iniFile->WriteString(section, "DockedDockControl", name);
    }
    iniFile->WriteInteger(section, "DockedDockingStyle", bar->DockedDockingStyle());
    iniFile->WriteInteger(section, "DockedLeft", bar->DockedLeft());
    iniFile->WriteInteger(section, "DockedTop", bar->DockedTop());
    iniFile->WriteInteger(section, "DockingStyle", bar->DockingStyle());
    iniFile->WriteInteger(section, "FloatClientHeight", bar->FloatClientHeight());
    iniFile->WriteInteger(section, "FloatClientWidth", bar->FloatClientWidth());
    iniFile->WriteInteger(section, "FloatLeft", bar->FloatLeft());
    iniFile->WriteInteger(section, "FloatTop", bar->FloatTop());
    iniFile->WriteBool(section, "OneOnRow", bar->OneOnRow());
    iniFile->WriteInteger(section, "Row", bar->Row());
    const TuxBarMergeData& merge = bar->MergeData();
    const bool visible = merge.menuMergedWith ? merge.visibleBeforeMenuMerge
                                              : bar->Visible() || manager->RestoringBarIndex(bar) >= 0;
    iniFile->WriteBool(section, "Visible", visible);
    WriteLinksLayout(bar->ItemLinks(), iniFile, section, storingKind);
}

void ReadBarLayout(TuxBar* bar, rtl::TCustomIniFile* iniFile, const std::string& base, bool readBarValues,
                   TuxBarStoringKind storingKind, int index)
{
    detail::LayoutSections sections(iniFile, storingKind);
    ReadBarLayoutFrom(sections, bar, iniFile, base, readBarValues, storingKind, index);
    // Every sub-item below the bar reads from the same store: the sections are listed once for all of them.
    TuxBarManager* manager = bar->OwningBarManager();
    const auto restore = rtl::RestoreOnExit(manager->readingSections_);
    manager->readingSections_ = &sections;
    bar->ItemLinks()->ReadSubItemLayouts(iniFile, base);
}

namespace {

void ReadBarLayoutFrom(detail::LayoutSections& sections, TuxBar* bar, rtl::TCustomIniFile* iniFile, const std::string& base,
                       bool readBarValues, TuxBarStoringKind storingKind, int index)
{
    const std::string section = BarSectionName(base, index);
    StoredLinks links(bar->ItemLinks(), iniFile, sections, section, storingKind, true);
    bar->ItemLinks()->ReadLinksLayout(links, bar->OwningBarManager()->NewItemNames());
    if (!readBarValues) {
        return;
    }
    try {
        ReadBarValues(bar, iniFile, section);
    } catch (const std::exception&) {
        // A damaged place must not lose the bar: it shows with what was read.
        bar->SetVisible(true);
    }
}

}  // namespace

// --- sub-items ---

void uxBarWriteSubItemLayout(TCustomuxBarSubItem* subItem, rtl::TCustomIniFile* iniFile, const std::string& base,
                             TuxBarStoringKind storingKind)
{
    if (!subItem->Name().empty() && subItem->ItemLinks()) {
        WriteLinksLayout(subItem->ItemLinks(), iniFile, SubItemSectionName(base, subItem->Name()), storingKind);
    }
}

void uxBarReadSubItemLayout(TCustomuxBarSubItem* subItem, rtl::TCustomIniFile* iniFile, const std::string& base,
                            TuxBarStoringKind storingKind)
{
    if (subItem->Name().empty() || !subItem->ItemLinks()) {
        return;
    }
    const std::string section = SubItemSectionName(base, subItem->Name());
    if (!iniFile->ValueExists(section, "ItemLinkCount")) {
        return;
    }
    TuxBarManager* manager = subItem->ItemLinks()->OwningBarManager();
    detail::LayoutSections* reading = manager ? manager->ReadingSections(iniFile) : nullptr;
    std::optional<detail::LayoutSections> own;
    if (!reading) {
        reading = &own.emplace(iniFile, storingKind);
    }
    StoredLinks links(subItem->ItemLinks(), iniFile, *reading, section, storingKind, false);
    subItem->ItemLinks()->ReadLinksLayout(links, manager ? manager->NewItemNames() : nullptr);
}

void uxBarReadSubItemRecentFlags(TCustomuxBarSubItem* subItem, rtl::TCustomIniFile* iniFile, const std::string& base)
{
    if (!subItem->Name().empty() && subItem->ItemLinks()) {
        ReadMostRecentlyUsedFlags(subItem->ItemLinks(), iniFile, SubItemSectionName(base, subItem->Name()));
    }
}

void uxBarLoadSubItemNestedLayout(TCustomuxBarSubItem* subItem, rtl::TCustomIniFile* iniFile, const std::string& base)
{
    TuxBarItemLinks* links = subItem->ItemLinks();
    if (subItem->Name().empty() || !links) {
        return;
    }
    uxBarReadSubItemLayout(subItem, iniFile, base, skIniFile);
    uxBarReadSubItemRecentFlags(subItem, iniFile, base);
    links->ReadSubItemLayouts(iniFile, base);
}

// --- the manager's layout operations ---

detail::LayoutSections* TuxBarManager::ReadingSections(const rtl::TCustomIniFile* iniFile) const
{
    return readingSections_ && readingSections_->Store() == iniFile ? readingSections_ : nullptr;
}

std::string TuxBarManager::LayoutSectionBase() const
{
    std::string base = Name() + ".";
    for (classes::TComponent* owner = Owner(); owner && !owner->Name().empty(); owner = owner->Owner()) {
        base = owner->Name() + "." + base;
        if (dynamic_cast<gui::TCustomForm*>(owner)) {
            break;
        }
    }
    return base;
}

void TuxBarManager::WriteLayout(rtl::TCustomIniFile* iniFile, const std::string& base, TuxBarStoringKind storingKind)
{
    EraseLayout(iniFile, base, storingKind);

    const std::string main = MainSectionName(base, storingKind);
    iniFile->WriteInteger(main, "Version", kLayoutVersion);
    if (IsNonStandardStyle()) {
        iniFile->WriteBool(main, "MenusShowRecentItemsFirst", MenusShowRecentItemsFirst());
        iniFile->WriteBool(main, "ShowFullMenusAfterDelay", ShowFullMenusAfterDelay());
    }
    iniFile->WriteBool(main, "LargeIcons", LargeIcons());
    iniFile->WriteInteger(main, "MenuAnimations", MenuAnimations());
    iniFile->WriteBool(main, "ShowHint", ShowHint());
    iniFile->WriteBool(main, "ShowShortCutInHint", ShowShortCutInHint());
    std::vector<TuxBar*> written;
    for (int i = 0; bars_ && i < bars_->Count(); ++i) {
        if (TuxBar* bar = bars_->GetBarAt(i); IsBarWritten(bar)) {
            written.push_back(bar);
        }
    }
    iniFile->WriteInteger(main, "BarCount", int(written.size()));

    const std::string items = ItemsSectionName(base);
    iniFile->WriteInteger(items, "ItemCount", GetItemCount());
    for (int i = 0; i < GetItemCount(); ++i) {
        if (const std::string& name = GetItemAt(i)->Name(); !name.empty()) {
            iniFile->WriteBool(items, name, true);
        }
    }

    for (std::size_t n = 0; n < written.size(); ++n) {
        WriteBarLayout(written[n], iniFile, base, storingKind, int(n));
    }
    for (int i = 0; i < GetItemCount(); ++i) {
        GetItemAt(i)->WriteNestedLinks(iniFile, base, storingKind);
    }
    TuxBarIniFileEventData data(iniFile, storingKind, base, true);
    layoutWriteHandlers_.InvokeAll(this, &data);
}

// A layout that gives every bar what it has (a layout read back as it was stored) leaves the bars standing:
// hiding and showing them would free and make every bar control for the same picture. Bars are then
// neither added nor left hidden out of their rows, each of which would move the others.
bool TuxBarManager::LeavesBarsInPlace(rtl::TCustomIniFile* iniFile, const std::string& base, const std::vector<int>& stored,
                                      const std::vector<TuxBar*>& own) const
{
    std::size_t next = 0;
    for (std::size_t n = 0; n < own.size(); ++n) {
        TuxBar* bar = own[n];
        const bool read = next < stored.size() && std::size_t(stored[next]) == n;
        if (read) {
            ++next;
        }
        if (RestoringBarIndex(bar) >= 0) {
            return false;
        }
        if (read ? !StoredValuesMatch(bar, iniFile, BarSectionName(base, int(n))) : bar->Visible() || bar->DockRow()) {
            return false;
        }
    }
    return next == stored.size();
}

void TuxBarManager::ReadLayout(rtl::TCustomIniFile* iniFile, const std::string& base, TuxBarStoringKind storingKind)
{
    const UpdateBracket update([this] { LockUpdate(); },
                               [this] {
                                   readingSections_ = nullptr;
                                   newItemNames_.reset();
                                   UnlockUpdate(true);
                               });
    {
        const std::string main = MainSectionName(base, storingKind);
        if (IsNonStandardStyle()) {
            SetMenusShowRecentItemsFirst(iniFile->ReadBool(main, "MenusShowRecentItemsFirst", MenusShowRecentItemsFirst()));
            SetShowFullMenusAfterDelay(iniFile->ReadBool(main, "ShowFullMenusAfterDelay", ShowFullMenusAfterDelay()));
        }
        SetLargeIcons(iniFile->ReadBool(main, "LargeIcons", LargeIcons()));
        SetMenuAnimations(TuxBarMenuAnimations(ReadEnum(iniFile, main, "MenuAnimations", MenuAnimations(), maFade)));
        SetShowHint(iniFile->ReadBool(main, "ShowHint", ShowHint()));
        SetShowShortCutInHint(iniFile->ReadBool(main, "ShowShortCutInHint", ShowShortCutInHint()));
        detail::LayoutSections sections(iniFile, storingKind);
        const int barCount = iniFile->ReadInteger(main, "BarCount", 0);
        const std::vector<int> stored = StoredIndexes(sections, base + kBarPrefix, barCount);

        const std::string items = ItemsSectionName(base);
        if (iniFile->ReadInteger(items, "ItemCount", -1) >= 0) {
            newItemNames_ = std::make_unique<std::vector<std::string>>();
            for (int i = 0; i < GetItemCount(); ++i) {
                const std::string& name = GetItemAt(i)->Name();
                if (!iniFile->ReadBool(items, name, false)) {
                    newItemNames_->push_back(name);
                }
            }
        }

        if (barCount > 0 && bars_) {
            std::vector<TuxBar*> own;
            for (int i = 0; i < bars_->Count(); ++i) {
                if (TuxBar* bar = bars_->GetBarAt(i); bar->StoredInLayout()) {
                    own.push_back(bar);
                }
            }
            if (!LeavesBarsInPlace(iniFile, base, stored, own)) {
                for (TuxBar* bar : own) {
                    bar->SetVisible(false);
                    bar->LeaveDockRow();
                }
            }
            // Bars match sections by position. A bar whose section is missing keeps its links and values and
            // stays hidden; a stored section beyond the existing bars becomes a new bar.
            std::vector<std::pair<TuxBar*, int>> read;
            for (int n : stored) {
                TuxBar* bar = std::size_t(n) < own.size() ? own[std::size_t(n)] : bars_->AddBar();
                ReadBarLayoutFrom(sections, bar, iniFile, base, true, storingKind, n);
                read.emplace_back(bar, n);
            }
            ReadCaptionsHeldByLaterBars(iniFile, base, read);
        }

        readingSections_ = &sections;
        for (int i = 0; i < GetItemCount(); ++i) {
            GetItemAt(i)->ReadNestedLinks(iniFile, base, storingKind);
        }
        readingSections_ = nullptr;
        newItemNames_.reset();
        TuxBarIniFileEventData data(iniFile, storingKind, base, false);
        layoutReadHandlers_.InvokeAll(this, &data);
    }
}

std::string uxBarNormalizedRegistryPath(std::string path)
{
    if (!path.empty()) {
        if (path.front() != '\\') {
            path.insert(path.begin(), '\\');
        }
        if (path.back() != '\\') {
            path.push_back('\\');
        }
    }
    return path;
}

void TuxBarManager::StoreLayoutToRegistry(const std::string& path)
{
    const std::string base = uxBarNormalizedRegistryPath(path);
    if (base.empty()) {
        return;
    }
    win::TRegistryIniFile registry(base);
    WriteLayout(&registry, base, skRegistry);
}

void TuxBarManager::RestoreLayoutFromRegistry(const std::string& path)
{
    const std::string base = uxBarNormalizedRegistryPath(path);
    // Nothing stored yet (the first run): nothing to read, and no key made for it.
    if (base.empty() || !win::TRegistry().KeyExists(base)) {
        return;
    }
    {
        const UndoOnFailure designed([this] { RestoreDesignedLayout(); });
        win::TRegistryIniFile registry(base);
        ReadLayout(&registry, base, skRegistry);
    }
    // A stored floating bar may lie where no screen is now (another monitor, a damaged store).
    KeepFloatingBarsInWorkArea();
}

void TuxBarManager::StoreLayoutToIniFile(const std::string& fileName)
{
    if (fileName.empty()) {
        return;
    }
    rtl::TMemIniFile ini(fileName);
    WriteLayout(&ini, LayoutSectionBase(), skIniFile);
    ini.UpdateFile();
}

void TuxBarManager::RestoreLayoutFromIniFile(const std::string& fileName)
{
    if (fileName.empty()) {
        return;
    }
    {
        const UndoOnFailure designed([this] { RestoreDesignedLayout(); });
        rtl::TMemIniFile ini(fileName);
        ReadLayout(&ini, LayoutSectionBase(), skIniFile);
    }
    KeepFloatingBarsInWorkArea();
}

void TuxBarManager::RestoreDesignedLayout()
{
    if (snapshot_) {
        ReadLayout(snapshot_.get(), LayoutSectionBase(), skIniFile);
    }
}

void TuxBarManager::TakeSnapshotAndRestoreStoredLayout()
{
    TakeDesignSnapshot();
    if (IsDesigning()) {
        return;
    }
    try {
        if (StoreInRegistry()) {
            RestoreLayoutFromRegistry(RegistryPath());
        }
    } catch (const std::exception&) {
        // The designed layout is back; the damaged one is replaced when the window goes.
    }
    try {
        if (StoreInIniFile()) {
            RestoreLayoutFromIniFile(IniFileName());
        }
    } catch (const std::exception&) {
        // As above.
    }
}

void TuxBarManager::TakeDesignSnapshot()
{
    if (!snapshot_) {
        return;
    }
    const FlagHold writing(writingSnapshot_);
    WriteLayout(snapshot_.get(), LayoutSectionBase(), skIniFile);
}

int TuxBarManager::FindSnapshotBarIndex(const std::string& caption) const
{
    if (!snapshot_) {
        return -1;
    }
    const std::string base = LayoutSectionBase();
    const int count = snapshot_->ReadInteger(MainSectionName(base, skIniFile), "BarCount", 0);
    for (int n = 0; n < count; ++n) {
        if (snapshot_->ReadString(BarSectionName(base, n), "Caption", std::string()) == caption) {
            return n;
        }
    }
    return -1;
}

void TuxBarManager::ResetUsageDataWithConfirmation()
{
    const int answer = uxBarAppMessageBox(
        "This will delete the record of the commands you've used in this application and restore the default set "
        "of visible commands to the menus and toolbars. It will not undo any explicit customizations.   Are you "
        "sure you want to proceed?",
        win::MB_YESNO | win::MB_ICONWARNING | win::MB_DEFBUTTON2);
    if (answer == win::IDYES) {
        ResetUsageData();
    }
}

void TuxBarManager::ResetUsageData()
{
    if (!snapshot_) {
        return;
    }
    const std::string base = LayoutSectionBase();
    const UpdateBracket update([this] { LockUpdate(); }, [this] { UnlockUpdate(); });
    {
        for (int i = 0; i < GetItemCount(); ++i) {
            GetItemAt(i)->ReadNestedRecentFlags(snapshot_.get(), base);
        }
        for (int i = 0; bars_ && i < bars_->Count(); ++i) {
            TuxBar* bar = bars_->GetBarAt(i);
            if (const int n = FindSnapshotBarIndex(bar->Caption()); n >= 0) {
                ReadMostRecentlyUsedFlags(bar->ItemLinks(), snapshot_.get(), BarSectionName(base, n));
            }
        }
    }
}

}  // namespace bars
