#pragma once
// A flat push button that may carry a menu. With rows, a click opens the menu; choosing row i
// sets MenuValue to i and raises Action. A row "-" is a separator and cannot be chosen.
// Without rows a click raises Action. Setting MenuValue by code raises nothing.

#include <QStringList>
#include <QToolButton>

class BevelButton : public QToolButton {
    Q_OBJECT
public:
    explicit BevelButton(QWidget* parent = nullptr);

    void addRow(const QString& text);
    void addSeparator() { addRow(QStringLiteral("-")); }
    void deleteAllRows();
    const QStringList& rows() const { return rows_; }
    qint32 MenuValue = -1;

    // Chooses row i as a click would (tests and keyboard); separators and rows out of range
    // do nothing.
    void chooseRow(qint32 i);

signals:
    void Action();

private:
    void clicked_();
    QStringList rows_;
};
