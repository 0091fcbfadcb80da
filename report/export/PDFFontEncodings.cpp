/*
 * Holds a constant table that pairs a character set number with two pieces of PDF text, which
 * together describe how a simple font's bytes map to glyph names. The first piece opens an
 * encoding dictionary based on WinAnsiEncoding, and the second lists the codes that depart from
 * that base. Neither piece closes the dictionary, so whoever writes them out must put both in this
 * order and add the closing ">>". The table is built once and handed out by reference; a search
 * through it goes by the charset number.
 */
#include "report/export/detail/FontEncodings.h"

namespace exporting::detail {

// A character set that is not in the table has no entry at all, not an empty one, so a search must
// allow for finding nothing. Each number occurs once, and the entries stand in ascending order of
// it; keep both when adding one, so that a search gives the same answer from whichever end it
// starts. The spacing of the opening lines differs between entries ("/Type/Encoding" and "/Type
// /Encoding"), but a PDF reader takes both the same way, because a slash begins a new name by
// itself.
const std::vector<FontEncoding>& FontEncodings()
{
    // In a Differences array a number sets the code of the name after it, and further names take
    // the codes that follow. In entry 161, "180 /tonos/dieresistonos/Alphatonos 184 /Epsilontonos"
    // gives 180, 181, 182 and 184, while 183 keeps the base glyph. Dropping or adding a name
    // therefore shifts the rest of its run up to the next number; entry 186 has /space at 129 and
    // 131 so that /quotesinglbase and /quotedblbase fall on 130 and 132. The literals are joined
    // as they stand and often break inside a name or number, so a blank added at a break would
    // split it.
    static const std::vector<FontEncoding> encodings = {
        {161, "/Encoding <</Type/Encoding /BaseEncoding /WinAnsiEncoding",
         "/Differences [ 128 /Euro 160 /quoteleft/quoteright 175 /afii00208 180 /tonos/dieresistonos/Alphatono"
         "s 184 /Epsilontonos/Etatonos/Iotatonos 188 /Omicrontonos 190 /Upsilontonos/Omegatonos/iotadieresisto"
         "nos/Alpha/Beta/Gamma/Delta/Epsilon/Zeta/Eta/Theta/Iota/Kappa/Lambda/Mu/Nu/Xi/Omicron/Pi/Rho 211 /Sig"
         "ma/Tau/Upsilon/Phi/Chi/Psi/Omega/Iotadieresis/Upsilondieresis/alphatonos/epsilontonos/etatonos/iotat"
         "onos/upsilondieresistonos/alpha/beta/gamma/delta/epsilon/zeta/eta/theta/iota/kappa/lambda/mu/nu/xi/o"
         "micron/pi/rho/sigma1/sigma/tau/upsilon/phi/chi/psi/omega/iotadieresis/upsilondieresis/omicrontonos/u"
         "psilontonos/omegatonos ]"},
        {162, "/Encoding <</Type/Encoding /BaseEncoding /WinAnsiEncoding",
         "/Differences [ 128 /Euro 130 /quotesinglbase/florin/quotedblbase/ellipsis/dagger /daggerdbl/circumfl"
         "ex/perthousand/Scaron/guilsinglleft/OE 145 /quoteleft/quoteright/quotedblleft/quotedblright /bullet/"
         "endash/emdash/tilde/trademark/scaron/guilsinglright/oe 159 /Ydieresis 208 /Gbreve 221 /Idotaccent/Sc"
         "edilla 240 /gbreve 253 /dotlessi/scedilla]"},
        {163, "/Encoding <</Type /Encoding /BaseEncoding /WinAnsiEncoding",
         "/Differences [128 /Euro 130 /quotesinglbase /florin /quotedblbase /ellipsis /dagger /daggerdbl /circ"
         "umflex /perthousand 139 /guilsinglleft /OE 145 /quoteleft /quoteright /quotedblleft /quotedblright /"
         "bullet /endash /emdash /tilde /trademark 155 /guilsinglright /oe 159 /Ydieresis /space /exclamdown /"
         "cent /sterling /currency /yen /brokenbar /section /dieresis /copyright /ordfeminine /guillemotleft /"
         "logicalnot /hyphen  /registered /macron /degree /plusminus /twosuperior /threesuperior /acute /mu /p"
         "aragraph /periodcentered /cedilla /onesuperior /ordmasculine /guillemotright /onequarter /onehalf /t"
         "hreequarters /questiondown /Agrave /Aacute /Acircumflex /Abreve /Adieresis /Aring /AE /Ccedilla /Egr"
         "ave /Eacute /Ecircumflex /Edieresis /gravetonecmb /Iacute /Icircumflex /Idieresis /Dcroat /Ntilde /h"
         "ookabovecomb /Oacute /Ocircumflex /Ohorn /Odieresis /multiply /Oslash /Ugrave /Uacute /Ucircumflex /"
         "Udieresis /Uhorn /tildecomb /germandbls /agrave /aacute /acircumflex /abreve /adieresis /aring /ae /"
         "ccedilla /egrave /eacute /ecircumflex /edieresis /acutetonecmb /iacute /icircumflex /idieresis /dcro"
         "at /ntilde /dotbelowcomb /oacute /ocircumflex /ohorn /odieresis /divide /oslash /ugrave /uacute /uci"
         "rcumflex /udieresis /uhorn /dong /ydieresis]"},
        {177, "/Encoding <</Type/Encoding /BaseEncoding /WinAnsiEncoding",
         "/Differences [ 128 /Euro 130 /quotesinglbase/florin/quotedblbase/ellipsis /dagger/daggerdbl/circumfl"
         "ex/perthousand 139 /guilsinglleft 145 /quoteleft/quoteright/quotedblleft/quotedblright /bullet/endas"
         "h/emdash/tilde/trademark 155 /perthousand 164 /afii57636 170 /multiply 186 /divide 192 /afii57799/af"
         "ii57801/afii57800/afii57802/afii57793 /afii57794/afii57795/afii57798/afii57797/afii57806 203 /afii57"
         "796/afii57807/afii57839/afii57645/afii57841/afii57842 /afii57804/afii57803/afii57658/afii57716/afii5"
         "7717/afii57718 224 /afii57664/afii57665/afii57666/afii57667/afii57668/afii57669 /afii57670/afii57671"
         "/afii57672/afii57673/afii57674/afii57675 /afii57676/afii57677/afii57678/afii57679/afii57680/afii5768"
         "1 /afii57682/afii57683/afii57684/afii57685/afii57686/afii57687 /afii57688/afii57689/afii57690 253 /a"
         "fii299/afii300]"},
        {178, "/Encoding <</Type/Encoding /BaseEncoding /WinAnsiEncoding",
         "/Differences [ 128 /Euro/afii57506/quotesinglbase/florin/quotedblbase/ellipsis/dagger/daggerdbl/circ"
         "umflex/perthousand/afii57511/guilsinglleft/OE/afii57507/afii57508 144 /afii57509/quoteleft/quoterigh"
         "t/quotedblleft/quotedblright/bullet/endash/emdash 153 /trademark/afii57513/guilsinglright/oe/afii616"
         "64/afii301/afii57514 161 /afii57388 186 /afii57403 191 /afii57407 193 /afii57409/afii57410/afii57411"
         "/afii57412/afii57413/afii57414/afii57415/afii57416/afii57417/afii57418/afii57419/afii57420/afii57421"
         "/afii57422/afii57423/afii57424/afii57425/afii57426/afii57427/afii57428/afii57429/afii57430 216 /afii"
         "57431/afii57432/afii57433/afii57434/afii57440/afii57441/afii57442/afii57443/afii57444 227 /afii57445"
         "/afii57446/afii57470/afii57448/afii57449/afii57450 240 /afii57451/afii57452/afii57453/afii57454/afii"
         "57455/afii57456 248 /afii57457 250 /afii57458 253 /afii299/afii300/afii57519]"},
        {186, "/Encoding <</Type/Encoding /BaseEncoding /WinAnsiEncoding",
         "/Differences [ 128 /Euro /space /quotesinglbase /space /quotedblbase /ellipsis /dagger /daggerdbl /s"
         "pace /perthousand /space /guilsinglleft /space /dieresis /caron /cedilla /space /quoteleft /quoterig"
         "ht /quotedblleft /quotedblright /bullet /endash /emdash /space /trademark /space /guilsinglright /sp"
         "ace /macron /ogonek /space 170 /Rcommaaccent 175 /AE 184 /oslash 186 /rcommaaccent 191 /ae /Aogonek "
         "/Iogonek /Amacron /Cacute 198 /Eogonek /Emacron /Ccaron 202 /Zacute /Edotaccent /Gcommaaccent /Kcomm"
         "aaccent /Imacron /Lcommaaccent /Scaron /Nacute /Ncommaaccent /trademark /Omacron 216 /Uogonek /Lslas"
         "h /Sacute /Umacron 221 /Zdotaccent /Zcaron 224 /aogonek /iogonek /amacron /cacute 230 /eogonek /emac"
         "ron /ccaron 234 /zacute /edotaccent /gcommaaccent /kcommaaccent /imacron /lcommaaccent /scaron /nacu"
         "te /ncommaaccent 244 /omacron 248 /uogonek /lslash /OE /umacron 253 /zdotaccent /zcaron /dotaccent ]"},
        {204, "/Encoding <</Type/Encoding /BaseEncoding /WinAnsiEncoding",
         "/Differences [129 /afii10052/quotesinglbase/afii10100/quotedblbase/ellipsis/dagger/daggerdbl/Euro/pe"
         "rthousand/afii10058/guilsinglleft/afii10059/afii10061/afii10060/afii10145/afii10099/quoteleft/quoter"
         "ight/quotedblleft/quotedblright/bullet/endash/emdash/space/trademark/afii10106/guilsinglright/afii10"
         "107/afii10109/afii10108/afii10193/space/afii10062/afii10110/afii10057/currency/afii10050/brokenbar/s"
         "ection/afii10023/copyright/afii10053/guillemotleft/logicalnot/hyphen/registered/afii10056/degree/plu"
         "sminus/afii10055/afii10103/afii10098/mu/paragraph/periodcentered/afii10071/afii61352/afii10101/guill"
         "emotright/afii10105/afii10054/afii10102/afii10104/afii10017/afii10018/afii10019/afii10020/afii10021/"
         "afii10022/afii10024/afii10025/afii10026/afii10027/afii10028/afii10029/afii10030/afii10031/afii10032/"
         "afii10033/afii10034/afii10035/afii10036/afii10037/afii10038/afii10039/afii10040/afii10041/afii10042/"
         "afii10043/afii10044/afii10045/afii10046/afii10047/afii10048/afii10049/afii10065/afii10066/afii10067/"
         "afii10068/afii10069/afii10070/afii10072/afii10073/afii10074/afii10075/afii10076/afii10077/afii10078/"
         "afii10079/afii10080/afii10081/afii10082/afii10083/afii10084/afii10085/afii10086/afii10087/afii10088/"
         "afii10089/afii10090/afii10091/afii10092/afii10093/afii10094/afii10095/afii10096/afii10097/space]"},
        {222, "/Encoding <</Type /Encoding /BaseEncoding /WinAnsiEncoding",
         "/Differences [128 /Euro 133 /ellipsis 145 /quoteleft /quoteright /quotedblleft /quotedblright /bulle"
         "t /endash /emdash 160 /space /kokaithai /khokhaithai /khokhuatthai /khokhwaithai /khokhonthai /khora"
         "khangthai /ngonguthai /chochanthai /chochingthai /chochangthai /sosothai /chochoethai /yoyingthai /d"
         "ochadathai /topatakthai /thothanthai /thonangmonthothai /thophuthaothai /nonenthai /dodekthai /totao"
         "thai /thothungthai /thothahanthai /thothongthai /nonuthai /bobaimaithai /poplathai /phophungthai /fo"
         "fathai /phophanthai /fofanthai /phosamphaothai /momathai /yoyakthai /roruathai /ruthai /lolingthai /"
         "luthai /wowaenthai /sosalathai /sorusithai /sosuathai /hohipthai /lochulathai /oangthai /honokhuktha"
         "i /paiyannoithai /saraathai /maihanakatthai /saraaathai /saraamthai /saraithai /saraiithai /saraueth"
         "ai /saraueethai /sarauthai /sarauuthai /phinthuthai 223 /bahtthai /saraethai /saraaethai /saraothai "
         "/saraaimaimuanthai  /saraaimaimalaithai /lakkhangyaothai /maiyamokthai /maitaikhuthai /maiekthai /ma"
         "ithothai /maitrithai /maichattawathai /thanthakhatthai /nikhahitthai /yamakkanthai /fongmanthai /zer"
         "othai /onethai /twothai /threethai /fourthai /fivethai /sixthai /seventhai /eightthai /ninethai /ang"
         "khankhuthai /khomutthai]"},
        {238, "/Encoding <</Type/Encoding /BaseEncoding /WinAnsiEncoding",
         "/Differences [128 /Euro 140 /Sacute /Tcaron /Zcaron /Zacute 156 /sacute /tcaron /zcaron /zacute 161 "
         "/caron /breve /Lslash 165 /Aogonek 170 /Scedilla 175 /Zdotaccent 178 /ogonek /lslash 185 /aogonek /s"
         "cedilla 188 /Lcaron /hungarumlaut /lcaron /zdotaccent /Racute 195 /Abreve 197 /Lacute /Cacute 200 /C"
         "caron 202 /Eogonek 204 /Ecaron 207 /Dcaron /Dslash 209 /Nacute /Ncaron /Oacute 213 /Ohungarumlaut 21"
         "6 /Rcaron /Uring 219 /Uhungarumlaut 222 /Tcedilla 224 /racute 227 /abreve 229 /lacute /cacute /ccedi"
         "lla /ccaron 234 /eogonek 236 /ecaron 239 /dcaron /dmacron /nacute /ncaron 245 /ohungarumlaut 248 /rc"
         "aron /uring 251 /uhungarumlaut 254 /tcedilla /dotaccent]"},
    };
    // The vector is built on the first call, which the language guards against two threads
    // arriving together, and it is const, so references to its entries hold until the program's
    // statics are destroyed. The entries are views of string literals, which last as long as the
    // program; text built at run time could not be put in their place without something else to
    // own it.
    return encodings;
}

}  // namespace exporting::detail
