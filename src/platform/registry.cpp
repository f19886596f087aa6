#include "platform/registry.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/save_file.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

namespace {

struct Value {
    QString name;
    QString text;
};
struct Key {
    QString path;
    QMap<QString, Value> values; // by lower-case name: names are not case-sensitive
};

// The whole store, read from its file on first use and written back after
// every change.
struct Store {
    bool loaded = false;
    QMap<QString, Key> keys; // by lower-case "ROOT\path"

    static QString rootName(RootKey root)
    {
        return root == HKEY_CURRENT_USER ? QStringLiteral("HKEY_CURRENT_USER") : QStringLiteral("HKEY_LOCAL_MACHINE");
    }
    static QString normalPath(RootKey root, const QString& keyPath)
    {
        QString p = keyPath;
        p.replace(QLatin1Char('/'), QLatin1Char('\\'));
        while (p.endsWith(QLatin1Char('\\')))
            p.chop(1);
        while (p.startsWith(QLatin1Char('\\')))
            p.remove(0, 1);
        return rootName(root) + QLatin1Char('\\') + p;
    }

    static QString escape(const QString& s)
    {
        QString out;
        for (const QChar c : s) {
            if (c == QLatin1Char('\\'))
                out += QStringLiteral("\\\\");
            else if (c == QLatin1Char('\n'))
                out += QStringLiteral("\\n");
            else if (c == QLatin1Char('\r'))
                out += QStringLiteral("\\r");
            else if (c == QLatin1Char('='))
                out += QStringLiteral("\\e");
            else
                out += c;
        }
        return out;
    }
    static QString unescape(const QString& s)
    {
        QString out;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
                const QChar n = s[++i];
                out += n == QLatin1Char('n') ? QChar('\n') : n == QLatin1Char('r') ? QChar('\r')
                     : n == QLatin1Char('e') ? QChar('=') : n;
            } else {
                out += s[i];
            }
        }
        return out;
    }

    // What reading the file found. An unreadable store is never written (it
    // would be wiped): it is "access denied" and the program runs on the
    // defaults. A file that is not a store is told once, when read, and is
    // kept as "registry.ini.bak" when the first write replaces it.
    bool unreadable = false;
    bool foreign = false;

    // A store of the program's 25 values is a few kilobytes.
    static constexpr qint64 kMaxStoreBytes = 1 << 20;

    void load()
    {
        if (loaded)
            return;
        loaded = true;
        keys.clear();
        unreadable = false;
        foreign = false;
        const QString path = platform::RegistryFile();
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            return;
        QFile file(path);
        QByteArray bytes;
        if (!(info.permissions() & QFileDevice::ReadOwner) || !file.open(QIODevice::ReadOnly)) {
            unreadable = true;
        } else {
            bytes = file.read(kMaxStoreBytes + 1);
            if (file.error() != QFileDevice::NoError)
                unreadable = true;
        }
        if (unreadable)
            return; // every key is missing and may not be created: access denied, by each operation
        if (bytes.size() > kMaxStoreBytes || !parse(platform::DecodeText(bytes))) {
            keys.clear();
            foreign = true;
            RegErrorText(ERROR_BADDB);
        }
    }

    // Reads the store's text: "[key path]" lines, each followed by its
    // "name=value" lines; blank lines and ";" comments pass. False for any
    // other line: the file is not a store.
    bool parse(const QString& text)
    {
        Key* current = nullptr;
        for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) && line.size() > 2) {
                const QString keyPath = line.mid(1, line.size() - 2).toString();
                Key& k = keys[keyPath.toLower()];
                k.path = keyPath;
                current = &k;
                continue;
            }
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (!current || eq <= 0)
                return false;
            const QString name = unescape(line.left(eq).toString());
            current->values[name.toLower()] = Value{name, unescape(line.mid(eq + 1).toString())};
        }
        return true;
    }

    // Whether the store may be written: it was read (or does not exist yet),
    // and the file (or, before it exists, its folder) carries its owner's
    // write permission.
    bool writable() const
    {
        if (unreadable)
            return false;
        const QFileInfo file(platform::RegistryFile());
        if (file.exists())
            return file.permissions() & QFileDevice::WriteOwner;
        const QFileInfo folder(file.absolutePath());
        return folder.isDir() && (folder.permissions() & QFileDevice::WriteOwner);
    }

    bool save()
    {
        if (!writable())
            return false;
        if (foreign) {
            // The file that was not a store moves aside, whole, before the new one is written.
            const QString file = platform::RegistryFile();
            const QString backup = file + QStringLiteral(".bak");
            QFile::remove(backup);
            if (!QFile::rename(file, backup))
                return false;
            foreign = false;
        }
        QString text;
        for (const Key& k : keys) {
            text += QLatin1Char('[') + k.path + QStringLiteral("]\n");
            for (const Value& v : k.values)
                text += escape(v.name) + QLatin1Char('=') + escape(v.text) + QLatin1Char('\n');
            text += QLatin1Char('\n');
        }
        return platform::SaveFile(platform::RegistryFile(), text.toUtf8()).saved();
    }

    // Registry-style results: 0 success, 2 not found, 5 access denied, 1013 not written.
    qint32 createKey(const QString& path)
    {
        load();
        if (keys.contains(path.toLower()))
            return ERROR_SUCCESS;
        if (!writable())
            return ERROR_ACCESS_DENIED;
        keys[path.toLower()] = Key{path, {}};
        if (!save()) {
            keys.remove(path.toLower());
            return ERROR_CANTWRITE;
        }
        return ERROR_SUCCESS;
    }
    Key* openKey(const QString& path)
    {
        load();
        auto it = keys.find(path.toLower());
        return it == keys.end() ? nullptr : &it.value();
    }
};

