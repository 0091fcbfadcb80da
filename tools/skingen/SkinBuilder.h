#pragma once
// Builds a skin from the element table (elements.txt) and one colour scheme (schemes/<Skin>.txt).
//
// elements.txt, one line each (a line starting with # is a comment):
//   @colour <SkinColourName> <scheme key>         a skin-level colour
//   <Group> @ prop:<Name>=<kind>:<value>           a group property
//   <Group> <Element> <recipe> [option ...]        an element
// Recipes: plain (no texture), bar, separator, grip, panel, button, glyph, box, radio, track. Options:
//   states=n,h,p,d,a,f,dd,c,hc,ad,cp  images=N  size=W,H  glyphs=a,b,..  prefix=P  vertical=1
//   color=<key>|none  alpha=N  text=<key>  offset=L,T,R,B  min=W,H  border=<key>  fill=<key>[,<key>]
//   frame=<key>  margins=L,T,R,B  stretch=stretch|tile|noresize  line=h|v  radius=R  square=1  ink=<key>
//   art=<file>  into=glyph (the texture is the element's Glyph)  absent=<Skin>,<Skin>
//   prop:<Name>=color:<key>|int:<n>|bool:<n>|disabled:<ground>,<ground>..
// stretch= overrides the recipe's way of meeting the element's rectangle: glyph, box and radio textures
// keep their size, grips tile, the others stretch over their margins; noresize draws the texture at its
// own size, centred.
// disabled: is the scheme's text.disabled, moved toward black or white as little as it takes to read at
// 3:1 on every ground named: a scheme colour, or face:<prefix> for the disabled face of that prefix
// (the normal face faded halfway into the window colour, opaque, which is how disabled states are drawn).
// A scheme whose grounds leave no such colour is refused, naming them.
// A scheme names colours (key = #RRGGBB) and shape values (radius, gloss).

#include "controls/skins/uxSkinsCore.h"
#include "tools/skingen/Figures.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace skingen {

struct Scheme {
    std::map<std::string, Colour> colours;
    std::map<std::string, double> values;

    // rtl::Exception naming the key when the scheme lacks it.
    const Colour& At(const std::string& key) const;
    bool Has(const std::string& key) const { return colours.count(key) != 0; }
    double Value(const std::string& key, double otherwise) const;
};

// A scheme file; rtl::Exception with the file and line for what cannot be read.
Scheme ReadScheme(const std::string& fileName);

struct ElementLine {
    std::string group;
    std::string element;  // "@" for a group property line
    std::string recipe;
    std::map<std::string, std::string> options;
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<std::string> absentIn;
};

struct ElementTable {
    std::vector<std::pair<std::string, std::string>> skinColours;
    std::vector<ElementLine> lines;
};

ElementTable ReadElementTable(const std::string& fileName);

// The skin of that name: every element of the table (less those absent in it) drawn in the scheme.
// artFolder holds authored textures named by art= options.
std::unique_ptr<controls::TuxSkin> BuildSkin(const std::string& name, const ElementTable& table, const Scheme& scheme,
                                             const std::string& artFolder);

// A skin of one group with two elements and 4 x 4 textures, for fuzzing seeds.
std::unique_ptr<controls::TuxSkin> BuildMiniSkin();

}  // namespace skingen
