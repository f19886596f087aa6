// What the editor window's tests share: a file written in the test's home,
// opened through "Ouvrir", saved with Ctrl+S, and the refusal of a file too
// large to save. The window's own tests are tst_editor_window (its state,
// menus, printing, lines, tab stops and colours), tst_editor_files (its file
// commands and every save question) and tst_editor_file_limits (files as
// large as it takes). Read once in a batch.
#pragma once


#include "support/harness.h"
#include "support/special_files.h"
#include "support/act_at_step.h"
#include "support/other_user.h"
#include "platform/keyboard_locks.h"

#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/text_document_file.h"
#include "platform/registry.h"
#include "core/vb.h"
#include "core/shared_procedures.h"
#include "editor/editor_commands.h"
#include "editor/document.h"
#include "editor/find_dialog.h"
#include "editor/replace_dialog.h"
#include "core/shared_state.h"
#include "operation_calculator/operation_log.h"
#include "operation_calculator/logic/session_texts.h"
#include "exercises_tests/logic/test_reports.h"
#include "tables_rules/logic/table_texts.h"
#include "print_support.h"
#include "tabbed_documents.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <QFontMetricsF>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QTextLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>
#include <unistd.h>

using calvorin::test::fileBytes;

namespace {

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = calvorin::test::home() + QLatin1Char('/') + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Opens a file through "&Ouvrir" on a window with nothing to save.
void openThroughMenu(EditorWindow& w, const QString& path)
{
    ScriptedDialogs boxes;
    boxes.expectOpenFile(path);
    action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
    QVERIFY(boxes.allShown());
}

const QString kTooLargeToSave =
    QStringLiteral("Impossible d'enregistrer le fichier.\rLe fichier dépasse 500\u00A0000 lignes ou 4\u00A0Mo.");

// Ctrl+S typed in the document, the editor in front in the active window.
void typeCtrlS(EditorWindow& w)
{
    QWidget* top = w.frame()->window();
    top->show();
    w.SetFocus();
    top->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(top));
    w.TxtFichier->setFocus();
    QTest::keyClick(w.TxtFichier, Qt::Key_S, Qt::ControlModifier);
}

// What the calculator's log writes for one calculation.
const QString kLogLines = QStringLiteral("  Opération:     (1)   \t2 + 2 = 4\r\n  Votre réponse:      \t4\t"
                                         "                             Correcte\r\n");

} // namespace
