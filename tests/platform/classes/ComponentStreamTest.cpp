/*
 * Checks the binary form of component trees in three ways: writing a sample tree and reading it
 * back, storing only the differences from an ancestor, and feeding the reader cut, altered or
 * hand-made bytes. The fixture's Write and Read each use a memory stream of their own, so data
 * passes between them as a std::string that may hold zero bytes. A failed read must leave no
 * component behind; the tests measure this through the shared counter TNode::live, which the
 * fixture records before a test and compares after it. FaultLog acts as the reader's error handler
 * and decides whether a damaged property is skipped or ends the read.
 */
#include "SampleComponents.h"

#include "platform/classes/Classes.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Errors.h"
#include "platform/classes/TextForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using classes::TComponent;
using sample::TItem;
using sample::TNode;
using sample::TShade;

// The damaged properties a reader reported, skipped or not as the test says.
struct FaultLog {
    // The answer given to the reader: true drops the damaged property and goes on, false lets the
    // read fail with that property's error.
    bool skip = true;
    std::vector<std::string> messages;
    // Bound to the reader's OnError by pointer, so the log must outlive the read. The message is
    // stored before answering, so a refused fault is in the log too.
    bool Fault(classes::TReader&, const std::string& message)
    {
        messages.push_back(message);
        return skip;
    }
};

// Gives each test a fresh start of the class library and a leak check at its end, along with the
// helpers that turn a tree into bytes and back.
class ComponentStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        classes::initialize();
        sample::RegisterSamples();
        // Taken before the test body creates anything, so TearDown can compare against it even if
        // other components were already alive.
        liveBefore_ = TNode::live;
    }
    void TearDown() override
    {
        // The test body's locals are destroyed before TearDown runs, so trees held by unique_ptr
        // are already gone here and whatever is still counted was leaked.
        EXPECT_EQ(TNode::live, liveBefore_) << "components left behind";
        classes::finalize();
    }

    // Tests that hold no tree of their own compare with this directly after a failed read; those
    // that keep a BuildTree result expect its four nodes instead.
    int liveBefore_ = 0;

    // Without an ancestor the whole tree is stored; with one, only what differs from it. Neither
    // tree changes owner, so the caller still has to free both.
    static std::string Write(TComponent* root, TComponent* ancestor = nullptr)
    {
        rtl::TMemoryStream stream;
        classes::TWriter writer(stream);
        writer.WriteDescendent(root, ancestor);
        return sample::Bytes(stream);
    }

    // With no root given, the reader creates one and the caller owns the result, hence the
    // unique_ptr or delete around the calls. With a root given, the data is read into it and
    // ownership stays where it was. Exceptions pass through to the test.
    static TNode* Read(const std::string& bytes, TComponent* root = nullptr, FaultLog* faults = nullptr)
    {
        rtl::TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
        // Writing left the position at the end of the stream; without this step the reader would
        // find no data.
        stream.SetPosition(0);
        classes::TReader reader(stream);
        if (faults)
            reader.OnError = rtl::MethodOf<&FaultLog::Fault>(faults);
        return static_cast<TNode*>(reader.ReadRootComponent(root));
    }

    // A root with every kind of property set away from its default, two children and a grandchild;
    // First refers to Second, which is stored after it, and its event is bound to the root.
    static std::unique_ptr<TNode> BuildTree()
    {
        auto root = std::make_unique<TNode>(nullptr);
        root->SetName("Root");
        // The numbers lie where a wrong width or sign would show: 200 does not fit a signed byte,
        // 60000 is above 32767, 4000000000 is above 2147483647, and -9000000000 needs more than 32
        // bits.
        root->small = -5;
        root->byte = 200;
        root->shortValue = -30000;
        root->word = 60000;
        root->count = 123456;
        root->cardinal = 4000000000u;
        root->big = -9000000000LL;
        root->letter = 'Z';
        root->wideLetter = u'\u0416';
        root->enabled = false;
        root->shade = TShade::Blue;
        // Bits 0 and 2 give 1 + 4 = 5, the value the round trip test expects.
        root->shades = 1u << 0 | 1u << 2;
        root->ratio = 0.25f;
        // One third has no exact binary form, so the later comparison with == passes only if the
        // stored value keeps full double precision.
        root->scale = 1.0 / 3.0;
        root->extended = 2.5e300;
        root->price = rtl::Currency::FromScaled(123456789);
        root->stamp = 45000.75;
        // 300 characters are more than a one-byte length can count, so this caption needs a longer
        // string form than the short names do.
        root->caption = std::string(300, 'x');
        root->wideCaption = u"wide \u20AC";
        root->code = "CODE";
        root->data = rtl::Variant(std::string("variant text"));
        root->Font()->name = "Courier New";
        root->Font()->size = 10;
        root->Frame()->LeftLine()->width = 3;
        root->Frame()->shade = TShade::Green;
        auto* item = static_cast<TItem*>(root->Items()->Add());
        item->caption = "first item";
        item->value = 7;
        static_cast<TItem*>(root->Items()->Add())->caption = "second item";
        root->Lines()->Add("one");
        root->Lines()->Add("two");
        // The explicit length of 10 is needed because the data begins with a zero byte; built from
        // the pointer alone, the string would be empty.
        root->blob = std::string("\0\1\2binary\xff", 10);
        root->numbers = {1, 300, -70000};

        auto* first = new TNode(root.get());
        first->SetName("First");
        first->parent = root.get();
        first->caption = "first";
        auto* second = new TNode(root.get());
        second->SetName("Second");
        second->parent = root.get();
        second->caption = "second";
        second->data = rtl::Variant(std::int32_t(42));
        // Owner and parent differ on purpose: the root owns all three nodes, while Inner's parent
        // is First. The reader has to restore both relations.
        auto* inner = new TNode(root.get());
        inner->SetName("Inner");
        inner->parent = first;
        inner->caption = "inner";
        // Set only now because Second has to exist first. In the stored data the order is the
        // other way round, so the reader meets the name Second before the component.
        first->buddy = second;
        first->onChange = rtl::MethodOf<&TNode::Clicked>(root.get());
        return root;
    }
};

