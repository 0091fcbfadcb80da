// Objects and arrays that reach a path through a value whose kind the program does not declare: an
// untyped or Variant parameter, a function's Variant result, an element of a Variant array, a Variant
// variable, a with clause over one. Their members and elements are used as those of a typed value are, in
// all four languages.

#include "tests/report/script/RunFixture.h"

namespace scripttest {
namespace {

class LateValuesTest : public RunTest {};

TEST_F(LateValuesTest, ZododuVudizu)
{
    const std::string list = "var l: TStringList; m: TMemoryStream; r: Variant; a: array[2] of Variant; ";
    ExpectRuns("ZododuVudizu", {
        {"procedure Q(q: Variant); begin q.Add('x') end; " + list +
             "begin l := TStringList.Create; Q(l); Q(l); r := l.Count; l.Free end.",
         "r", "2"},
        {"function Second(q: Variant): Variant; begin Result := q[1] end; " + list +
             "begin a[1] := 7; r := Second(a) end.",
         "r", "7"},
        {"function Sum(q: Variant): Variant; begin q[0] := 5; Result := q[0] + q[1] end; " + list +
             "begin a[1] := 2; r := Sum(a) end.",
         "r", "7"},
        {list + "function G: Variant; begin Result := l end; "
                "begin l := TStringList.Create; l.Add('x'); r := G.Count * 10 + G().Count; l.Free end.",
         "r", "11"},
        {list + "begin l := TStringList.Create; a[0] := l; a[0].Add('x'); r := a[0].Count; l.Free end.", "r", "1"},
        {list + "begin l := TStringList.Create; r := l; with r do Add('y'); r := l.Count; l.Free end.", "r", "1"},
        // Bound for each class it meets: a list's Clear, then a stream's.
        {"procedure Empty(o: Variant); begin o.Clear end; " + list +
             "begin l := TStringList.Create; m := TMemoryStream.Create; l.Add('x'); m.Write('abc', 3); "
             "Empty(l); Empty(m); r := IntToStr(l.Count) + IntToStr(m.Size); l.Free; m.Free end.",
         "r", "00"},
        {"var m: array[3, 3] of Integer; r: Integer; begin m[2, 1] := 21; r := m[2][1] end.", "r", "21"},
    });
}

TEST_F(LateValuesTest, ZppEverav)
{
    ExpectRuns("Z++Everav", {
        {"void Q(Variant q) { q.Add(\"x\"); } TStringList l; int r; "
         "{ l = new TStringList; Q(l); Q(l); r = l.Count; l.Free; }",
         "r", "2"},
        {"Variant Second(Variant q) { return q[1]; } Variant a[3]; Variant r; { a[1] = 7; r = Second(a); }", "r", "7"},
        {"Variant Sum(Variant q) { q[0] = 5; return q[0] + q[1]; } Variant a[2]; Variant r; { a[1] = 2; r = Sum(a); }",
         "r", "7"},
        {"TStringList l; Variant G() { return l; } int r; "
         "{ l = new TStringList; l.Add(\"x\"); r = G().Count; l.Free; }",
         "r", "1"},
        {"TStringList l; Variant a[2]; int r; { l = new TStringList; a[0] = l; a[0].Add(\"x\"); r = a[0].Count; l.Free; }",
         "r", "1"},
    });
}

TEST_F(LateValuesTest, RorozEdedod)
{
    ExpectRuns("RorozEdedod", {
        {"Sub Q(q)\r\n  q.Add(\"x\")\r\nEnd Sub\r\nl = TStringList.Create\r\nQ(l)\r\nQ(l)\r\nr = l.Count\r\nl.Free\r\n",
         "r", "2"},
        {"Function Second(q)\r\n  Return q[1]\r\nEnd Function\r\nDim a[3]\r\na[1] = 7\r\nr = Second(a)\r\n", "r", "7"},
        {"Function Sum(q)\r\n  q[0] = 5\r\n  Return q[0] + q[1]\r\nEnd Function\r\nDim a[2]\r\na[1] = 2\r\nr = Sum(a)\r\n",
         "r", "7"},
        {"Function G\r\n  Return l\r\nEnd Function\r\nl = TStringList.Create\r\nl.Add(\"x\")\r\nr = G().Count\r\nl.Free\r\n",
         "r", "1"},
        {"Dim a[2]\r\nl = TStringList.Create\r\na[0] = l\r\na[0].Add(\"x\")\r\nr = a[0].Count\r\nl.Free\r\n", "r", "1"},
        {"l = TStringList.Create\r\nWith l\r\n  Add(\"y\")\r\nEnd With\r\nr = l.Count\r\nl.Free\r\n", "r", "1"},
        {"Dim m[3, 3]\r\nm[2, 1] = 21\r\nr = m[2][1]\r\n", "r", "21"},
    });
}

TEST_F(LateValuesTest, JScript)
{
    ExpectRuns("JScript", {
        {"function Q(q) { q.Add(\"x\"); } l = new TStringList; Q(l); Q(l); r = l.Count; l.Free();", "r", "2"},
        {"function Second(q) { return q[1]; } var a[3]; a[1] = 7; r = Second(a);", "r", "7"},
        {"function Sum(q) { q[0] = 5; return q[0] + q[1]; } var a[2]; a[1] = 2; r = Sum(a);", "r", "7"},
        {"function G() { return l; } l = new TStringList; l.Add(\"x\"); r = G().Count; l.Free();", "r", "1"},
        {"var a[2]; l = new TStringList; a[0] = l; a[0].Add(\"x\"); r = a[0].Count; l.Free();", "r", "1"},
        {"l = new TStringList; with (l) Add(\"y\"); r = l.Count; l.Free();", "r", "1"},
    });
}

// Two objects of one class, each owning a component of the same name: a path through a Variant reaches
// the component of the object it is given, the first one's or the second's, and the second's still when
// the first is gone.
TEST_F(LateValuesTest, AComponentOwnedUnderANameIsTheOneOfTheObjectGiven)
{
    const struct {
        const char* language;
        const char* text;
    } programs[] = {
        {"ZododuVudizu",
         "procedure Bump(o: Variant); begin o.Child.Tag := o.Child.Tag + 1 end;\r\n"
         "function TagOf(o: Variant): Integer; begin Result := o.Child.Tag end;\r\n"
         "var a, b, c: TComponent; r: String;\r\n"
         "begin\r\n"
         "  a := TComponent.Create(nil); c := TComponent.Create(a); c.Name := 'Child';\r\n"
         "  b := TComponent.Create(nil); c := TComponent.Create(b); c.Name := 'Child';\r\n"
         "  Bump(a); Bump(b); Bump(b); r := IntToStr(TagOf(a)) + IntToStr(TagOf(b));\r\n"
         "  a.Free; Bump(b); r := r + IntToStr(TagOf(b)); b.Free\r\n"
         "end."},
        {"Z++Everav",
         "void Bump(Variant o) { o.Child.Tag = o.Child.Tag + 1; }\r\n"
         "int TagOf(Variant o) { return o.Child.Tag; }\r\n"
         "TComponent a, b, c; String r;\r\n"
         "{ a = new TComponent(nil); c = new TComponent(a); c.Name = \"Child\";\r\n"
         "  b = new TComponent(nil); c = new TComponent(b); c.Name = \"Child\";\r\n"
         "  Bump(a); Bump(b); Bump(b); r = IntToStr(TagOf(a)) + IntToStr(TagOf(b));\r\n"
         "  a.Free; Bump(b); r = r + IntToStr(TagOf(b)); b.Free; }"},
        {"RorozEdedod",
         "Sub Bump(o)\r\n  o.Child.Tag = o.Child.Tag + 1\r\nEnd Sub\r\n"
         "Function TagOf(o)\r\n  Return o.Child.Tag\r\nEnd Function\r\n"
         "a = TComponent.Create(nil)\r\nc = TComponent.Create(a)\r\nc.Name = \"Child\"\r\n"
         "b = TComponent.Create(nil)\r\nc = TComponent.Create(b)\r\nc.Name = \"Child\"\r\n"
         "Bump(a)\r\nBump(b)\r\nBump(b)\r\nr = IntToStr(TagOf(a)) & IntToStr(TagOf(b))\r\n"
         "a.Free\r\nBump(b)\r\nr = r & IntToStr(TagOf(b))\r\nb.Free\r\n"},
        {"JScript",
         "function Bump(o) { o.Child.Tag = o.Child.Tag + 1; }\r\n"
         "function TagOf(o) { return o.Child.Tag; }\r\n"
         "a = new TComponent(nil); c = new TComponent(a); c.Name = \"Child\";\r\n"
         "b = new TComponent(nil); c = new TComponent(b); c.Name = \"Child\";\r\n"
         "Bump(a); Bump(b); Bump(b); r = IntToStr(TagOf(a)) + IntToStr(TagOf(b));\r\n"
         "a.Free(); Bump(b); r = r + IntToStr(TagOf(b)); b.Free();"},
    };
    for (const auto& program : programs)
        ExpectRuns(program.language, {{program.text, "r", "123"}});
    // An object of the class that owns no component of that name has none to give.
    ASSERT_TRUE(Compile("ZododuVudizu", "procedure Bump(o: Variant); begin o.Child.Tag := o.Child.Tag + 1 end;\r\n"
                                        "var a, b, c: TComponent; r: String;\r\n"
                                        "begin a := TComponent.Create(nil); c := TComponent.Create(a); c.Name := 'Child';\r\n"
                                        "  b := TComponent.Create(nil); Bump(a);\r\n"
                                        "  try Bump(b) except r := ExceptionMessage end; a.Free; b.Free end."))
        << script->ErrorText();
    script->Execute();
    EXPECT_EQ(rtl::VarToStr(Value("r")), "Undeclared identifier: 'Child'");
}

// An array held in an element of another is changed where it lies: "a[0][1] := 7" reads back 7, and the
// array it was copied from keeps its 5. The C-like languages read a[0][1] as a[0, 1]: an array declared
// with one dimension refuses it at that line, a Variant's reaches into the element.
TEST_F(LateValuesTest, AWriteIntoAnArrayHeldInAnElementGoesThrough)
{
    ExpectRuns("ZododuVudizu", {
        {"var a, b: array[0..1] of Variant; r: String; "
         "begin b[1] := 5; a[0] := b; a[0][1] := 7; r := IntToStr(a[0][1]) + IntToStr(b[1]) end.",
         "r", "75"},
        {"var a: array[0..1] of Variant; v: Variant; r: String; "
         "begin v := VarArrayCreate([0, 1], varVariant); v[1] := VarArrayCreate([0, 2], varVariant); a[0] := v; "
         "a[0][1][2] := 9; a[0][1][2] := a[0][1][2] + 1; r := IntToStr(a[0][1][2]) end.",
         "r", "10"},
    });
    ExpectRuns("RorozEdedod", {
        {"Dim a[2]\r\nDim b[2]\r\nb[1] = 5\r\na[0] = b\r\na[0][1] = 7\r\nr = IntToStr(a[0][1]) & IntToStr(b[1])\r\n", "r", "75"},
    });
    ExpectRuns("Z++Everav", {
        {"Variant a, b; String r; { a = VarArrayCreate([0, 1], varVariant); b = VarArrayCreate([0, 1], varVariant); "
         "b[1] = 5; a[0] = b; a[0][1] = 7; r = VarToStr(a[0][1]) + VarToStr(b[1]) + IntToStr(VarType(a[0])); }",
         "r", "758204"},
    });
    ExpectRuns("JScript", {
        {"a = VarArrayCreate([0, 1], varVariant); b = VarArrayCreate([0, 1], varVariant); "
         "b[1] = 5; a[0] = b; a[0][1] = 7; r = VarToStr(a[0][1]) + VarToStr(b[1]) + IntToStr(VarType(a[0]));",
         "r", "758204"},
    });
    ExpectCompileErrors("Z++Everav", {{"Variant a[2], b[2];\r\n{ a[0] = b;\r\n  a[0][1] = 7; }",
                                       "Too many actual parameters at 3:5"}});
    ExpectCompileErrors("JScript", {{"var a[2]; var b[2];\r\na[0] = b;\r\na[0][1] = 7;",
                                     "Too many actual parameters at 3:3"}});
}

// Nil, and a number that is no object, are no value a member can be found on: the run says so and the
// script's handler can catch it.
TEST_F(LateValuesTest, AValueWithoutMembersStopsTheRun)
{
    for (const char* value : {"nil", "5"}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(Compile("ZododuVudizu", std::string("procedure Q(q: Variant); begin q.Add('x') end; var r: String; "
                                                        "begin try Q(") +
                                                value + ") except r := ExceptionMessage end end."))
            << script->ErrorText();
        script->Execute();
        EXPECT_EQ(rtl::VarToStr(Value("r")), "Invalid object reference");
    }
}

}  // namespace
}  // namespace scripttest
