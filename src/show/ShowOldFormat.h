#pragma once
// The older element set of the show file: read, never written. Older files describe the
// items with five item elements inside <items> and the text format of the whole show with
// <generalformat> below the root:
//
//   <items>
//   <liedfolie><name>…</name><hinweis>…</hinweis>
//     <files><filename>lied.rare</filename>…</files>
//     <reihenfolge><rfnummer>2</rfnummer>…</reihenfolge></liedfolie>
//   <bildfolie>…<bilder><bild><filename>Base64</filename><cback>255,0,0</cback>
//     <halign>0</halign><valign>0</valign><scalebig>1</scalebig><scalesmall>1</scalesmall>
//     </bild></bilder></bildfolie>
//   <textfolie>…<folien><folie><id>Base64</id><plaintext>Base64</plaintext></folie>
//     </folien></textfolie>
//   <moviefolie>…<filme><film><filename>f.mov</filename><path>Base64 reference</path>
//     <scale>1</scale><looping>0</looping><palindrome>0</palindrome>
//     <controller>0</controller><autocontinue>0</autocontinue><shell>…</shell></film>
//     </filme></moviefolie>
//   <dateifolie>…<fitems><datei><file>Base64 reference</file><openinppt>0</openinppt>
//     <minimizecl>0</minimizecl><cback>r,g,b</cback><shell>…</shell></datei></fitems>
//     </dateifolie>
//   </items>
//   <generalformat><usecback>1</usecback><cback>r,g,b</cback><fmsizeov>1</fmsizeov>
//     <fmsize>25</fmsize>…</generalformat>
//
// Each element has a state of the show reader (myShowParser.h); end tags close the element
// of the current state whatever their name. The items become ordinary show items, the
// general format the built-in standard template of kind 2 with its settings laid over.

#include <QString>

class cSIFormat;
class cSVorlage;

namespace ShowOldFormat {

struct State {
    const char* code;
    const char* parent;
    const char* element;
    bool leaf;
};

// The state entered by a start tag of `name` in state `parent`; null when it lists none.
const State* child(const QString& parent, const QString& name);
// The state of this code; null for states of the frame.
const State* find(const QString& code);
// Tabs in front of an unknown element captured in this (container) state.
int captureDepth(const QString& code);

// Entry `position` (counted from 1) of the older files' size list; 0 outside 1..30.
qint32 fontSize(qint32 position);

// Lays the format over the template's text objects (colour, font, styles, alignments; size
// and vertical alignment not on the copyright placeholder) and its background colour.
void applyGeneralFormat(cSVorlage& vorlage, const cSIFormat& format);

} // namespace ShowOldFormat