TEST_F(ComponentStream, TreeRoundTripsUnchanged)
{
    auto tree = BuildTree();
    std::string bytes = Write(tree.get());
    std::unique_ptr<TNode> copy(Read(bytes));
    // Comparing the complete bytes also covers values that have no check of their own below, such
    // as shortValue, count and the font size.
    EXPECT_EQ(Write(copy.get()), bytes);

    EXPECT_EQ(copy->Name(), "Root");
    EXPECT_EQ(copy->small, -5);
    EXPECT_EQ(copy->byte, 200);
    EXPECT_EQ(copy->word, 60000);
    EXPECT_EQ(copy->cardinal, 4000000000u);
    EXPECT_EQ(copy->big, -9000000000LL);
    EXPECT_EQ(copy->letter, 'Z');
    EXPECT_EQ(copy->wideLetter, u'\u0416');
    EXPECT_FALSE(copy->enabled);
    EXPECT_EQ(copy->shade, TShade::Blue);
    EXPECT_EQ(copy->shades, 5u);
    EXPECT_EQ(copy->ratio, 0.25f);
    EXPECT_EQ(copy->scale, 1.0 / 3.0);
    EXPECT_EQ(copy->extended, 2.5e300);
    EXPECT_EQ(copy->price.scaled, 123456789);
    EXPECT_EQ(copy->stamp, 45000.75);
    EXPECT_EQ(copy->caption, std::string(300, 'x'));
    EXPECT_EQ(copy->wideCaption, u"wide \u20AC");
    EXPECT_EQ(copy->code.Str(), "CODE");
    EXPECT_EQ(copy->data.Type(), rtl::varString);
    EXPECT_EQ(copy->data.ToString(), "variant text");
    EXPECT_EQ(copy->Font()->name, "Courier New");
    EXPECT_EQ(copy->Frame()->LeftLine()->width, 3);
    EXPECT_EQ(copy->Frame()->shade, TShade::Green);
    ASSERT_EQ(copy->Items()->Count(), 2);
    EXPECT_EQ(static_cast<TItem*>(copy->Items()->Items(0))->value, 7);
    EXPECT_EQ(static_cast<TItem*>(copy->Items()->Items(1))->caption, "second item");
    // Text ends each line with a carriage return and line feed, the last one included, so two
    // entries give two line ends.
    EXPECT_EQ(copy->Lines()->Text(), "one\r\ntwo\r\n");
    EXPECT_EQ(copy->blob, std::string("\0\1\2binary\xff", 10));
    EXPECT_EQ(copy->numbers, (std::vector<int>{1, 300, -70000}));

    auto* first = static_cast<TNode*>(copy->FindComponent("First"));
    auto* second = static_cast<TNode*>(copy->FindComponent("Second"));
    auto* inner = static_cast<TNode*>(copy->FindComponent("Inner"));
    // Stops the test here if a child is missing, since the lines below dereference all three
    // pointers.
    ASSERT_TRUE(first && second && inner);
    EXPECT_EQ(first->parent, copy.get());
    EXPECT_EQ(inner->parent, first);
    EXPECT_EQ(inner->Owner(), copy.get());
    EXPECT_EQ(first->buddy, second);
    EXPECT_EQ(second->data.ToInteger(), 42);
    // Calling the event shows where it is bound: the click must reach the copy's root, not the
    // root of the tree that was written.
    first->onChange(first);
    EXPECT_EQ(copy->clicks, 1);
    EXPECT_EQ(copy->lastSender, first);
}

