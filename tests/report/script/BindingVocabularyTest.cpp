// The vocabulary the library's binding modules give every script, typed from the tables of the
// bindings: constants with their values, enumerations with their ordinals, sets with their bits,
// classes with their ancestors and members, and the order the modules fill a script in.

#include "report/script/sc_imembers.h"
#include "tests/report/script/RunFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace scripttest {
namespace {

// Stands where the report classes take their turn.
class ReportPlace : public script::TscRTTIModule {
public:
    // A module does its registering in its constructor. The single constant is a marker by which
    // the order test can see when the report modules' turn came.
    explicit ReportPlace(script::TscScript& script) : TscRTTIModule(script)
    {
        script.AddConst("ReportPlace", "Integer", rtl::Variant(4));
    }
};

// Notes the name of every constant, enumeration, set and class in the order the modules register them.
class RecordingScript : public script::TscScript {
public:
    // Each override notes the name and then calls the base class, so the script is filled as usual
    // and modules that look up earlier items still find them.
    RecordingScript() : TscScript(nullptr) {}

    script::TscClassVariable* AddClass(const classes::TClassInfo& objectClass, const std::string& ancestorName) override
    {
        // Classes go into two lists: one of classes alone, compared with the full class table, and
        // the common one that shows how they stand among the other registrations.
        classes.push_back(objectClass.Name());
        registered.push_back(objectClass.Name());
        return TscScript::AddClass(objectClass, ancestorName);
    }
    script::TscCustomVariable* AddConst(const std::string& name, const std::string& typeName,
                                        const rtl::Variant& value) override
    {
        registered.push_back(name);
        return TscScript::AddConst(name, typeName, value);
    }
    void AddEnum(const std::string& typeName, const std::string& names) override
    {
        registered.push_back(typeName);
        TscScript::AddEnum(typeName, names);
    }
    void AddEnumSet(const std::string& typeName, const std::string& names) override
    {
        registered.push_back(typeName);
        TscScript::AddEnumSet(typeName, names);
    }

    // Names in the order they arrived, with repeats kept.
    std::vector<std::string> registered;
    std::vector<std::string> classes;
};

// Works with two scripts filled from the same registry: the inherited script, which is asked for
// values, types and members, and recording, which is asked only for the order of registration.
class BindingVocabulary : public RunTest {
protected:
    // The marker module has to be in the registry before a script calls AddRTTI, because that call
    // is what fills the script from the registered modules.
    void RegisterModules() override
    {
        script::RegisterRTTIModule(script::mrReport,
                                   [](script::TscScript& s) { return std::make_unique<ReportPlace>(s); });
    }
    // The base class sets up first, so that the registry is ready when the recording script is
    // filled from it.
    void SetUp() override
    {
        RunTest::SetUp();
        recording = std::make_unique<RecordingScript>();
        recording->AddRTTI();
    }
    // Undone in the reverse order: the recording script goes before the base class clears up.
    void TearDown() override
    {
        recording.reset();
        RunTest::TearDown();
    }

    // Where the name was registered first, or -1.
    int RegisteredAt(const std::string& name) const
    {
        for (size_t i = 0; i < recording->registered.size(); ++i)
            if (recording->registered[i] == name)
                return int(i);
        // A missing name gives a value below every real position, so the order test fails on it
        // without a separate check.
        return -1;
    }

    // The value of a module's constant or enumeration value; "<none>" when the script has no such item.
    std::string ValueOf(const std::string& name)
    {
        // Finding the name is not enough: the item must also carry the modules' owner tag, so
        // something the script holds from elsewhere counts as absent. The value is returned as
        // text, which lets one comparison serve all types.
        script::TscCustomVariable* item = script->Find(name);
        if (!item || item->OwnerTag() != script::ModuleOwnerTag)
            return "<none>";
        return rtl::VarToStr(item->EvaluateValue());
    }

