// The print preview: one picture a printed page, each drawn from the very
// pages the printer prints (same header, same lines, same breaks), and a
// vertical scroll bar that moves from page to page while the status text
// names the page shown. It works on the editor's scroll bar and page list,
// the pictures going into the editor's document area in place of its text.
#pragma once

#include "editor/document_print.h"

#include <QDate>
#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QBoxLayout;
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

class PrintPreview : public QObject {
    Q_OBJECT
public:
    // The preview over a scroll bar, the layout the pictures go into and the
    // list that names them (picView(0), picView(1), ...).
    PrintPreview(QScrollBar* scroll, QBoxLayout* pages, std::vector<QWidget*>& pictures, QObject* parent = nullptr);

    QScrollBar* VScroll1;             // value = index of the page shown
    std::vector<QWidget*>& picView;   // element k shows page k+1; element 0 stays between previews
    int NbPages = 1;                  // pages of the last page pass

    // Where the page position is written: the editor's status panel 1.
    std::function<void(const QString&)> showStatus;

    // Lays the document out for the printer, makes one picture a page and
    // shows the first. Returns the page count and the line count.
    DocumentPageCount BuildPreviewPages(const QString& text, const QFont& font);
    // Shows the page the scroll bar points at and names it in the status text.
    void VScroll1_Change();
    // While the scroll box is dragged: shows that page.
    void VScroll1_Scroll();
    // Back to the text: first page, pictures after the first removed, the
    // first one hidden.
    void EndPreview();

    // The status text of page k (from 0): "Page: 3  sur  5".
    QString pageStatus(int k) const;
    PreviewPage* page(int k) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartPreviewPage(int pageNumber);
    void show(int k);
    QBoxLayout* m_pages;
    std::shared_ptr<const DocumentLayout> m_layout;
    QDate m_date;
};
