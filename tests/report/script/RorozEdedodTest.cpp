// Programs of the RorozEdedod grammar with the XML programs its rules give, written from the rules.
#include "tests/report/script/ScriptFixture.h"

namespace {

using scripttest::ScriptTest;

// Each expected string is a program's tree in one line, children in brackets and in source order.
// The statements sit in one compoundstmt under program, even when there is a single one. A
// procedure or function carries its own compoundstmt followed by an exit node, and that exit is
// there even after a body that ends in Return.
TEST_F(ScriptTest, RorozEdedodDeclarations)
{
    // A type belongs to the one name before As: in "Dim a, b As Integer" only b gets type=Integer
    // and a stays bare. ByRef gives a varparams node placed before its var, not around it, while
    // ByVal leaves no trace. A default value becomes the same init that a Dim gives. Comments add
    // no nodes, and "1 + _" joined with the next line is one expression.
    ExpectPrograms("RorozEdedod", {
        {"Imports \"a\", \"b\"\r\n", "program(compoundstmt(uses uses))"},
        {"Dim a, b As Integer, c[3] As String = \"x\", d[1, 2], e = 5\r\n",
         "program(compoundstmt(var(ident=a) var(ident=b type=Integer) var(ident=c array(dim(expr(number=3))) "
         "type=String init(expr(string='x'))) var(ident=d array(dim(expr(number=1)) dim(expr(number=2)))) "
         "var(ident=e init(expr(number=5)))))"},
        {"Sub P(ByRef a, ByVal b As Integer, c = 1)\r\n  a = b\r\nEnd Sub\r\n"
         "Function F(x) As Boolean\r\n  Return x > 0\r\nEnd Function\r\n",
         "program(compoundstmt(procedure(name=P parameters(varparams var(ident=a) var(ident=b type=Integer) "
         "var(ident=c init(expr(number=1)))) compoundstmt(assignstmt(dsgn(node=a) expr(dsgn(node=b)))) exit) "
         "function(name=F parameters(var(ident=x)) type=Boolean compoundstmt(return(expr(dsgn(node=x) op=> "
         "number=0))) exit)))"},
        // The wrapper of a report expression, as a script's lines give it.
        {"function fr3f1\r\nreturn 1 + 2\r\nend function\r\n",
         "program(compoundstmt(function(name=fr3f1 compoundstmt(return(expr(number=1 op=+ number=2))) exit)))"},
        // Comments of both markers, a continuation line and ':' separators.
        {"' comment line\r\nrem another\r\nx = 1 + _\r\n  2 : y = 3\r\n/\\ block /\\\r\n",
         "program(compoundstmt(assignstmt(dsgn(node=x) expr(number=1 op=+ number=2)) "
         "assignstmt(dsgn(node=y) expr(number=3))))"},
        // "Set x = y" is one plain assignment.
        {"Set y = New T(1)\r\n",
         "program(compoundstmt(assignstmt(dsgn(node=y) expr(new(dsgn(node=T call=( expr(number=1)))))))"},
    });
}

// An expression is a flat run of operands and operators in source order, so "a * b / c" shows no
// grouping and these cases say nothing about precedence. Brackets in the source do nest: they
// become op=(, an inner expr and op=). Those brackets are values, so leave them out when balancing
// a string by hand.
TEST_F(ScriptTest, RorozEdedodExpressions)
{
    ExpectPrograms("RorozEdedod", {
        {"x = -a + b - c & d Or e Xor f\r\n",
         "program(compoundstmt(assignstmt(dsgn(node=x) expr(op=unminus dsgn(node=a) op=+ dsgn(node=b) op=- "
         "dsgn(node=c) op=strcat dsgn(node=d) op=or dsgn(node=e) op=xor dsgn(node=f)))))"},
        {"y = a * b / c \\ d Mod e And f\r\n",
         "program(compoundstmt(assignstmt(dsgn(node=y) expr(dsgn(node=a) op=* dsgn(node=b) op=/ dsgn(node=c) "
         "op=div dsgn(node=d) op=mod dsgn(node=e) op=and dsgn(node=f)))))"},
        {"z = (a >= b) <> (a <= b)\r\nw = Not (a > b) = (a < b)\r\n",
         "program(compoundstmt(assignstmt(dsgn(node=z) expr(op=( expr(dsgn(node=a) op=>= dsgn(node=b)) op=) op=<> "
         "op=( expr(dsgn(node=a) op=<= dsgn(node=b)) op=))) assignstmt(dsgn(node=w) expr(op=not op=( "
         "expr(dsgn(node=a) op=> dsgn(node=b)) op=) op== op=( expr(dsgn(node=a) op=< dsgn(node=b)) op=)))))"},
        {"v = a In [1, 2..5] : u = a Is T\r\n",
         "program(compoundstmt(assignstmt(dsgn(node=v) expr(dsgn(node=a) op=in set(expr(number=1) expr(number=2) "
         "range=. expr(number=5)))) assignstmt(dsgn(node=u) expr(dsgn(node=a) op=is dsgn(node=T)))))"},
        {"x = AddressOf a.b[1, 2](3).c\r\nf()\r\ng\r\nz = <Orders.Total> + 0x1F + \"s\"\r\n",
         "program(compoundstmt(assignstmt(dsgn(node=x) expr(dsgn(addr=AddressOf node=a node=b node=[ "
         "expr(number=1) expr(number=2) call=( expr(number=3) node=c))) callstmt(dsgn(node=f call=()) "
         "callstmt(dsgn(node=g)) assignstmt(dsgn(node=z) expr(dsgn(node=Get expr(string='Orders.Total')) "
         "op=+ number=$1F op=+ string='s'))))"},
    });
}

// The form of an If shows in its tree: on one line, both b = 1 and c = 2 hang directly under
// thenstmt, while the block form wraps its branch in a compoundstmt. ElseIf has no node of its own
// and nests a second ifstmt inside elsestmt.
TEST_F(ScriptTest, RorozEdedodStatements)
{
    // Both Do loops give repeatstmt with the condition as written; Loop While differs only by the
    // trailing inverse=, which keeps "b < 3" from being read as an Until. Case Else is a bare
    // compoundstmt after the selectors. In the last case x += 1 is an assignstmt with
    // modificator=+, but n++ is a callstmt with the same mark, and Break and Continue give their
    // nodes with no loop around them.
    ExpectPrograms("RorozEdedod", {
        {"If a Then b = 1 : c = 2\r\n",
         "program(compoundstmt(ifstmt(expr(dsgn(node=a)) thenstmt(assignstmt(dsgn(node=b) expr(number=1)) "
         "assignstmt(dsgn(node=c) expr(number=2))))))"},
        {"If a Then\r\n  b = 1\r\nElseIf c Then\r\n  d = 2\r\nElse\r\n  e = 3\r\nEnd If\r\n",
         "program(compoundstmt(ifstmt(expr(dsgn(node=a)) thenstmt(compoundstmt(assignstmt(dsgn(node=b) "
         "expr(number=1)))) elsestmt(ifstmt(expr(dsgn(node=c)) thenstmt(compoundstmt(assignstmt(dsgn(node=d) "
         "expr(number=2)))) elsestmt(compoundstmt(assignstmt(dsgn(node=e) expr(number=3)))))))))"},
        // An empty then-part gives no thenstmt.
        {"If a Then\r\nEnd If\r\n", "program(compoundstmt(ifstmt(expr(dsgn(node=a)))))"},
        {"Select Case x\r\nCase 1, 2:\r\n  y = 1\r\nCase Else:\r\n  y = 2\r\nEnd Select\r\n",
         "program(compoundstmt(casestmt(expr(dsgn(node=x)) caseselector(set(expr(number=1) expr(number=2)) "
         "compoundstmt(assignstmt(dsgn(node=y) expr(number=1)))) compoundstmt(assignstmt(dsgn(node=y) "
         "expr(number=2))))))"},
        {"Do\r\n  a = a + 1\r\nLoop Until a > 5\r\nDo\r\n  b = 1\r\nLoop While b < 3\r\n",
         "program(compoundstmt(repeatstmt(compoundstmt(assignstmt(dsgn(node=a) expr(dsgn(node=a) op=+ number=1))) "
         "expr(dsgn(node=a) op=> number=5)) repeatstmt(compoundstmt(assignstmt(dsgn(node=b) expr(number=1))) "
         "expr(dsgn(node=b) op=< number=3) inverse=)))"},
        {"While a < 3\r\n  a = a + 1\r\nWend\r\nFor i = 1 To 10 Step 2\r\n  a(i)\r\nNext\r\n",
         "program(compoundstmt(whilestmt(expr(dsgn(node=a) op=< number=3) "
         "compoundstmt(assignstmt(dsgn(node=a) expr(dsgn(node=a) op=+ number=1)))) vbforstmt(ident=i "
         "expr(number=1) expr(number=10) expr(number=2) compoundstmt(callstmt(dsgn(node=a call=( "
         "expr(dsgn(node=i))))))))"},
        {"Try\r\n  a()\r\nCatch\r\n  b()\r\nEnd Try\r\nTry\r\n  c()\r\nFinally\r\n  d()\r\nEnd Try\r\n",
         "program(compoundstmt(trystmt(compoundstmt(callstmt(dsgn(node=a call=())) "
         "exceptstmt(compoundstmt(callstmt(dsgn(node=b call=())))) "
         "trystmt(compoundstmt(callstmt(dsgn(node=c call=())) "
         "finallystmt(compoundstmt(callstmt(dsgn(node=d call=()))))))"},
        {"With a.b\r\n  c()\r\nEnd With\r\n",
         "program(compoundstmt(with(dsgn(node=a node=b) compoundstmt(callstmt(dsgn(node=c call=())))))"},
        {"Delete p\r\nReturn x\r\nBreak : Continue : Exit\r\nx += 1 : x -= 1 : x *= 2 : x /= 2\r\nn++ : n--\r\n",
         "program(compoundstmt(delete(dsgn(node=p)) return(expr(dsgn(node=x))) break continue exit "
         "assignstmt(dsgn(node=x) modificator=+ expr(number=1)) assignstmt(dsgn(node=x) modificator=- "
         "expr(number=1)) assignstmt(dsgn(node=x) modificator=* expr(number=2)) assignstmt(dsgn(node=x) "
         "modificator=/ expr(number=2)) callstmt(dsgn(node=n) modificator=+) callstmt(dsgn(node=n) "
         "modificator=-)))"},
    });
}

}  // namespace
