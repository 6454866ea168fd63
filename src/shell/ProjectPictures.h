#pragma once
// The program's own pictures. Each accessor bears the picture's name, loads the picture from
// the compiled-in resources (":/pictures/<name>.svg", rendered at the picture's size, or
// ":/pictures/<name>.png") at its first call and returns the same QImage for the rest of the
// run, so a change made through one caller (a mask joined into its alpha) is seen by all.
// A picture missing from the resources gives a null image and is asked for again at the next
// call.
//
// Kinds of picture:
// - icons, drawn as they are, with their own transparency;
// - masks: opaque grey pictures (Format_Grayscale8) of an icon's or a button's size; black
//   means "shows", white "background shows";
// - two-half toolbar pictures: image in the left half, its mask in the right half, so the
//   picture is twice as wide as the image;
// - white-as-transparent pictures (Attention, pictNotFound, farbeimer, p_stift): pure white
//   pixels are made transparent at the first load.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// Icons that receive a mask from createBttnPictures (sizes in pixels, width x height).
QImage& p_stylebold();          // 22 x 22
QImage& p_styleboldmask();      // 22 x 22 mask
QImage& p_styleItalic();        // 22 x 22
QImage& p_styleItalicmask();    // 22 x 22 mask
QImage& p_styleUnderline();     // 22 x 22
QImage& p_styleUnderlinemask(); // 22 x 22 mask
QImage& p_AlignLeft();          // 22 x 22
QImage& p_AlignCenter();        // 22 x 22
QImage& p_AlignRight();         // 22 x 22
QImage& p_AlignTop();           // 22 x 22
QImage& p_AlignGold();          // 22 x 22
QImage& p_AlignMiddle();        // 22 x 22
QImage& p_AlignBottom();        // 22 x 22
QImage& p_alignmask();          // 22 x 22 mask, shared by the seven alignment icons
QImage& p_fragezeichen();       // 22 x 22
QImage& p_fragezeichen_mask();  // 22 x 22 mask
QImage& p_vorl_i();             // 80 x 65
QImage& p_vorl_ic();            // 80 x 65
QImage& p_vorl_tbic();          // 80 x 65
QImage& p_vorl_tic();           // 80 x 65
QImage& p_vorlmask();           // 80 x 65 mask, shared by the four template icons
QImage& p_pfeilmulti();         // 26 x 20
QImage& p_pfeilmulti_mask();    // 26 x 20 mask
QImage& p_pfeilsingle();        // 26 x 20
QImage& p_pfeilsingle_mask();   // 26 x 20 mask
QImage& p_clLogo();             // 128 x 128, the program logo
QImage& p_clLogo_mask();        // 128 x 128 mask
QImage& p_pfl_vor();            // 60 x 60
QImage& p_pfl_vor_mask();       // 60 x 60 mask
QImage& p_pfl_back();           // 60 x 60
QImage& p_pfl_back_mask();      // 60 x 60 mask
QImage& p_pfl_nextsi();         // 60 x 60
QImage& p_pfl_nextsi_mask();    // 60 x 60 mask
QImage& p_pfl_lastsi();         // 60 x 60
QImage& p_pfl_lastsi_mask();    // 60 x 60 mask

// Button masks: the outline of a picture button (cButtonCanvas), of the button's size.
QImage& p_bttnmaskleft();    // 22 x 22, first button of a joined row
QImage& p_bttnmaskfull();    // 22 x 22, middle button of a joined row
QImage& p_bttnmaskright();   // 22 x 22, last button of a joined row
QImage& p_bttnmaskltop();    // 26 x 20, upper of two stacked buttons
QImage& p_bttnmasklbottom(); // 26 x 20, lower of two stacked buttons
QImage& p_bttnmasklsingle(); // 26 x 20, a button standing alone
QImage& p_add_remove_mask(); // 22 x 17
QImage& p_pfl_mask();        // 60 x 60
QImage& p_vorlbuttonmask();  // 80 x 65
QImage& p_add();             // 22 x 17
QImage& p_remove();          // 22 x 17

// Toolbar pictures: two halves of 32 x 32 (image, mask) unless noted.
QImage& p_tb_save();
QImage& p_tb_rare_add();
QImage& p_tb_rare_remove();
QImage& p_tb_rare_edit();
QImage& p_tb_rare_present();
QImage& p_tb_show_new();
QImage& p_tb_show_open();
QImage& p_tb_show_continue();
QImage& p_tb_show_start();
QImage& p_tb_import_clip();
QImage& p_tb_si_add();
QImage& p_tb_si_special();
QImage& p_tb_object_line();
QImage& p_tb_object_rect();
QImage& p_tb_object_circle();
QImage& p_tb_object_text();
QImage& p_tb_object_variable();
QImage& p_tb_object_pict();
QImage& p_tb_rf_vorw();
QImage& p_tb_rf_rueckw();
QImage& p_tb_rf_top();
QImage& p_tb_rf_back();
QImage& p_tb_ShowEdit();
QImage& p_tb_show_black();
QImage& p_tb_show_white();
QImage& p_tb_show_inhalt();
QImage& p_tb_show_logo();
QImage& p_tb_show_freeze();
QImage& p_tb_show_beenden();
QImage& TBWhiteAquaBar(); // two halves of 24 x 72: the bar background the windows set
QImage& TBChevron();      // two halves of 12 x 16
QImage& TBBaseAquaSkin(); // 48 x 72, one picture without mask
QImage& TBPlaceholder();  // 32 x 32, opaque: its dark parts become a black icon
QImage& p_toolbar_top();  // 243 x 20, background of a settings section header

// Other pictures.
QImage& Attention();                // 12 x 12, white transparent
QImage& pictNotFound();             // 128 x 96, white transparent
QImage& farbeimer();                // 13 x 15, white transparent
QImage& p_stift();                  // 14 x 15, white transparent
QImage& p_startupscreen();          // 577 x 324, splash backdrop
QImage& p_alternatestartupscreen(); // 577 x 324, alternate splash backdrop
QImage& p_copyright();              // 26 x 20

// The empty mouse cursor `leerCurs` is a gui thing: shell/gui/ProjectCursor.h.

// Joins the companion masks into the alpha of the 22 masked icons and the logo, in the fixed
// order (bold, italic, underline, the seven alignments, question mark, four templates, the two
// arrows, the logo, the four control-window arrows). A mask pixel of grey value g lets at most
// 255 - g of the icon's alpha through, so joining twice changes nothing. Throws
// NilObjectException when an icon or its mask is missing; the rows before it stay prepared.
void createBttnPictures();

namespace ProjectPictures {
// Every accessor's name with the picture's size (for two-half pictures the whole width).
struct Entry {
    QString name;
    QSize size;
    QImage& (*accessor)();
};
const QList<Entry>& all();
} // namespace ProjectPictures
