// The room the editor's text box keeps before a lone tab between two texts:
// the text after the tab starts a blank at least after the text before it,
// as on the printed and previewed pages (platform/tab_stops.h), so that
// "0 points" and "Réponse" in the advanced test's report read apart though
// "0 points" ends just short of a stop.
#pragma once

#include <QFontMetricsF>
#include <QObject>
#include <QTextCharFormat>
#include <QTextLayout>

class QTextDocument;

class TabRoom : public QObject {
    Q_OBJECT
public:
    // Follows every change of `document`'s text (typed, written by a window,
    // undone) and gives the lines it touches their room again.
    explicit TabRoom(QTextDocument* document, QObject* parent = nullptr);

    // The box's font, whose stops and blank (platform/tab_stops.h) the
    // document is laid out with: every line holding a tab is measured again.
    void setFont(const QFont& font);

private:
    // The lines from the one holding position `from` to the one holding `to`.
    void giveRoom(int from, int to);
    // The characters of a line to space by a blank: the last one before each
    // lone tab that would otherwise move the text after it on by less.
    QList<QTextLayout::FormatRange> RoomOf(QStringView line) const;

    QTextDocument* m_document;
    QFontMetricsF m_metrics;
    double m_stop = 0.0;
    double m_blank = 0.0;
    QTextCharFormat m_spaced;
};