TEST_F(ComponentStream, LoadedRunsOncePerComponentAfterEverythingIsRead)
{
    auto tree = BuildTree();
    std::unique_ptr<TNode> copy(Read(Write(tree.get())));
    // The root is not among its own components, so it is put in first; with the three owned nodes
    // the list holds four.
    std::vector<TNode*> nodes{copy.get()};
    for (int i = 0; i < copy->ComponentCount(); ++i)
        nodes.push_back(static_cast<TNode*>(copy->Components(i)));
    for (TNode* node : nodes) {
        SCOPED_TRACE(node->Name());
        EXPECT_EQ(node->loadedCalls, 1);
        EXPECT_TRUE(node->treeCompleteAtLoad);
        EXPECT_FALSE(node->HasState(classes::csLoading | classes::csReading));
    }
    // First is stored before Second, so its reference cannot be resolved while First itself is
    // being read. It has to be resolved before Loaded is called, not merely by the end of the
    // read.
    EXPECT_TRUE(static_cast<TNode*>(copy->FindComponent("First"))->buddyResolvedAtLoad);
}

TEST_F(ComponentStream, DefaultsAreNotWritten)
{
    TNode plain(nullptr);
    // The node has only a name. The expected bytes still contain a few properties, Font.Name among
    // them, because those are stored even when nobody has changed them. The literals hold zero
    // bytes, so each needs its length, for example 4 + 1 + 5 + 1 + 5 = 16 for the first.
    plain.SetName("Plain");
    // Signature, class, name, the properties stored without a default (Small, Byte, Short, Word)
    // and the two list ends.
    std::string expected = std::string("RVF0\x05TNode\x05Plain", 16)
        + std::string("\x05Small\x02\x00\x04\x42yte\x02\x00\x05Short\x02\x00\x04Word\x02\x00", 30)
        + std::string("\x09" "Font.Name\x06\x05" "Arial", 17) + std::string("\x00\x00", 2);
    EXPECT_EQ(Write(&plain), expected);
}

