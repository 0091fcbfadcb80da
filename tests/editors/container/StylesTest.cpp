// Styles record which values are set; style sets hear of their styles' changes by index, also through the
// chain of sheets they fall back to, and refuse sheets that do not fit or would close a cycle; repositories
// store their styles and sheets as children and scale stored font heights to the screen.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/StoredText.h"
#include "tests/support/CaughtExceptions.h"

#include "editors/container/clStyles.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"

#include <functional>
#include <string>
#include <vector>

namespace editorstest {
namespace {

using editors::TclCustomStyles;
using editors::TclCustomStyleSheet;
using editors::TclStyle;
using editors::TclStyleRepository;

// A style set that notes the indexes it is told of, in order.
class TLoggingStyles : public TclCustomStyles {
public:
    using TclCustomStyles::TclCustomStyles;
    // The description is built on the first call and shared afterwards. Naming the base's
    // description as parent is what makes the class a descendant at run time.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TLoggingStyles", &TclCustomStyles::StaticClass(),
                                              [](classes::TClassInfo& c) { classes::ClassBuilder<TLoggingStyles>{c}; });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomStyles* Create(classes::TPersistent* owner) { return new TLoggingStyles(owner); }
    // Repeats are kept, so tests can check how often and in which order indexes arrive, not just
    // which ones.
    void ValueChanged(int index) override { changed.push_back(index); }

    std::vector<int> changed;
};

// A sheet whose own set is a logging one.
class TLoggingSheet : public TclCustomStyleSheet {
public:
    using TclCustomStyleSheet::TclCustomStyleSheet;
    static const classes::TClassInfo& StaticClass()
    {
        // The name given here is the one the stored text uses for the sheet, so the two must stay
        // equal.
        static const classes::TClassInfo info("TLoggingSheet", &TclCustomStyleSheet::StaticClass(),
                                              [](classes::TClassInfo& c) { classes::ClassBuilder<TLoggingSheet>{c}; });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Pairs the class description with its factory, so that the sheet creates a TLoggingStyles as
    // its own set.
    editors::TclStyleSetClass StyleSetClass() const override
    {
        return {&TLoggingStyles::StaticClass(), &TLoggingStyles::Create};
    }
    // The cast is unchecked and relies on StyleSetClass naming the logging class.
    TLoggingStyles* Logging() { return static_cast<TLoggingStyles*>(StyleSet()); }
};

// Counts a style's changes.
struct ChangeCounter : editors::IclStyleChangeSink {
    // The three interface methods hand out nothing and count no references, so a counter can live
    // on the stack of a test.
    std::int32_t QueryInterface(const classes::TGUID&, void**) override { return -1; }
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }
    void ObservedStyleChanged(editors::TclCustomStyle*) override { ++changes; }
    // A style being freed calls this; the counter takes itself off, so it must still exist at that
    // moment.
    void ObservedStyleRemoved(editors::TclCustomStyle* sender) override { sender->RemoveObserver(this); }
    int changes = 0;
};

class StylesTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        // Created without an owner, hence the delete in TearDown.
        repository = new TclStyleRepository(nullptr);
    }
    void TearDown() override
    {
        delete repository;
        EditorsTest::TearDown();
    }
    // The cast fits because the class asked for is the one cast to. A test may delete the style
    // itself, which also takes it out of the repository.
    TclStyle* NewStyle() { return static_cast<TclStyle*>(repository->AddNewStyle(TclStyle::StaticClass())); }
    TLoggingSheet* NewSheet()
    {
        return static_cast<TLoggingSheet*>(repository->AddNewStyleSheet(TLoggingSheet::StaticClass()));
    }

    TclStyleRepository* repository = nullptr;
};

// One bit for each value, so that sets are combined with | and compared as a whole.
constexpr editors::TclStyleValues kColor = editors::StyleValueBit(editors::svColor);
constexpr editors::TclStyleValues kBitmap = editors::StyleValueBit(editors::svBitmap);
constexpr editors::TclStyleValues kFont = editors::StyleValueBit(editors::svFont);
constexpr editors::TclStyleValues kTextColor = editors::StyleValueBit(editors::svTextColor);