    // Cuts at each comma without trimming. For "poPortrait,poLandscape" the first comma is at 10,
    // giving the first name, and the next search starts at 11. The loop also runs when start
    // equals the length, so an empty text gives one empty name and not an empty list; callers with
    // optional lists must check first.
    std::vector<std::string> Split(const std::string& commaText)
    {
        std::vector<std::string> names;
        size_t start = 0;
        while (start <= commaText.size()) {
            const size_t comma = commaText.find(',', start);
            const size_t end = comma == std::string::npos ? commaText.size() : comma;
            names.push_back(commaText.substr(start, end - start));
            start = end + 1;
        }
        return names;
    }

    std::unique_ptr<RecordingScript> recording;
};

// A system colour: $FF000000 plus its index, as the 32-bit colour value.
std::string System(int index)
{
    // The sum is made unsigned because $FF000000 does not fit a signed 32-bit number, and only the
    // result is converted. Index 15 gives $FF00000F, which reads as -16777201.
    return std::to_string(std::int32_t(std::uint32_t(0xFF000000u) + std::uint32_t(index)));
}

// Expected values are decimal texts, as ValueOf returns them. The colours are written in
// hexadecimal with blue in the high byte and red in the low one, so clRed is 255 and clBlue is
// 16711680.
TEST_F(BindingVocabulary, ConstantsHaveTheirValues)
{
    const struct {
        const char* name;
        std::string value;
    } rows[] = {
        {"fmCreate", "65535"}, {"fmOpenRead", "0"}, {"fmOpenWrite", "1"}, {"fmOpenReadWrite", "2"},
        {"fmShareExclusive", "16"}, {"fmShareDenyWrite", "32"}, {"fmShareDenyNone", "64"},
        {"soFromBeginning", "0"}, {"soFromCurrent", "1"}, {"soFromEnd", "2"},
        {"clBlack", "0"}, {"clMaroon", std::to_string(0x000080)}, {"clRed", std::to_string(0x0000FF)},
        {"clBlue", std::to_string(0xFF0000)}, {"clWhite", std::to_string(0xFFFFFF)},
        {"clMoneyGreen", std::to_string(0xC0DCC0)}, {"clSkyBlue", std::to_string(0xF0CAA6)},
        {"clCream", std::to_string(0xF0FBFF)}, {"clMedGray", std::to_string(0xA4A0A0)},
        {"clScrollBar", System(0)}, {"clBackground", System(1)}, {"clBtnFace", System(15)},
        {"clWindow", System(5)}, {"clWindowText", System(8)}, {"clMenuBar", System(30)},
        {"clNone", std::to_string(0x1FFFFFFF)}, {"clDefault", std::to_string(0x20000000)},
        {"mrNone", "0"}, {"mrOk", "1"}, {"mrCancel", "2"}, {"mrAbort", "3"}, {"mrRetry", "4"}, {"mrIgnore", "5"},
        {"mrYes", "6"}, {"mrNo", "7"}, {"mrAll", "8"}, {"mrNoToAll", "9"}, {"mrYesToAll", "10"},
        {"crDefault", "0"}, {"crNone", "-1"}, {"crArrow", "-2"}, {"crCross", "-3"}, {"crIBeam", "-4"},
        {"crSize", "-22"}, {"crSizeNESW", "-6"}, {"crSizeNS", "-7"}, {"crSizeNWSE", "-8"}, {"crSizeWE", "-9"},
        {"crUpArrow", "-10"}, {"crHourGlass", "-11"}, {"crDrag", "-12"}, {"crNoDrop", "-13"}, {"crHSplit", "-14"},
        {"crVSplit", "-15"}, {"crMultiDrag", "-16"}, {"crSQLWait", "-17"}, {"crNo", "-18"}, {"crAppStart", "-19"},
        {"crHelp", "-20"}, {"crHandPoint", "-21"}, {"crSizeAll", "-22"},
        {"bsNone", "0"}, {"bsSingle", "1"}, {"bsSizeable", "2"}, {"bsDialog", "3"}, {"bsToolWindow", "4"},
        {"bsSizeToolWin", "5"},
        {"VK_RBUTTON", "2"}, {"VK_CANCEL", "3"}, {"VK_MBUTTON", "4"}, {"VK_BACK", "8"}, {"VK_TAB", "9"},
        {"VK_RETURN", "13"}, {"VK_SHIFT", "16"}, {"VK_CONTROL", "17"}, {"VK_MENU", "18"}, {"VK_PAUSE", "19"},
        {"VK_CAPITAL", "20"}, {"VK_ESCAPE", "27"}, {"VK_SPACE", "32"}, {"VK_PRIOR", "33"}, {"VK_NEXT", "34"},
        {"VK_END", "35"}, {"VK_HOME", "36"}, {"VK_LEFT", "37"}, {"VK_UP", "38"}, {"VK_RIGHT", "39"},
        {"VK_DOWN", "40"}, {"VK_INSERT", "45"}, {"VK_DELETE", "46"}, {"VK_HELP", "47"}, {"VK_LWIN", "91"},
        {"VK_RWIN", "92"}, {"VK_APPS", "93"}, {"VK_NUMPAD0", "96"}, {"VK_NUMPAD1", "97"}, {"VK_NUMPAD5", "101"},
        {"VK_NUMPAD9", "105"}, {"VK_MULTIPLY", "106"}, {"VK_ADD", "107"}, {"VK_SEPARATOR", "108"},
        {"VK_SUBTRACT", "109"}, {"VK_DECIMAL", "110"}, {"VK_DIVIDE", "111"}, {"VK_F1", "112"}, {"VK_F2", "113"},
        {"VK_F10", "121"}, {"VK_F12", "123"}, {"VK_NUMLOCK", "144"}, {"VK_SCROLL", "145"},
        {"taLeftJustify", "0"}, {"taRightJustify", "1"}, {"taCenter", "2"},
    };
    // Uses EXPECT with the name in the message, so one run reports every row that differs.
    for (const auto& row : rows)
        EXPECT_EQ(ValueOf(row.name), row.value) << row.name;
}

TEST_F(BindingVocabulary, TheColourTableIsAddedInItsOrder)
{
    // The pieces are joined by the compiler into a single text, so each line except the last has
    // to end in a comma.
    const std::vector<std::string> table = Split(
        "clBlack,clMaroon,clGreen,clOlive,clNavy,clPurple,clTeal,clGray,clSilver,clRed,clLime,clYellow,clBlue,"
        "clFuchsia,clAqua,clWhite,clMoneyGreen,clSkyBlue,clCream,clMedGray,clActiveBorder,clActiveCaption,"
        "clAppWorkSpace,clBackground,clBtnFace,clBtnHighlight,clBtnShadow,clBtnText,clCaptionText,clDefault,"
        "clGradientActiveCaption,clGradientInactiveCaption,clGrayText,clHighlight,clHighlightText,clHotLight,"
        "clInactiveBorder,clInactiveCaption,clInactiveCaptionText,clInfoBk,clInfoText,clMenu,clMenuBar,"
        "clMenuHighlight,clMenuText,clNone,clScrollBar,cl3DDkShadow,cl3DLight,clWindow,clWindowFrame,clWindowText");
    // Guards the typed table itself: a comma lost between two lines would fuse two names and leave
    // 51.
    ASSERT_EQ(table.size(), 52u);
    std::vector<std::string> added;
    // Picks the colours out by their prefix. Any other registered name beginning with "cl" would
    // therefore end up in the comparison as well.
    for (const std::string& name : recording->registered)
        if (name.starts_with("cl"))
            added.push_back(name);
    // Comparing whole vectors catches a missing, an additional and a misplaced colour alike.
    EXPECT_EQ(added, table);
}

// The place of a name in its list is the expectation: the ordinal for an enumeration, the bit for
// a set. Names must therefore be kept in the host's order, and one inserted in the middle changes
// the expected value of all that follow.
TEST_F(BindingVocabulary, EnumerationsKeepTheHostOrdinalsAndSetsTheirBits)
{
    const struct {
        const char* type;
        const char* names;
        // Chooses between the two readings of the position. At position 2, fpFixed is expected as
        // 2 but the set member fsUnderline as 1 << 2 = 4.
        bool isSet;
    } rows[] = {
        {"TDuplicates", "dupIgnore,dupAccept,dupError", false},
        {"TPrinterOrientation", "poPortrait,poLandscape", false},
        {"TFontPitch", "fpDefault,fpVariable,fpFixed", false},
        {"TPenStyle", "psSolid,psDash,psDot,psDashDot,psDashDotDot,psClear,psInsideFrame", false},
        {"TPenMode", "pmBlack,pmWhite,pmNop,pmNot,pmCopy,pmNotCopy,pmMergePenNot,pmMaskPenNot,pmMergeNotPen,"
                     "pmMaskNotPen,pmMerge,pmNotMerge,pmMask,pmNotMask,pmXor,pmNotXor", false},
        {"TBrushStyle", "bsSolid,bsClear,bsHorizontal,bsVertical,bsFDiagonal,bsBDiagonal,bsCross,bsDiagCross", false},
        {"TFontStyles", "fsBold,fsItalic,fsUnderline,fsStrikeout", true},
        {"TShiftState", "ssShift,ssAlt,ssCtrl,ssLeft,ssRight,ssMiddle,ssDouble", true},
        {"TAnchors", "akLeft,akTop,akRight,akBottom", true},
        {"TBorderIcons", "biSystemMenu,biMinimize,biMaximize,biHelp", true},
        {"TAlign", "alNone,alTop,alBottom,alLeft,alRight,alClient", false},
        {"TMouseButton", "mbLeft,mbRight,mbMiddle", false},
        {"TBevelCut", "bvNone,bvLowered,bvRaised,bvSpace", false},
        {"TTextLayout", "tlTop,tlCenter,tlBottom", false},
        {"TEditCharCase", "ecNormal,ecUpperCase,ecLowerCase", false},
        {"TScrollStyle", "ssNone,ssHorizontal,ssVertical,ssBoth", false},
        {"TComboBoxStyle", "csDropDown,csSimple,csDropDownList,csOwnerDrawFixed,csOwnerDrawVariable", false},
        {"TCheckBoxState", "cbUnchecked,cbChecked,cbGrayed", false},
        {"TListBoxStyle", "lbStandard,lbOwnerDrawFixed,lbOwnerDrawVariable", false},
        {"TWindowState", "wsNormal,wsMinimized,wsMaximized", false},
        {"TFormStyle", "fsNormal,fsMDIChild,fsMDIForm,fsStayOnTop", false},
        {"TPosition", "poDesigned,poDefault,poDefaultPosOnly,poDefaultSizeOnly,poScreenCenter,poDesktopCenter", false},
        {"TCloseAction", "caNone,caHide,caFree,caMinimize", false},
        {"TOpenOptions", "ofReadOnly,ofOverwritePrompt,ofHideReadOnly,ofNoChangeDir,ofShowHelp,ofNoValidate,"
                         "ofAllowMultiSelect,ofExtensionDifferent,ofPathMustExist,ofFileMustExist,ofCreatePrompt,"
                         "ofShareAware,ofNoReadOnlyReturn,ofNoTestFileCreate,ofNoNetworkButton,ofNoLongNames,"
                         "ofOldStyleDialog,ofNoDereferenceLinks,ofEnableIncludeNotify,ofEnableSizing", true},
        {"TColorDialogOptions", "cdFullOpen,cdPreventFullOpen,cdShowHelp,cdSolidColor,cdAnyColor", true},
        {"TFontDialogOptions", "fdAnsiOnly,fdTrueTypeOnly,fdEffects,fdFixedPitchOnly,fdForceFontExist,fdNoFaceSel,"
                               "fdNoOEMFonts,fdNoSimulations,fdNoSizeSel,fdNoStyleSel,fdNoVectorFonts,fdShowHelp,"
                               "fdWysiwyg,fdLimitSize,fdScalableOnly,fdApplyButton", true},
        {"TPrintDialogOptions", "poPrintToFile,poPageNums,poSelection,poWarning,poHelp,poDisablePrintToFile", true},
        {"TMsgDlgButtons", "mbYes,mbNo,mbOK,mbCancel,mbAbort,mbRetry,mbIgnore,mbAll,mbNoToAll,mbYesToAll,mbHelp", true},
        {"TFileEditStyle", "fsEdit,fsComboBox", false},
        {"TFontDialogDevice", "fdScreen,fdPrinter,fdBoth", false},
        {"TPrintRange", "prAllPages,prSelection,prPageNums", false},
        {"TMsgDlgType", "mtWarning,mtError,mtInformation,mtConfirmation,mtCustom", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        // The type's own name must be registered by a module too, not just its values; which value
        // it has is left open.
        EXPECT_NE(ValueOf(row.type), "<none>");
        const std::vector<std::string> names = Split(row.names);
        // The shift is done in 64 bits. The longest set here, TOpenOptions, reaches position 19,
        // so ofEnableSizing is expected as 524288.
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(ValueOf(names[i]), std::to_string(row.isSet ? std::int64_t(1) << i : std::int64_t(i))) << names[i];
    }
    // The host's values past the ones listed are no script constants.
    for (const char* extra : {"psUserStyle", "psAlternate", "alCustom", "lbVirtual", "lbVirtualOwnerDraw",
                              "poMainFormCenter", "poOwnerFormCenter"})
        EXPECT_EQ(ValueOf(extra), "<none>") << extra;
}

// The table serves two checks. Its rows, read downwards, are the exact order in which classes are
// registered, and each row gives the ancestor and the members that the class itself adds.
TEST_F(BindingVocabulary, ClassesHaveTheirAncestorsAndMembers)
{
    const struct {
        const char* name;
        const char* ancestor;
        // Members that must be present, in any order. Further members are not noticed, and an
        // empty text means that none is checked.
        const char* members;
    } rows[] = {
        {"TObject", "", "Create,Free,ClassName"},
        {"TPersistent", "TObject", "Assign"},
        {"TCollectionItem", "TPersistent", ""},
        {"TCollection", "TPersistent", "Clear,Count,Items"},
        {"TList", "TObject", "Add,Clear,Delete,IndexOf,Insert,Remove,Count,Items"},
        {"TStrings", "TPersistent", "Add,AddObject,Clear,Delete,IndexOf,IndexOfName,IndexOfObject,Insert,InsertObject,"
                                    "LoadFromFile,LoadFromStream,SaveToFile,Move,SaveToStream,CommaText,Count,Text,"
                                    "Names,Objects,Values,Strings"},
        {"TStringList", "TStrings", "Find,Sort,Duplicates,Sorted"},
        {"TStream", "TObject", "Read,Write,Seek,CopyFrom,Position,Size"},
        {"TFileStream", "TStream", "Create"},
        {"TMemoryStream", "TStream", "Clear,LoadFromStream,LoadFromFile,SaveToStream,SaveToFile"},
        {"TComponent", "TPersistent", "Create,Owner"},
        {"TscXMLItem", "TObject", "Create,AddItem,Clear,InsertItem,Add,Find,FindItem,Root,Data,Count,Name,Parent,"
                                  "Text,Prop,Items"},
        {"TscXMLDocument", "TObject", "Create,SaveToStream,LoadFromStream,SaveToFile,LoadFromFile,Root"},
        {"TFont", "TPersistent", "Create"},
        {"TPen", "TPersistent", "Create"},
        {"TBrush", "TPersistent", "Create"},
        {"TCanvas", "TPersistent", "Create,Draw,Ellipse,LineTo,MoveTo,Rectangle,RoundRect,StretchDraw,TextHeight,"
                                   "TextOut,TextWidth,Pixels"},
        {"TGraphic", "TPersistent", "Create,LoadFromFile,SaveToFile,Height,Width"},
        {"TPicture", "TPersistent", "LoadFromFile,SaveToFile,Height,Width"},
        {"TMetafile", "TGraphic", ""},
        {"TMetafileCanvas", "TCanvas", "Create"},
        {"TBitmap", "TGraphic", "Canvas"},
        {"TControl", "TComponent", "Hide,Show,SetBounds,Parent,OnCanResize,OnClick,OnDblClick,OnMouseDown,"
                                   "OnMouseMove,OnMouseUp,OnResize"},
        {"TWinControl", "TControl", "SetFocus,OnEnter,OnExit,OnKeyDown,OnKeyPress,OnKeyUp"},
        {"TCustomControl", "TWinControl", ""},
        {"TGraphicControl", "TControl", ""},
        {"TGroupBox", "TWinControl", ""},
        {"TLabel", "TControl", ""},
        {"TEdit", "TWinControl", ""},
        {"TMemo", "TWinControl", ""},
        {"TCustomComboBox", "TWinControl", "DroppedDown,ItemIndex,OnChange,OnDropDown,OnCloseUp"},
        {"TComboBox", "TCustomComboBox", ""},
        {"TButton", "TWinControl", ""},
        {"TCheckBox", "TWinControl", ""},
        {"TRadioButton", "TWinControl", ""},
        {"TCustomListBox", "TWinControl", "ItemIndex,SelCount,Selected"},
        {"TListBox", "TCustomListBox", ""},
        {"TControlScrollBar", "TPersistent", ""},
        {"TScrollingWinControl", "TWinControl", ""},
        {"TScrollBox", "TScrollingWinControl", ""},
        {"TCustomForm", "TScrollingWinControl", "Close,Hide,Show,ShowModal,Canvas,ModalResult,OnActivate,OnClose,"
                                                "OnCloseQuery,OnCreate,OnDestroy,OnDeactivate,OnHide,OnPaint,OnShow"},
        {"TForm", "TCustomForm", ""},
        {"TDataModule", "TComponent", ""},
        {"TApplication", "TComponent", "Minimize,ProcessMessages,Restore,ExeName"},
        {"TCommonDialog", "TComponent", "Execute"},
        {"TOpenDialog", "TCommonDialog", ""},
        {"TSaveDialog", "TCommonDialog", ""},
        {"TColorDialog", "TCommonDialog", ""},
        {"TFontDialog", "TCommonDialog", ""},
        {"TPrintDialog", "TCommonDialog", ""},
        {"TPrinterSetupDialog", "TCommonDialog", ""},
        {"TCustomIniFile", "TObject", "Create,ReadInteger,WriteInteger,ReadBool,WriteBool,ReadDate,WriteDate,"
                                      "ReadDateTime,WriteDateTime,ReadFloat,WriteFloat,ReadTime,WriteTime,"
                                      "ReadBinaryStream,WriteBinaryStream,SectionExists,ValueExists,FileName"},
        {"TMemIniFile", "TCustomIniFile", "Create,WriteString,ReadString,ReadSectionValuesEx,DeleteKey,ReadSection,"
                                          "ReadSections,ReadSectionValues,EraseSection,Clear,GetStrings,SetStrings,"
                                          "SaveIniFileToStream,LoadIniFileFromStream"},
        {"TIniFile", "TCustomIniFile", "WriteString,ReadString,ReadSectionValuesEx,DeleteKey,ReadSection,ReadSections,"
                                       "ReadSectionValues,EraseSection,SaveIniFileToStream,LoadIniFileFromStream"},
    };
    std::vector<std::string> order;
    for (const auto& row : rows)
        order.push_back(row.name);
    // An exact comparison, so a newly bound class needs its row at the place where its module
    // registers it.
    EXPECT_EQ(recording->classes, order);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        script::TscClassVariable* cls = script->FindClassVariable(row.name);
        // Stops the test here, since the lines below use the pointer.
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->AncestorName(), row.ancestor);
        // Splitting an empty text would yield one empty name, and the loop would then look for a
        // member without a name.
        if (!*row.members)
            continue;
        // FindOwnMember sees only what the class declares itself. An inherited member does not
        // satisfy it, so each member is listed at the class that introduces it.
        for (const std::string& member : Split(row.members))
            EXPECT_NE(cls->FindOwnMember(member), nullptr) << member;
    }
    // Only TMemIniFile has these; TIniFile makes itself through the constructor it inherits.
    for (const char* member : {"Clear", "GetStrings", "SetStrings", "Create"})
        EXPECT_EQ(script->FindClassVariable("TIniFile")->FindOwnMember(member), nullptr) << member;
    // Scripts may read the file's name but not assign it.
    EXPECT_TRUE(script->FindClassVariable("TCustomIniFile")->FindOwnMember("FileName")->ReadOnly());
}