TEST_F(ComponentStream, AgainstAnAncestorOnlyTheDifferencesAreWritten)
{
    auto tree = BuildTree();
    std::string ancestorBytes = Write(tree.get());
    // Ancestor and descendant are read from the same bytes and so start out equal; the differences
    // are exactly the edits made below.
    std::unique_ptr<TNode> ancestor(Read(ancestorBytes));
    std::unique_ptr<TNode> descendant(Read(ancestorBytes));
    descendant->count = 99;
    static_cast<TNode*>(descendant->FindComponent("Second"))->caption = "changed";
    auto* added = new TNode(descendant.get());
    added->SetName("Added");
    added->parent = descendant.get();
    added->caption = "added";

    std::string diff = Write(descendant.get(), ancestor.get());
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the C of Count would become part of the escape.
    EXPECT_NE(diff.find("\x05""Count"), std::string::npos);
    EXPECT_NE(diff.find("changed"), std::string::npos);
    std::size_t addedAt = diff.find("\x05""Added");
    // Without this stop, a missing name would make substr return the whole of diff, and the search
    // below would run over the wrong text.
    ASSERT_NE(addedAt, std::string::npos);
    // Before the new component, nothing the ancestor already holds.
    std::string inherited = diff.substr(0, addedAt);
    for (const char* unchanged : {"Small", "Font.Name", "Items", "Lines.Strings", "Blob", "Numbers", "Inner",
                                  "First", "OnChange", "Buddy", "variant text"})
        EXPECT_EQ(inherited.find(unchanged), std::string::npos) << unchanged;

    // The ancestor's data and then the differences give the descendant again.
    std::unique_ptr<TNode> rebuilt(Read(ancestorBytes));
    // Applies the differences on top of the inherited state. The tree still belongs to rebuilt, so
    // the returned pointer is not needed.
    Read(diff, rebuilt.get());
    EXPECT_EQ(Write(rebuilt.get()), Write(descendant.get()));
    // Against itself: only the root's header.
    EXPECT_EQ(Write(descendant.get(), descendant.get()), std::string("RVF0\xF1\x05TNode\x04Root\0\0", 18));
}

TEST_F(ComponentStream, MovedInheritedChildrenKeepTheirNewPlace)
{
    auto tree = BuildTree();
    std::string ancestorBytes = Write(tree.get());
    std::unique_ptr<TNode> ancestor(Read(ancestorBytes));
    std::unique_ptr<TNode> descendant(Read(ancestorBytes));
    // Second moves from index 1 to 0, which pushes First from 0 to 1. Inner keeps index 2, so it
    // is not looked for in the differences.
    descendant->FindComponent("Second")->SetComponentIndex(0);
    std::string diff = Write(descendant.get(), ancestor.get());
    // Both children moved; neither has another change.
    EXPECT_NE(diff.find("\xF3\x02\x00\x05TNode\x06Second\0\0"s), std::string::npos);
    // The searched text runs on through the two zero bytes after the name, so a property written
    // for this child would break the match. The two records also differ in one byte, 0 for Second
    // and 1 for First, in line with their new indexes.
    EXPECT_NE(diff.find("\xF3\x02\x01\x05TNode\x05""First\0\0"s), std::string::npos);
    std::unique_ptr<TNode> rebuilt(Read(ancestorBytes));
    Read(diff, rebuilt.get());
    EXPECT_EQ(rebuilt->Components(0)->Name(), "Second");
    // Equal bytes show that the new order was restored without losing any inherited value.
    EXPECT_EQ(Write(rebuilt.get()), Write(descendant.get()));
}

// Finds inherited components that the root does not own, as a report looks among its objects.
struct AncestorFinder {
    // The reader holds a pointer to the finder, so changing this field between two reads changes
    // the answer the same reader gets.
    TNode* found = nullptr;
    TComponent* Find(classes::TReader&, const std::string& name) { return name == "Kept" ? found : nullptr; }
};

TEST_F(ComponentStream, InheritedComponentsMissingFromTheOwnerAreAskedFor)
{
    // The root's data names a child Kept as inherited, yet the root used below owns no such
    // component. The s suffix keeps the zero bytes inside the literals.
    std::string bytes = "RVF0\x05TNode\x04Root\0"s + "\xF1\x05TNode\x04Kept\x07""Caption\x06\x01k\0\0"s + "\0"s;
    TNode root(nullptr);
    TNode kept(nullptr);
    AncestorFinder finder{&kept};
    rtl::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream.SetPosition(0);
    classes::TReader reader(stream);
    reader.OnAncestorNotFound = rtl::MethodOf<&AncestorFinder::Find>(&finder);
    reader.ReadRootComponent(&root);
    // The values went into the component the handler supplied, and it was finished with one Loaded
    // call although the root does not own it.
    EXPECT_EQ(kept.caption, "k");
    EXPECT_EQ(kept.loadedCalls, 1);

    // From here the handler answers null for Kept as well, so the same bytes must now fail. The
    // stream is rewound because the first read used it up.
    finder.found = nullptr;
    stream.SetPosition(0);
    try {
        reader.ReadRootComponent(&root);
        ADD_FAILURE();
    } catch (const rtl::EReadError& e) {
        EXPECT_EQ(e.Message(), "Ancestor for 'Kept' not found");
    }
}