Store& store()
{
    static Store s;
    return s;
}

int g_batchDepth = 0;
QSet<qint32> g_shownInBatch;

} // namespace

namespace platform {

QString RegistryErrorMessage(qint32 code)
{
    static const QHash<qint32, QString> messages = {
        {-1003, QStringLiteral("Vous n'avez pas indiqué de sous-clé.")},
        {-1002, QStringLiteral("Vous n'avez pas indiqué de clé de registre.")},
        {5, QStringLiteral("Accès refusé à la base de registre. ") + QLatin1Char('\r')
                + QStringLiteral("Vérifiez avec votre administrateur.") + QLatin1Char('\r')
                + QStringLiteral("Vous ne pouvez plus continuer.")},
        {87, QStringLiteral("Paramètres non valides pour accéder à la base de registre.")},
        {161, QStringLiteral("Le chemin indiqué n'est pas valide.")},
        {1009, QStringLiteral("La base de registre de la configuration est endommagée.")},
        {1010, QStringLiteral("La clé de registre de la configuration n'est pas valide.")},
        {1011, QStringLiteral("La clé de registre de la configuration n'a pas pu être ouverte.")},
        {1012, QStringLiteral("La clé de registre de la configuration n'a pas pu être lue.")},
        {1013, QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite.")},
        {1014, QStringLiteral("L'un des fichiers de la base de registre a dû être récupéré "
                              "à l'aide d'un journal ou d'une copie de secours. La récupération a réussi.")},
        {1015, QStringLiteral("La base de registre est endommagée. La structure de l'un des fichiers qui contiennent "
                              "les données de la base de registre est endommagée, ou l'image du fichier dans la mémoire du système "
                              "est endommagée, ou le fichier n'a pas pu être récupéré parce que la copie "
                              "de secours ou le journal était absent ou endommagé.")},
        {1016, QStringLiteral("Une opération d'entrée-sortie lancée par la base de registre a échoué sans reprise possible. "
                              "La base de registre n'a pas pu lire, écrire ou vider l'un des fichiers "
                              "qui contiennent l'image de la base de registre du système.")},
        {1017, QStringLiteral("Le système a tenté de charger ou de restaurer un fichier dans la base de registre, mais le "
                              "fichier indiqué n'est pas au format d'un fichier de la base de registre.")},
        {1018, QStringLiteral("Opération interdite sur une clé de la base de registre marquée pour suppression.")},
        {1019, QStringLiteral("Le système n'a pas pu réserver l'espace nécessaire dans un journal de la base de registre.")},
        {1020, QStringLiteral("Impossible de créer un lien symbolique dans une clé de la base de registre qui a déjà "
                              "des sous-clés ou des valeurs.")},
        {1021, QStringLiteral("Impossible de créer une sous-clé stable sous une clé parente volatile.")},
        {1369, QStringLiteral("L'état de transaction d'une sous-arborescence de la base de registre est incompatible avec "
                              "l'opération demandée.")},
    };
    return messages.value(code);
}

RegErrorBatch::RegErrorBatch()
{
    if (g_batchDepth++ == 0)
        g_shownInBatch.clear();
}

RegErrorBatch::~RegErrorBatch()
{
    if (--g_batchDepth == 0)
        g_shownInBatch.clear();
}

QString RegistryFile()
{
    return SettingsFolder() + QStringLiteral("/registry.ini");
}

void ResetRegistry()
{
    store().loaded = false;
    store().keys.clear();
    store().unreadable = false;
    store().foreign = false;
}

QStringList RegistryValueNames(RootKey root, const QString& keyPath)
{
    QStringList names;
    if (Key* k = store().openKey(Store::normalPath(root, keyPath)))
        for (const Value& v : k->values)
            names << v.name;
    return names;
}

bool RegistryKeyExists(RootKey root, const QString& keyPath)
{
    return store().openKey(Store::normalPath(root, keyPath)) != nullptr;
}

} // namespace platform

QString RegErrorText(qint32 code)
{
    const QString text = platform::RegistryErrorMessage(code);
    if (text.isEmpty())
        return text;
    if (g_batchDepth > 0) {
        if (g_shownInBatch.contains(code))
            return text;
        g_shownInBatch.insert(code);
    }
    MsgBox(text, MsgBox::Exclamation | MsgBox::OKOnly);
    return text;
}

bool CreateRegKey(RootKey root, const QString& keyPath)
{
    if (keyPath.isEmpty()) {
        RegErrorText(REG_NO_KEY);
        return false;
    }
    const qint32 code = store().createKey(Store::normalPath(root, keyPath));
    if (code != ERROR_SUCCESS) {
        RegErrorText(code);
        return false;
    }
    return true;
}

bool WriteRegValue(RootKey root, const QString& keyPath, const QString& valueName, const QString& valueText,
                   int& typeCode)
{
    if (keyPath.isEmpty()) {
        RegErrorText(REG_NO_KEY);
        return false;
    }
    if (valueName.isEmpty()) {
        RegErrorText(REG_NO_SUBKEY);
        return false;
    }
    const QString path = Store::normalPath(root, keyPath);
    const qint32 code = store().createKey(path);
    if (code != ERROR_SUCCESS) {
        RegErrorText(code);
        return false;
    }
    typeCode = REG_SZ; // every value of the program is a text
    Key* key = store().openKey(path);
    const auto lower = valueName.toLower();
    const bool had = key->values.contains(lower);
    const Value previous = key->values.value(lower);
    key->values[lower] = Value{valueName, valueText};
    if (!store().save()) {
        // Nothing was stored: keep the store as the file has it, and say so.
        if (had)
            key->values[lower] = previous;
        else
            key->values.remove(lower);
        RegErrorText(ERROR_CANTWRITE);
        return false;
    }
    return true;
}

bool SaveRegValue(RootKey root, const QString& keyPath, const QString& valueName, int /*typeCode*/,
                  const QString& valueText)
{
    if (!CreateRegKey(root, keyPath))
        return false;
    int type = REG_SZ;
    return WriteRegValue(root, keyPath, valueName, valueText, type);
}

bool GetRegValue(RootKey root, const QString& keyPath, const QString& valueName, QString& result,
                 const QString& defaultText)
{
    if (keyPath.isEmpty()) {
        RegErrorText(REG_NO_KEY);
        return false;
    }
    const QString path = Store::normalPath(root, keyPath);
    Key* key = store().openKey(path);
    if (!key) {
        if (!CreateRegKey(root, keyPath))
            return false;
        key = store().openKey(path);
        if (!key) {
            result = defaultText;
            return true;
        }
    }
    const auto it = key->values.constFind(valueName.toLower());
    if (it != key->values.constEnd() && !it->text.isEmpty()) {
        const QString text = it->text.trimmed();
        result = text.isEmpty() ? defaultText : text;
        return true;
    }
    result = defaultText;
    RegErrorText(it == key->values.constEnd() ? ERROR_FILE_NOT_FOUND : ERROR_MORE_DATA);
    return false;
}