TEST_F(StylesTest, SettersRecordWhichValuesAreSet)
{
    struct Case {
        const char* what;
        std::function<void(TclStyle&)> change;
        editors::TclStyleValues assigned;
        // The number of change notices expected, or -1 where it is not checked. Red and then the
        // default colour gives 2 notices and an empty set: the first sets the flag, the second
        // clears it.
        int changes;
    };
    const Case cases[] = {
        {"a colour", [](TclStyle& s) { s.SetColor(gui::clRed); }, kColor, 1},
        {"the same colour", [](TclStyle& s) { s.SetColor(gui::clRed); s.SetColor(gui::clRed); }, kColor, 1},
        {"the default colour", [](TclStyle& s) { s.SetColor(gui::clRed); s.SetColor(gui::clDefault); }, 0, 2},
        {"a text colour", [](TclStyle& s) { s.SetTextColor(gui::clBlue); }, kTextColor, 1},
        {"a font assigned the same values",
         [](TclStyle& s) {
             // Unlike a repeated colour, which stays silent, a font equal to the present one still
             // sets its flag and gives one notice.
             gui::TFont same;
             same.Assign(s.Font());
             s.SetFont(&same);
         },
         kFont, 1},
        {"a bitmap", [](TclStyle& s) { s.Bitmap()->SetWidth(4); s.Bitmap()->SetHeight(4); }, kBitmap, -1},
        {"a bitmap cleared",
         [](TclStyle& s) {
             // The size sets the bitmap's flag first, so the empty bitmap has something to clear.
             s.Bitmap()->SetWidth(4);
             s.Bitmap()->SetHeight(4);
             gui::TBitmap empty;
             s.SetBitmap(&empty);
         },
         0, -1},
        {"assigned values", [](TclStyle& s) { s.SetAssignedValues(kColor | kFont); }, kColor | kFont, 1},
        {"reset", [](TclStyle& s) { s.SetColor(gui::clRed); s.ResetToDefaults(); }, 0, 2},
    };
    for (const Case& c : cases) {
        TclStyle* style = NewStyle();
        ChangeCounter counter;
        // Attached after the style is made, so only notices of the change under test are counted.
        style->AddObserver(&counter);
        c.change(*style);
        EXPECT_EQ(style->AssignedValues(), c.assigned) << c.what;
        if (c.changes >= 0) {
            EXPECT_EQ(counter.changes, c.changes) << c.what;
        }
        // Deleted while the counter is in scope, because the style still tells its observers that
        // it goes.
        delete style;
        EXPECT_EQ(repository->StyleCount(), 0) << "a freed style leaves its repository";
    }
}

TEST_F(StylesTest, AssigningAStyleTakesTheSourcesSetOverTheFlagsTheSettersMade)
{
    TclStyle* source = NewStyle();
    source->SetColor(gui::clRed);
    source->Font()->SetHeight(-20);
    // Narrows the set to the colour while the font keeps its height of -20, so the source holds a
    // value that its set does not name.
    source->SetAssignedValues(kColor);
    TclStyle* copy = NewStyle();
    copy->Assign(source);
    EXPECT_EQ(copy->Color(), gui::clRed);
    EXPECT_EQ(copy->Font()->Height(), -20);
    // Copying the font must not leave its flag behind: the height arrives, yet the set equals the
    // source's.
    EXPECT_EQ(copy->AssignedValues(), kColor);
}

TEST_F(StylesTest, ASheetCaptionLikeItsNameIsNotKept)
{
    TLoggingSheet* sheet = NewSheet();
    sheet->SetName("Sheet1");
    EXPECT_EQ(sheet->Caption(), "Sheet1");
    // The comparison with the name ignores case. The caption then reads as the name, in the name's
    // own spelling and not the one given here.
    sheet->SetCaption("SHEET1");
    EXPECT_EQ(sheet->Caption(), "Sheet1");
    sheet->SetCaption("Fan styles");
    EXPECT_EQ(sheet->Caption(), "Fan styles");
    sheet->SetCaption("sheet1");
    EXPECT_EQ(sheet->Caption(), "Sheet1") << "a caption equal to the name clears the field";
}

TEST_F(StylesTest, ChangesRunByIndexDownTheChainOfSheetsAndARemovedStyleTakesItsItems)
{
    TclStyle* red = NewStyle();
    TclStyle* blue = NewStyle();
    TLoggingSheet* base = NewSheet();
    TLoggingSheet* middle = NewSheet();
    // The two sheets use different indexes, so a number in the log tells which sheet a change came
    // from.
    base->Logging()->SetValue(1, red);
    middle->Logging()->SetValue(2, blue);
    // Declared after the sheets are made and gone before TearDown deletes the repository.
    TLoggingStyles user(nullptr);
    user.AttachStyleSheet(middle);
    EXPECT_EQ(user.changed, (std::vector<int>{2}));
    // The user is attached to middle alone; it hears of index 1 because middle passes on what
    // comes from base.
    middle->Logging()->AttachStyleSheet(base);
    EXPECT_EQ(user.changed, (std::vector<int>{2, 1})) << "the new sheet's indexes reach the user";
    user.changed.clear();

    // The change travels from the style to the base sheet's item at index 1, then through middle
    // to the user.
    red->SetColor(gui::clRed);
    EXPECT_EQ(user.changed, (std::vector<int>{1}));
    EXPECT_EQ(base->Logging()->changed.back(), 1);
    user.changed.clear();
    // Freeing the style empties base's set, and the user is told of the index as if the value had
    // changed.
    delete red;
    EXPECT_EQ(base->Logging()->ItemCount(), 0);
    EXPECT_EQ(user.changed, (std::vector<int>{1}));

    user.changed.clear();
    delete middle;
    EXPECT_EQ(user.StyleSheet(), nullptr) << "a freed sheet detaches its users";
    // Index 1 is missing because base lost its only item with red; what middle still offered was
    // its own index 2.
    EXPECT_EQ(user.changed, (std::vector<int>{2})) << "the index the sheet gave is the user's to look up again";
}

