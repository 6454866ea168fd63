#pragma once
// The drag data of a song book dragged out of the book selection's list of available books:
// the private type "clbk" carrying the book's name as UTF-8 text, nothing else. Only the list
// of chosen books takes it.

#include <QByteArray>
#include <QString>

class QMimeData;

namespace BookDrag {

// The four-character type of the data.
inline constexpr char typeCode[] = "clbk";
// The format under which QMimeData carries it; no other program offers or reads it.
QString mimeType();

void write(QMimeData& data, const QString& book);
bool has(const QMimeData& data);
// The book the data carries; "" when it carries none.
QString read(const QMimeData& data);

} // namespace BookDrag
