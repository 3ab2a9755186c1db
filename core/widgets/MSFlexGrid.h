#pragma once

#include "core/widgets/TextWidths.h"

#include <QTableWidget>

#include <optional>

namespace trevo {

// The grid of the windows: one fixed title row (row 0, shown as the column headers), no fixed column, rows of
// plain text cells; Rows counts the title row, so a grid of 2 rows is the titles and one empty row.
class MSFlexGrid : public QTableWidget
{
    Q_OBJECT
    Q_PROPERTY(int Rows READ Rows WRITE setRows)
    Q_PROPERTY(int Cols READ Cols WRITE setCols)
    Q_PROPERTY(QString FormatString READ FormatString WRITE setFormatString)

public:
    explicit MSFlexGrid(QWidget* parent = nullptr);

    // Rows with the title row; at least 1. Adding rows keeps the texts of the rows above; setting fewer rows
    // empties the grid below the title row, so that setting 2 leaves the titles and one empty row.
    int Rows() const { return rowCount() + 1; }
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);

    // Titles separated by "|", each padded with blanks to the width its column gets; a leading "<", "^" or ">"
    // aligns the column left, centre or right. Sets the columns, their widths and the title texts.
    QString FormatString() const { return m_formatString; }
    void setFormatString(const QString& format);

    // The text of a cell, row 0 the titles. Reading outside the grid gives an empty text; writing there does
    // nothing. A column widens to show a cell's text whole (it never narrows), as the lists' columns do.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Empties every cell, the title row included; rows, columns and widths stay.
    void Clear();

    // The row under the mouse pointer at the last press: 0 for the title row, -1 below the last row.
    int MouseRow() const { return m_mouseRow; }

signals:
    void Click();
    void DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureTitle(int col);
    void fitColumn(int col, const QString& text);

    std::optional<TextWidths> m_widths; // of the cells' font
    QFont m_measuredFont;
    QString m_formatString;
    QList<Qt::Alignment> m_alignments;
    int m_mouseRow = -1;
    bool m_doubleClicked = false;
};

} // namespace trevo