TEST_F(StylesTest, SheetsThatDoNotFitOrWouldCloseACycleAreRefusedSilently)
{
    TLoggingSheet* a = NewSheet();
    TLoggingSheet* b = NewSheet();
    TLoggingSheet* c = NewSheet();
    // After these two calls c falls back to b and b to a, so giving c to a would close the ring.
    b->Logging()->AttachStyleSheet(a);
    c->Logging()->AttachStyleSheet(b);
    a->Logging()->AttachStyleSheet(c);
    EXPECT_EQ(a->Logging()->StyleSheet(), nullptr) << "a cycle a-c-b-a";
    a->Logging()->AttachStyleSheet(a);
    EXPECT_EQ(a->Logging()->StyleSheet(), nullptr) << "its own sheet";
    // The sheet's set is a TLoggingStyles, while this one is of the base class.
    TclCustomStyles plain(nullptr);
    plain.AttachStyleSheet(a);
    EXPECT_EQ(plain.StyleSheet(), nullptr) << "a sheet of another set class";
    // The one user is b's set. The refused attempts, by a's own set and by the plain one, left no
    // entry behind.
    EXPECT_EQ(a->UserCount(), 1);
    TLoggingStyles user(nullptr);
    user.AttachStyleSheet(c);
    EXPECT_EQ(user.StyleSheet(), c);
    TLoggingStyles copy(nullptr);
    copy.Assign(&user);
    EXPECT_EQ(copy.StyleSheet(), c) << "assigning copies the sheet, not the items";
}

// ---- stored windows ----

class TStylesForm : public gui::TForm {
public:
    using TForm::TForm;
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TStylesForm", &gui::TForm::StaticClass(),
                                              [](classes::TClassInfo& c) { classes::ClassBuilder<TStylesForm>{c}; });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// repositoryLines land among the repository's own properties and extra after its end, at the level
// of the form's children. Both must be whole lines with their indentation and line end. One test
// compares this text with what the writer gives, so the order of the properties matters as well.
std::string StylesText(const std::string& repositoryLines, const std::string& extra = {})
{
    return "object StylesForm: TStylesForm\n"
           "  object StyleRepository1: TclStyleRepository\n" +
           repositoryLines +
           "    object Style1: TclStyle\n"
           "      AssignedValues = [svColor, svFont]\n"
           "      Color = clRed\n"
           "      Font.Charset = DEFAULT_CHARSET\n"
           "      Font.Color = clWindowText\n"
           "      Font.Height = -14\n"
           "      Font.Name = 'Tahoma'\n"
           "      Font.Style = []\n"
           "    end\n"
           "    object Sheet1: TLoggingSheet\n"
           "      Caption = 'Fan styles'\n"
           "    end\n"
           "  end\n" +
           extra + "end\n";
}

class StoredStylesTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        // The reader finds classes by the names in the text, so the two defined in this test must
        // be registered before anything is loaded.
        classes::RegisterClasses({&TStylesForm::StaticClass(), &TLoggingSheet::StaticClass()});
    }
    void TearDown() override
    {
        // The form goes while its classes are still registered.
        delete stored;
        classes::UnRegisterClass(TLoggingSheet::StaticClass());
        classes::UnRegisterClass(TStylesForm::StaticClass());
        EditorsTest::TearDown();
    }
    // Frees the form loaded before, so pointers into it end here. The fixture keeps the new form;
    // callers must not delete it.
    TStylesForm* Load(const std::string& text)
    {
        delete stored;
        stored = new TStylesForm(nullptr);
        ReadStoredText(*stored, text);
        return stored;
    }
    // Needs a Load first. The form is searched, not the repository, because the nested styles are
    // found as components of the form. Null if the name is unknown or belongs to something other
    // than a TclStyle.
    TclStyle* Style(const char* name = "Style1") const { return dynamic_cast<TclStyle*>(stored->FindComponent(name)); }

    TStylesForm* stored = nullptr;
};