TEST_F(ComponentStream, TruncatedDataFailsAndLeavesNothing)
{
    auto tree = BuildTree();
    std::string bytes = Write(tree.get());
    // Tries every proper prefix, from empty data up to all but the last byte, so a cut falls
    // inside each kind of value and between components too.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_THROW(Read(bytes.substr(0, size)), rtl::Exception);
        // The four nodes are the tree built above: the root and its three children. Anything more
        // is a piece of a half-read tree. The assertion ends the loop at the first leak.
        ASSERT_EQ(TNode::live, 1 + 3);
    }
}

TEST_F(ComponentStream, AlteredDataFailsCleanlyOrReads)
{
    auto tree = BuildTree();
    std::string bytes = Write(tree.get());
    int failures = 0;
    int skipped = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // Five values are tried at each position. One may equal the byte already there, in which
        // case the read simply succeeds.
        for (unsigned char value : {0x00, 0x07, 0x0E, 0x7F, 0xFF}) {
            SCOPED_TRACE(testing::Message() << "at " << at << " value " << int(value));
            std::string altered = bytes;
            altered[at] = char(value);
            bool failed = false;
            try {
                // A successful read hands over a new tree, which must be freed at once so that the
                // count below is right for both outcomes.
                delete Read(altered);
            } catch (const rtl::Exception&) {
                failed = true;
                ++failures;
            }
            ASSERT_EQ(TNode::live, 4);
            // Read again skipping damaged properties: it fails only where the plain read did, and reads what
            // the plain read refused only by naming each property it skipped.
            FaultLog faults;
            bool failedSkipping = false;
            try {
                delete Read(altered, nullptr, &faults);
            } catch (const rtl::Exception&) {
                failedSkipping = true;
            }
            ASSERT_EQ(TNode::live, 4);
            // If the plain read succeeded, the skipping read must succeed too and report nothing:
            // the handler may not be called for good data.
            ASSERT_TRUE(failed || (!failedSkipping && faults.messages.empty()));
            // If only the skipping read succeeded, at least one property must have been reported,
            // so data is never dropped silently.
            ASSERT_TRUE(failedSkipping || !failed || !faults.messages.empty());
            for (const std::string& message : faults.messages)
                ASSERT_EQ(message.rfind("Error reading ", 0), 0u) << message;
            // Counts the alterations that only the skipping read survived. The final check needs
            // at least one, or the handler path would have gone untested.
            skipped += failed && !failedSkipping;
        }
    }
    // With five tries for each byte, this asks that on average more than one of them fails, which
    // guards against a reader that accepts nearly anything.
    EXPECT_GT(failures, int(bytes.size()));
    EXPECT_GT(skipped, 0);
}

TEST_F(ComponentStream, ReadingIntoAnExistingRootUndoesWhatItCreated)
{
    auto tree = BuildTree();
    std::string bytes = Write(tree.get());
    TNode root(nullptr);
    // Only the last byte is missing, so the failure comes after the children have been created.
    // That makes this the case with the most to undo.
    EXPECT_THROW(Read(bytes.substr(0, bytes.size() - 1), &root), rtl::EReadError);
    // The children are gone, but the root belongs to the caller and must survive without its
    // reading states.
    EXPECT_EQ(root.ComponentCount(), 0);
    EXPECT_FALSE(root.HasState(classes::csLoading | classes::csReading));
}

