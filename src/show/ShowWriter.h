#pragma once
// The show file (".chsw", UTF-8 without byte-order mark), as the show's save writes it:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <!DOCTYPE chorallumiantshow SYSTEM "https://…/show.dtd">
//   <?xml-stylesheet type="text/xsl" href="https://…/show.xsl" ?>
//   <chorallumiantshow version="00300.000091">
//   <maussteuerung>0</maussteuerung>
//   <autocontinue>0</autocontinue>
//   <preferedmonitor>-1</preferedmonitor>
//   <previewnext>0</previewnext>
//   <beginwithblack>0</beginwithblack>
//   <vorlage>
//   <csvorlage> … </csvorlage>                 (the show template's block, cSVorlage.h)
//   <unknown>…</unknown>                       (kept unknown elements read inside <vorlage>)
//   </vorlage>
//   <logofolie>
//   <cshowitem> … </cshowitem>                 (only with a logo rare, cShowItem.h)
//   <unknown>…</unknown>                       (kept unknown elements read inside it)
//   </logofolie>
//   <items>
//   <cshowitem> … </cshowitem>                 (every item's block, in show order)
//   	<unknown>…</unknown>                     (kept unknown elements read inside <items>)
//   </items>
//   <unknown>…</unknown>                       (kept unknown elements read below the root)
//   </chorallumiantshow>                       (no line end after it)
//
// Every line ends with ShowFileFormat::lineEnd; nothing at the document level is indented.
// Older files used other item elements and <generalformat> (ShowOldFormat.h); nothing writes
// those any more.

#include <QByteArray>
#include <QString>

class cShow;

namespace ShowWriter {

// The whole file as text. `file` is the show file being written; the blocks resolve their
// file references against it. Walks a snapshot of the items.
QString text(const cShow& show, const QString& file);

// Writes the bytes through a temporary file that replaces `path` only when everything was
// written, so a failed write leaves the old file as it was. False on any failure.
bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace ShowWriter
