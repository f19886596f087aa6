/*
 * Builds "<sounds folder>\<name>.mp3" and plays it only when that path is an existing file.
 */
#include "learning/learning_sounds.h"

#include "core/shared_procedures.h"
#include "platform/paths.h"
#include "platform/window_procedures.h"

#include <QFileInfo>

void PlaySon(const QString& name)
{
    const QString path = AddBackslash(platform::SoundsFolder()) + name
                         + QStringLiteral(".mp3");
    if (QFileInfo(path).isFile())
        PlayMediaFile(path);
}