TEST_F(ComponentStream, DamagedDataGivesTheLibraryMessages)
{
    struct Case {
        std::string bytes;
        const char* message;
    };
    // A valid start that stops right after the root's name. On its own it fails as truncated; the
    // other cases append the damage to it.
    const std::string head("RVF0\x05TNode\x04Root", 15);
    const Case cases[] = {
        {"TPF1", "Invalid stream format"},
        {head, "Stream read error"},
        {std::string("RVF0\x06TOther\x04Root", 16), "Class TOther not found"},
        {head + std::string("\x05""Count\x06\x01x\0\0", 11), "Error reading Root.Count: Invalid property value"},
        {head + std::string("\x05Shade\x07\x06shPink\0\0", 16), "Error reading Root.Shade: Invalid property value"},
        {head + std::string("\x05Small\x03\x00\x01\0\0", 11), "Error reading Root.Small: Invalid property value"},
        {head + std::string("\x04Nope\x02\x01\0\0", 9), "Error reading Root.Nope: Property Nope does not exist"},
        {head + std::string("\x08OnChange\x07\x04Gone\0\0", 17), "Error reading Root.OnChange: Method Gone not found"},
        {head + std::string("\x07""Caption\x0C\xFF\xFF\xFF\x7Fx\0\0", 17), "Error reading Root.Caption: Stream read error"},
        {head + std::string("\x04""Blob\x0A\x10\x00\x00\x00xy\0\0", 15), "Error reading Root.Blob: Stream read error"},
        {head + std::string("\x05""Count\x16\0\0", 9), "Error reading Root.Count: Invalid property value"},
        // Children nested deeper than any stored window: damaged, and no stack overflow.
        {head + "\0"s + [] {
             std::string nested;
             // Each pass adds eight bytes that open a child inside the previous one and close
             // none, 800,000 bytes in all. The expected message shows that a depth limit stops the
             // read: running out of data would give "Stream read error" instead.
             for (int i = 0; i < 100000; ++i)
                 nested += "\x05TNode\x00\x00"s;
             return nested;
         }(),
         "Invalid property value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            delete Read(c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

// A root whose damaged line stands between good properties, with a child after it.
std::string TreeWithDamage(const std::string& damage)
{
    // The damage must be complete lines, each with its line end, because it is pasted between the
    // root's properties. Several properties already have values before it, so a case can damage a
    // second assignment and check that the first one stays. Count, Font.Size and the child come
    // later and show whether the reader found its place again.
    return classes::ObjectTextToBinary("object Root: TNode\n"
                                       "  Caption = 'before'\n"
                                       "  Limit = 4\n"
                                       "  Numbers = (\n    5\n    6)\n"
                                       "  Lines.Strings = (\n    'kept')\n"
                                       "  Items = <\n"
                                       "    item\n      Caption = 'one'\n      Value = 1\n    end\n"
                                       "    item\n      Caption = 'two'\n    end>\n" +
                                       damage +
                                       "  Count = 7\n"
                                       "  Font.Size = 12\n"
                                       "  object Child: TNode\n"
                                       "    Caption = 'child'\n"
                                       "  end\n"
                                       "end\n");
}

TEST_F(ComponentStream, ADamagedPropertyIsSkippedWhenTheHandlerAgreesAndTheRestLoads)
{
    struct Case {
        std::string damage;
        std::string message;
        // What the damaged property holds afterwards: what it had, or what the rest of its value gave.
        std::function<bool(const TNode&)> kept;
    };
    // The surrounding text never sets Shade, so Red is simply what a new node holds.
    const auto shadeKept = [](const TNode& n) { return n.shade == TShade::Red; };
    const Case cases[] = {
        {"  Shade = 7\n", "Error reading Root.Shade: Invalid property value", shadeKept},
        {"  Shade = shPink\n", "Error reading Root.Shade: Invalid property value", shadeKept},
        {"  Small = 300\n", "Error reading Root.Small: Invalid property value",
         [](const TNode& n) { return n.small == 0; }},
        {"  Count = 'x'\n", "Error reading Root.Count: Invalid property value", nullptr},
        {"  Data = (\n    1)\n", "Error reading Root.Data: Invalid property value",
         [](const TNode& n) { return n.data.IsEmpty(); }},
        {"  Nope = (\n    1\n    (\n      'deep'))\n", "Error reading Root.Nope: Property Nope does not exist",
         nullptr},
        {"  Font.Colour = <\n    item\n      Caption = 'x'\n    end>\n",
         "Error reading Root.Font.Colour: Property Font.Colour does not exist", nullptr},
        {"  OnChange = Gone\n", "Error reading Root.OnChange: Method Gone not found",
         [](const TNode& n) { return !n.onChange; }},
        {"  Limit = -1\n", "Error reading Root.Limit: The limit cannot be negative",
         [](const TNode& n) { return n.Limit() == 4; }},
        {"  Numbers = (\n    1\n    'two')\n", "Error reading Root.Numbers: Invalid property value",
         [](const TNode& n) { return n.numbers == std::vector<int>{5, 6}; }},
        {"  Lines.Strings = (\n    'a'\n    2)\n", "Error reading Root.Lines.Strings: Invalid property value",
         [](const TNode& n) { return n.Lines()->Count() == 1 && n.Lines()->Strings(0) == "kept"; }},
        {"  Frame.LeftLine.Width = {\n    00FF}\n", "Error reading Root.Frame.LeftLine.Width: Invalid property value",
         [](const TNode& n) { return n.Frame()->LeftLine()->width == 1; }},
        // Inside a collection the item's property is skipped and the items go on.
        {"  Items = <\n    item\n      Value = 'x'\n      Caption = 'first'\n    end\n"
         "    item\n      Caption = 'second'\n    end>\n",
         "Error reading Root.Items: Error reading Root.Value: Invalid property value",
         [](const TNode& n) {
             // The value is 0 and not the 1 set by the earlier Items, so the items were built
             // anew. The caption after the bad value is still read, which shows that just the one
             // property was skipped.
             const auto* first = static_cast<const TItem*>(n.Items()->Items(0));
             const auto* second = static_cast<const TItem*>(n.Items()->Items(1));
             return first->caption == "first" && first->value == 0 && second->caption == "second";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        const std::string bytes = TreeWithDamage(c.damage);
        // First without a handler: the same damage must then end the read, with the very message
        // the handler would be given.
        try {
            delete Read(bytes);
            ADD_FAILURE() << "no error without a handler";
        } catch (const rtl::EReadError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        ASSERT_EQ(TNode::live, liveBefore_);

        FaultLog faults;
        std::unique_ptr<TNode> root(Read(bytes, nullptr, &faults));
        // Exactly one report is expected. More would mean that the reader lost its place after the
        // skip and took good data for damaged.
        EXPECT_EQ(faults.messages, std::vector<std::string>{c.message});
        // Cases with no predicate have nothing to check. For Count this is because the later
        // "Count = 7" overwrites whatever the damage left.
        if (c.kept) {
            EXPECT_TRUE(c.kept(*root)) << "the damaged property keeps what it had";
        }
        EXPECT_EQ(root->caption, "before");
        EXPECT_EQ(root->count, 7);
        EXPECT_EQ(root->Font()->size, 12);
        ASSERT_EQ(root->Items()->Count(), 2);
        ASSERT_EQ(root->ComponentCount(), 1);
        auto* child = static_cast<TNode*>(root->Components(0));
        EXPECT_EQ(child->caption, "child");
        EXPECT_EQ(child->loadedCalls, 1);
        EXPECT_EQ(root->loadedCalls, 1);
        EXPECT_FALSE(root->HasState(classes::csLoading | classes::csReading));
    }
}

TEST_F(ComponentStream, EachDamagedPropertyIsReportedInOrderAndARefusingHandlerEndsTheReadAtTheFirst)
{
    const std::string bytes = TreeWithDamage("  Shade = 7\n"
                                             "  Items = <\n    item\n      Value = 'x'\n    end\n    item\n"
                                             "      Value = 'y'\n    end>\n"
                                             "  Limit = -1\n");
    FaultLog skipping;
    std::unique_ptr<TNode> root(Read(bytes, nullptr, &skipping));
    // Both faulty items give the same text because the message does not carry the item's index.
    // Limit is reported last, so neither Shade nor the collection ended the read.
    EXPECT_EQ(skipping.messages, (std::vector<std::string>{
                                     "Error reading Root.Shade: Invalid property value",
                                     "Error reading Root.Items: Error reading Root.Value: Invalid property value",
                                     "Error reading Root.Items: Error reading Root.Value: Invalid property value",
                                     "Error reading Root.Limit: The limit cannot be negative",
                                 }));
    EXPECT_EQ(root->Items()->Count(), 2);
    EXPECT_EQ(root->count, 7);

    // A refusal within a collection is not asked again by the collection's property.
    for (const std::string damage : {"  Shade = 7\n", "  Items = <\n    item\n      Value = 'x'\n    end>\n"}) {
        SCOPED_TRACE(damage);
        // The first member is skip, so this log refuses every fault.
        FaultLog refusing{false, {}};
        TNode into(nullptr);
        EXPECT_THROW(Read(TreeWithDamage(damage), &into, &refusing), rtl::EReadError);
        // One message means that the read stopped at the first fault and that the error was not
        // offered to the handler a second time on its way out.
        EXPECT_EQ(refusing.messages.size(), 1u);
        EXPECT_EQ(into.ComponentCount(), 0);
        EXPECT_FALSE(into.HasState(classes::csLoading | classes::csReading));
    }
}

TEST_F(ComponentStream, ABrokenStructureEndsTheReadWithoutAskingTheHandler)
{
    const std::string head("RVF0\x05TNode\x04Root", 15);
    // "Invalid property value" appears here as well as among the skippable faults, so the message
    // does not decide. What counts is whether the reader can step over the bad value and find the
    // next property.
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"TPF1", "Invalid stream format"},
        {head, "Stream read error"},
        {std::string("RVF0\x06TOther\x04Root", 16), "Class TOther not found"},
        {head + "\0\x06TOther\x05" "Child\0\0\0"s, "Class TOther not found"},
        {head + std::string("\x07""Caption\x0C\xFF\xFF\xFF\x7Fx\0\0", 17), "Error reading Root.Caption: Stream read error"},
        {head + std::string("\x04""Blob\x0A\x10\x00\x00\x00xy\0\0", 15), "Error reading Root.Blob: Stream read error"},
        {head + std::string("\x05""Count\x16\0\0", 9), "Error reading Root.Count: Invalid property value"},
        {head + std::string("\x04Nope\x01\x02\x01\x16\0\0\0", 12),
         "Error reading Root.Nope: Property Nope does not exist"},
        {head + std::string("\x05Items\x0E\x01\x05Value\x16\0\0\0\0", 19),
         "Error reading Root.Items: Error reading Root.Value: Invalid property value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        FaultLog faults;
        try {
            delete Read(c.bytes, nullptr, &faults);
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // A handler willing to skip was attached, yet it must not have been asked.
        EXPECT_TRUE(faults.messages.empty());
        EXPECT_EQ(TNode::live, liveBefore_);
    }
}

TEST_F(ComponentStream, ReferencesByOwnerPathWaitForTheirRoot)
{
    std::unique_ptr<TNode> other;
    // The lambda holds other by reference, so it finds nothing during the read and finds the root
    // once other is filled. It must be unregistered before other goes out of scope.
    int finder = classes::RegisterFindGlobalComponent(
        [&](std::string_view name) -> TComponent* { return other && name == "Other" ? other.get() : nullptr; });
    std::string bytes = std::string("RVF0\x05TNode\x04Root", 15)
        + std::string("\x05""Buddy\x07\x0cOther.Target", 20) + std::string("\x07""Caption\x06\x01r\0\0", 13);
    std::unique_ptr<TNode> root(Read(bytes));
    EXPECT_EQ(root->buddy, nullptr);
    // An unknown root is no error: the read succeeds, and the reference stays empty and is kept
    // for a later attempt.
    EXPECT_EQ(classes::PendingFixupCount(), 1);

    other = std::make_unique<TNode>(nullptr);
    other->SetName("Other");
    auto* target = new TNode(other.get());
    target->SetName("Target");
    // Creating the components does not fill the reference by itself; this call looks the waiting
    // paths up again.
    classes::GlobalFixupReferences();
    EXPECT_EQ(root->buddy, target);
    EXPECT_EQ(classes::PendingFixupCount(), 0);

    // The reference is written back as the same path, and dropped when the target goes.
    EXPECT_NE(Write(root.get()).find("Other.Target"), std::string::npos);
    // Deleting Other also deletes Target, which it owns. The root has a different owner, so
    // clearing buddy depends on a notification between the two trees.
    other.reset();
    EXPECT_EQ(root->buddy, nullptr);
    classes::UnregisterFindGlobalComponent(finder);
}

}  // namespace
