// A curve entry port that records what the Graphe key does to the window:
// the display, the tape, the messages with their styles, the key, caption
// and key kind, and each drawing. By default a drawing is made by the
// curve's family on a 50-unit window into `drawing`; a test of the entry
// alone turns that off and hands back `fault` instead.
#pragma once

#include "curve_plotter/logic/curve_entry.h"
#include "curve_plotter/logic/curve_families.h"

#include <QList>
#include <QString>
#include <QStringList>

class RecordingCurvePort : public CurveEntryPort {
public:
    QString display;
    QStringList tape;
    QStringList messages;
    QList<int> styles;
    bool tapeShown = false;
    bool graphShown = true;
    bool keyEnabled = true;
    QString caption = QStringLiteral("Calculatrice [mode graphique]");
    QString keyKind = QStringLiteral("GRAPH");
    int selections = 0;

    bool drawsFamilies = true;
    std::optional<PlotFault> fault;   // what a drawing returns when families don't draw
    int drawings = 0;
    int drawnShape = -1;
    QString drawnTitle;
    CurveParams drawnParams;
    DisplayList drawing;

    QString readOut() const override { return display; }
    void setReadOut(const QString& text) override { display = text; }
    void addTapeLine(const QString& line) override { tape << line; }
    void clearTape() override { tape.clear(); }
    void showTape() override { tapeShown = true; }
    void showGraph(bool show) override { graphShown = show; }
    void message(const QString& text, int style) override
    {
        messages << text;
        styles << style;
    }
    void setGraphKeyEnabled(bool enabled) override { keyEnabled = enabled; }
    bool graphKeyEnabled() const override { return keyEnabled; }
    void selectPromptMark() override { ++selections; }
    void setCaption(const QString& text) override { caption = text; }
    void setKeyKind(const QString& kind) override { keyKind = kind; }
    std::optional<PlotFault> drawCurve(int shape, const CurveParams& params, const QString& title) override
    {
        ++drawings;
        drawnShape = shape;
        drawnParams = params;
        drawnTitle = title;
        const CurveFamily* family = drawsFamilies ? FamilyOf(shape) : nullptr;
        if (!family || !family->draw)
            return fault;
        return family->draw(drawing, PlotWindow::OfUnits(50), params, 1, 1);
    }
};