TEST_F(BindingVocabulary, DefaultPropertiesAreInheritedAndIndexedOnesReadOnlyWhereListedSo)
{
    // TStringList adds no Strings of its own in the class table; the default property is found
    // through its ancestor TStrings.
    script::TscMethodHelper* strings = script->FindClassVariable("TStringList")->DefaultProperty();
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(strings->Name(), "Strings");
    EXPECT_EQ(script->FindClassVariable("TscXMLItem")->DefaultProperty()->Name(), "Items");
    // The two Items properties differ: an XML item's children can only be read by index, while an
    // entry of TList may also be assigned.
    EXPECT_TRUE(script->FindClassVariable("TscXMLItem")->DefaultProperty()->ReadOnly());
    EXPECT_FALSE(script->FindClassVariable("TList")->DefaultProperty()->ReadOnly());
    // Within one class the indexed properties differ too, Names being for reading and Values for
    // both.
    EXPECT_TRUE(script->FindClassVariable("TStrings")->FindOwnMember("Names")->ReadOnly());
    EXPECT_FALSE(script->FindClassVariable("TStrings")->FindOwnMember("Values")->ReadOnly());
}

TEST_F(BindingVocabulary, TypesObjectsAndFunctions)
{
    // These types are known to a script simply as integers, so a variable of such a type takes the
    // plain constants, taCenter for instance.
    for (const char* type : {"TFormBorderStyle", "TBorderStyle", "TAlignment", "TLeftRight"})
        EXPECT_EQ(script->TypeCodeOf(type), script::fvtInt) << type;
    for (const char* function : {"MessageDlg", "InputBox", "InputQuery"}) {
        // The cast gives null both when the name is unknown and when it stands for something other
        // than a function; the assertion then ends the test before the pointer is used.
        auto* method = dynamic_cast<script::TscMethodHelper*>(script->Find(function));
        ASSERT_NE(method, nullptr) << function;
        EXPECT_EQ(method->Category(), "ctOther");
    }
    EXPECT_NE(script->Find("Application"), nullptr);
}

