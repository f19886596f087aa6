// The settings store as a user meets it when it cannot be written, for a
// while: its file read-only (a school's locked install), or no room left on
// its disk (FullDisk). Until makeWritable() (or the end of the object), an
// options window's OK keeps its options for this run only and says so in
// notKeptText().
#pragma once

#include "support/full_disk.h"
#include "platform/registry.h"

#include <QFile>
#include <QString>
#include <QtTest>

#include <optional>

namespace calvorin::test {

class UnwritableStore {
public:
    // `how`: "read-only" or "full disk".
    explicit UnwritableStore(const QString& how)
        : m_readOnly(how == QStringLiteral("read-only"))
    {
        if (m_readOnly)
            QVERIFY(QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner));
        else
            m_full.emplace();
    }
    ~UnwritableStore() { makeWritable(); }
    UnwritableStore(const UnwritableStore&) = delete;
    UnwritableStore& operator=(const UnwritableStore&) = delete;

    // Write access given back, or room made on the disk.
    void makeWritable()
    {
        if (m_readOnly && !m_writable)
            QFile::setPermissions(platform::RegistryFile(), QFile::ReadOwner | QFile::WriteOwner);
        m_full.reset();
        m_writable = true;
    }

    // The one message of an OK whose options the store cannot keep.
    QString notKeptText() const
    {
        return (m_readOnly ? QStringLiteral("La configuration de Calvorin est en lecture seule : vos options ne "
                                            "peuvent pas y être enregistrées.")
                           : QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : disque "
                                            "plein."))
             + QStringLiteral("\rLes options choisies s'appliquent jusqu'à la fermeture de Calvorin, mais elles "
                              "ne seront pas conservées.");
    }

private:
    bool m_readOnly;
    bool m_writable = false;
    std::optional<FullDisk> m_full;
};

} // namespace calvorin::test
