// The print preview of the editor: one picture a printed page, each drawn
// from the very pages the printer prints (same header, same lines, same
// breaks), and a vertical scroll bar that moves from page to page while the
// status text names the page shown.
#pragma once

#include "editor/document_print.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QScrollBar;

// One preview picture: the sheet of one page, scaled to fit the picture.
class PreviewPage : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPage(QWidget* parent = nullptr);
    // The page shown: page `index` (from 0) of the layout; none when null.
    void setPage(std::shared_ptr<const DocumentLayout> layout, int index, const QDate& date);
    int pageNumber() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const DocumentLayout> m_layout;
    int m_index = -1;
    QDate m_date;
};

// The pages and the scroll bar the editor shows in place of its text box.
class PrintPreview : public QWidget {
    Q_OBJECT
public:
    explicit PrintPreview(QWidget* parent = nullptr);

    std::vector<PreviewPage*> picView; // element k shows page k+1; element 0 always exists
    QScrollBar* VScroll1 = nullptr;    // value = index of the page shown
    int NbPages = 1;                   // pages of the last page pass

    // Where the page position is written ("Page: 2  sur  5"): the editor's
    // status panel 1.
    std::function<void(const QString&)> showStatus;

    // Lays the document out for the printer and makes one picture a page;
    // the first page is shown. Returns the page count and the line count.
    PageCountInfo BuildPreviewPages(const QString& text, const QFont& font);
    // Shows the page the scroll bar points at, placed and sized, and names
    // it in the status text.
    void VScroll1_Change();
    // While the scroll box is dragged: shows that page, nothing moves.
    void VScroll1_Scroll();
    // Back to the text: first page, pictures after the first removed, the
    // first one hidden.
    void EndPreview();

    // The status text of page k (from 0): "Page: 3  sur  5".
    QString pageStatus(int k) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void StartPreviewPage(int pageNumber);
    void placePage(PreviewPage* page);
    std::shared_ptr<const DocumentLayout> m_layout;
    QDate m_date;
};