// Only the relative order is fixed. Other names may lie between two of the listed ones, so a
// module can grow without a change here as long as its first name stays the same.
TEST_F(BindingVocabulary, ModulesFillTheScriptInTheirOrder)
{
    // The first name each module registers: system, classes, graphics, forms, report classes, dialogs, INI.
    const char* const firsts[] = {"True", "fmCreate", "clBlack", "mrNone", "ReportPlace", "TOpenOptions",
                                  "TCustomIniFile"};
    // Lets the first name pass at position 0, while a name that was never registered, also -1,
    // fails.
    int previous = -1;
    for (const char* first : firsts) {
        const int at = RegisteredAt(first);
        // Strictly greater, as each name needs a position of its own after the one before. The
        // marker ReportPlace shows in this way that the report classes come after the forms and
        // before the dialogs.
        EXPECT_GT(at, previous) << first;
        previous = at;
    }
}

// The registry is read when AddRTTI runs. The new script therefore lacks the INI classes but has
// those of the other modules, while the fixture's script, filled before the removal, keeps what it
// was given.
TEST_F(BindingVocabulary, AModuleTakenOutOfTheRegistryAddsNothingToLaterScripts)
{
    script::UnregisterRTTIModules(script::mrIni);
    script::TscScript later(nullptr);
    later.AddRTTI();
    EXPECT_EQ(later.FindClassVariable("TIniFile"), nullptr);
    EXPECT_NE(later.FindClassVariable("TStringList"), nullptr);
    EXPECT_NE(script->FindClassVariable("TIniFile"), nullptr);
}

}  // namespace
}  // namespace scripttest