// The height becomes height x 96 / stored pixels per inch, rounded: -14 x 96 / 120 = -11.2 gives
// -11, and -14 x 96 / 72 = -18.67 gives -19. A stored value that is zero, negative or absent
// leaves -14 as it is, and so does Scalable = False.
TEST_F(StoredStylesTest, FontHeightsScaleFromTheStoredPixelsPerInchToTheScreensOnlyWhenScalable)
{
    // The screen has 96 pixels per inch.
    struct Case {
        std::string lines;
        int height;
    };
    const Case cases[] = {
        {"    Scalable = True\n    PixelsPerInch = 120\n", -11},  // MulDiv(-14, 96, 120)
        {"    Scalable = True\n    PixelsPerInch = 96\n", -14},
        {"    Scalable = True\n    PixelsPerInch = 72\n", -19},
        {"    Scalable = False\n    PixelsPerInch = 120\n", -14},
        {"    Scalable = True\n    PixelsPerInch = 0\n", -14},
        {"    Scalable = True\n    PixelsPerInch = -120\n", -14},
        {"    Scalable = True\n", -14},
    };
    for (const Case& c : cases) {
        Load(StylesText(c.lines));
        // Stops here if the style did not load, since the next lines use it.
        ASSERT_NE(Style(), nullptr) << c.lines;
        EXPECT_EQ(Style()->Font()->Height(), c.height) << c.lines;
        EXPECT_EQ(Style()->AssignedValues(), kColor | kFont) << "scaling assigns nothing: " << c.lines;
        EXPECT_EQ(Style()->StyleRepository(), stored->FindComponent("StyleRepository1")) << c.lines;
    }
}

TEST_F(StoredStylesTest, TheRepositoryWritesItsStylesAndSheetsAsItsChildrenWithTheScreensPixelsPerInch)
{
    // 96 is the screen's own value, so the height is not scaled on loading, and the number written
    // back equals the one read.
    const std::string text = StylesText("    Scalable = True\n    PixelsPerInch = 96\n");
    Load(text);
    const auto* repository = dynamic_cast<TclStyleRepository*>(stored->FindComponent("StyleRepository1"));
    ASSERT_NE(repository, nullptr);
    EXPECT_EQ(repository->StyleCount(), 1);
    EXPECT_EQ(repository->StyleSheetCount(), 1);
    const std::string written = WriteStoredText(*stored);
    // Compared from the repository's line to the end, which leaves out whatever the form writes
    // about itself before it.
    EXPECT_EQ(written.substr(written.find("  object StyleRepository1")), text.substr(text.find("  object StyleRepository1")));
}

TEST_F(StoredStylesTest, AStyleOrSheetOutsideARepositoryIsReportedAndTheRestLoads)
{
    // The panel stands beside the repository, so the parent of both strays is a control that
    // cannot hold styles.
    const std::string stray = "  object Panel1: TPanel\n"
                              "    object Stray: TclStyle\n      Color = clBlue\n    end\n"
                              "    object StraySheet: TLoggingSheet\n    end\n"
                              "  end\n";
    // Has to exist before Load, so that the errors reported while reading are gathered in it.
    testsupport::CaughtExceptions catcher;
    Load(StylesText("    PixelsPerInch = 96\n", stray));
    // One message for each stray. Asserted, because the lines below index into the list.
    ASSERT_EQ(catcher.messages.size(), 2u);
    EXPECT_NE(catcher.messages[0].find("Stray"), std::string::npos) << catcher.messages[0];
    EXPECT_NE(catcher.messages[0].find("Panel1"), std::string::npos) << catcher.messages[0];
    EXPECT_NE(catcher.messages[1].find("StraySheet"), std::string::npos) << catcher.messages[1];
    TclStyle* strayStyle = Style("Stray");
    ASSERT_NE(strayStyle, nullptr);
    // The stray is still created and its properties are read, so it has its colour, but it belongs
    // to no repository.
    EXPECT_EQ(strayStyle->StyleRepository(), nullptr);
    EXPECT_EQ(strayStyle->Color(), gui::clBlue);
    // The error did not stop the reading of the proper style in the same text.
    EXPECT_NE(Style(), nullptr);
    EXPECT_EQ(Style()->Color(), gui::clRed);
    // Outside loading, a parent that is no repository is refused.
    EXPECT_THROW(strayStyle->SetParentComponent(stored), rtl::EInvalidOperation);
}

}  // namespace
}  // namespace editorstest
